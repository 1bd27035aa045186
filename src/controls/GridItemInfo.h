#pragma once
// The parts of one cell that a caller reads (CGridCtrl::GetItem) or writes
// (CComboGridCtrl::SetItemFromList); the mask names the parts meant.
#include "platform/ui/WinDefs.h"

#include <string>

inline constexpr UINT GRID_ITEM_TEXT = 0x01;
inline constexpr UINT GRID_ITEM_STATE = 0x08;
inline constexpr UINT GRID_ITEM_FORMAT = 0x40;

struct CGridItemInfo {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    UINT nFormat = 0; // DrawText flags
    std::string strText; // UTF-8
};
