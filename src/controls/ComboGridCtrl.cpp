/*
 * Lets item records update the grid in place: the record's row and column pick the cell, and its
 * mask picks which of text, state and format are overwritten.
 */
#include "controls/ComboGridCtrl.h"

BOOL CComboGridCtrl::SetItemFromList(const CGridItemInfo* pItem)
{
    if (!pItem)
        return FALSE;
    CGridCell* cell = GetCell(pItem->row, pItem->col);
    if (!cell)
        return FALSE;
    if (pItem->mask & GRID_ITEM_TEXT)
        cell->m_strText = pItem->strText;
    if (pItem->mask & GRID_ITEM_STATE)
        SetItemState(pItem->row, pItem->col, pItem->nState);
    if (pItem->mask & GRID_ITEM_FORMAT)
        cell->m_nFormat = pItem->nFormat;
    return TRUE;
}
