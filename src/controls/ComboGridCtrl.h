#pragma once
// The grid of the machine-preset list: a grid that starts empty and has its
// cells written whole from item records.
#include "controls/GridCtrl.h"

class CComboGridCtrl : public CGridCtrl {
public:
    CComboGridCtrl() : CGridCtrl(0, 0, 0, 0) {}

    // Writes the parts the record's mask names (text, state, format) into
    // its cell, without repainting. FALSE for a null record or a cell outside
    // the grid; the state goes through SetItemState, so the selection follows.
    virtual BOOL SetItemFromList(const CGridItemInfo* pItem);
};
