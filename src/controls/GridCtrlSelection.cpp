/*
 * Keeps the focus cell and the set of selected cells, and copies the selection as text. Cell state
 * carries GRID_STATE_SELECTED, and SetItemState changes m_selectedCells as it changes that flag.
 * SelectRange rebuilds the whole set from m_prevSelectedCells plus a rectangle. SelectRows and
 * SelectCells derive that rectangle from m_cellSelectionStart and the given cell. Focus changes
 * notify the parent through WM_NOTIFY and redraw the header cells that mark the focus row and
 * column.
 */
#include "controls/GridCtrl.h"

#include "platform/ui/Clipboard.h"

#include <algorithm>

LRESULT CGridCtrl::SendNotifyToOwner(int nRow, int nCol, UINT code)
{
    // Returns 0 when there is no window or no parent; otherwise returns the parent's reply, sent
    // synchronously.
    if (!IsWindow() || !GetParent())
        return 0;
    GRIDCELLNOTIFY notify;
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = GetDlgCtrlID();
    notify.hdr.code = code;
    notify.iRow = nRow;
    notify.iColumn = nCol;
    return SendToParent(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&notify));
}

// ---- focus

void CGridCtrl::RedrawFocusCell(const CGridCellRef& cell, const CGridCellRef& other)
{
    RedrawCell(cell.row, cell.col);
    // Header cells mark the focus row and column, so those in a changed column or row are redrawn
    // too.
    if (cell.col != other.col)
        for (int row = 0; row < m_nFixedRows; ++row)
            RedrawCell(row, cell.col);
    if (cell.row != other.row)
        for (int col = 0; col < m_nFixedCols; ++col)
            RedrawCell(cell.row, col);
}

CGridCellRef CGridCtrl::SetFocusCellById(const CGridCellRef& cell)
{
    // For the same cell, only the selection and a redraw happen; no notifications are sent.
    if (cell == m_cellFocus) {
        if (IsValid(cell)) {
            SetItemState(cell.row, cell.col, GRID_STATE_SELECTED);
            RedrawFocusCell(cell, CGridCellRef());
        }
        return cell;
    }

    const CGridCellRef old = m_cellFocus;
    // The new focus is stored before the redraws, so DrawHeaderCell already sees it; it is also
    // stored before GRIDN_FOCUSCHANGING is sent.
    m_cellFocus = cell;
    if (IsValid(old)) {
        SendNotifyToOwner(old.row, old.col, GRIDN_FOCUSCHANGING);
        RedrawFocusCell(old, cell);
    }
    if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GRID_STATE_SELECTED);
        RedrawFocusCell(cell, old);
        SendNotifyToOwner(cell.row, cell.col, GRIDN_FOCUSCHANGED);
    }
    return old;
}

// ---- selection

void CGridCtrl::RepaintSelectionCell(const CGridCellRef& cell, BOOL bNow)
{
    if (bNow)
        RedrawCell(cell.row, cell.col);
    else
        InvalidateCellRect(cell);
}

void CGridCtrl::SelectRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bRepaintNow)
{
    const CGridCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
    const bool rangeValid = IsValid(range);

    const CGridCellMap wasSelected = m_selectedCells; // SetItemState changes the map
    for (const auto& [key, cell] : wasSelected) {
        if (!IsValid(cell))
            continue;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GRID_STATE_SELECTED);
        // Cells inside the new range are repainted by the last loop, which finds them cleared.
        if (!rangeValid || !range.InRange(cell.row, cell.col))
            RepaintSelectionCell(cell, bRepaintNow);
    }

    // Cells kept from a Control press come back unless single selection is on.
    if (!m_bSingleSelection)
        for (const auto& [key, cell] : m_prevSelectedCells) {
            if (!IsValid(cell))
                continue;
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GRID_STATE_SELECTED);
            RepaintSelectionCell(cell, bRepaintNow);
        }

    // An invalid range, such as the all -1 range from ClearSelection, leaves only the kept cells.
    if (!rangeValid)
        return;
    for (int row = nMinRow; row <= nMaxRow; ++row)
        for (int col = nMinCol; col <= nMaxCol; ++col) {
            const UINT state = GetItemState(row, col);
            // A cell already selected here was kept from m_prevSelectedCells and painted above.
            if (state & GRID_STATE_SELECTED)
                continue;
            SetItemState(row, col, state | GRID_STATE_SELECTED);
            RepaintSelectionCell(CGridCellRef(row, col), bRepaintNow);
        }
}

void CGridCtrl::ClearSelection()
{
    SelectRange(-1, -1, -1, -1, FALSE);
    SetFocusCell(-1, -1);
}

CGridCellRange CGridCtrl::GetSelectionBounds() const
{
    // The bounds start inverted, so with nothing selected, min exceeds max.
    int minRow = m_nRows;
    int minCol = m_nCols;
    int maxRow = -1;
    int maxCol = -1;
    for (const auto& [key, cell] : m_selectedCells) {
        minRow = std::min(minRow, cell.row);
        minCol = std::min(minCol, cell.col);
        maxRow = std::max(maxRow, cell.row);
        maxCol = std::max(maxCol, cell.col);
    }
    return CGridCellRange(minRow, minCol, maxRow, maxCol);
}

void CGridCtrl::ExtendSelection(const CGridCellRef& cell)
{
    if (m_nMouseMode == MOUSE_SELECT_ROW)
        SelectRows(cell);
    else if (m_nMouseMode == MOUSE_SELECT_CELLS)
        SelectCells(cell);
}

void CGridCtrl::SelectAll()
{
    SelectRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1, FALSE);
}

void CGridCtrl::SelectRows(const CGridCellRef& cell)
{
    if (!IsValid(cell) || cell.row < m_nFixedRows)
        return;
    SelectRange(std::min(m_cellSelectionStart.row, cell.row), m_nFixedCols,
                std::max(m_cellSelectionStart.row, cell.row), m_nCols - 1, FALSE);
}

void CGridCtrl::SelectCells(const CGridCellRef& cell)
{
    if (!IsValid(cell) || cell.row < m_nFixedRows || cell.col < m_nFixedCols)
        return;
    SelectRange(std::min(m_cellSelectionStart.row, cell.row), std::min(m_cellSelectionStart.col, cell.col),
                std::max(m_cellSelectionStart.row, cell.row), std::max(m_cellSelectionStart.col, cell.col), FALSE);
}

// ---- copying

std::optional<std::string> CGridCtrl::BuildCopyData() const
{
    const CGridCellRange bounds = GetSelectionBounds();
    if (!IsValid(bounds))
        return std::nullopt;
    std::string text;
    for (int row = bounds.GetMinRow(); row <= bounds.GetMaxRow(); ++row) {
        for (int col = bounds.GetMinCol(); col <= bounds.GetMaxCol(); ++col) {
            // Unselected cells inside the bounds give empty fields, and empty selected cells give
            // one space. Example: selected (1,1) "A" and (2,2) "D" give "A\t\n\tD".
            if (GetItemState(row, col) & GRID_STATE_SELECTED) {
                const std::string cellText = GetItemText(row, col);
                text += cellText.empty() ? std::string(" ") : cellText;
            }
            // Tabs go between columns and newlines between rows, with none trailing.
            if (col != bounds.GetMaxCol())
                text += '\t';
        }
        if (row != bounds.GetMaxRow())
            text += '\n';
    }
    return text;
}

void CGridCtrl::OnEditCopy()
{
    if (const std::optional<std::string> text = BuildCopyData())
        SetClipboardText(*text);
}
