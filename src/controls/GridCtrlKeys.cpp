/*
 * Turns keyboard input into focus moves, scrolling and edit commands. OnKeyDown first runs the
 * Ctrl shortcuts. NextCellForKey then computes the next focus cell; Page, Home and End keys scroll
 * the view themselves. The focus and a one-cell selection move to that cell, and if it is out of
 * view, EnsureVisible and ScrollPastForKey scroll one step further. Delete asks the owner before
 * emptying the focus cell, and typed characters other than Tab start BeginCellEdit on the focus
 * cell.
 */
#include "controls/GridCtrl.h"

#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace {

bool KeyDown(int vk)
{
    // GetKeyState sets the high-order bit, which makes the value negative, while the key is down.
    return GetKeyState(vk) < 0;
}

} // namespace

UINT CGridCtrl::OnGetDlgCode()
{
    // Tab is left to the dialog while Ctrl is down, so Ctrl+Tab can still move between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (KeyDown(VK_CONTROL) ? 0 : DLGC_WANTTAB);
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Typing starts an edit only when Ctrl is up and no mouse or keyboard gesture is in progress.
    if (!KeyDown(VK_CONTROL) && m_nMouseMode == MOUSE_NOTHING && nChar != VK_TAB)
        BeginCellEdit(m_cellFocus.row, m_cellFocus.col, nChar);
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// The focus moves by as many rows as the view scrolled. If the view did not move, the focus goes
// to the last row, or to the first non-fixed row. Example: the first scrolled row goes from 10 to
// 25, so focus 12 becomes 27, capped at m_nRows - 1.
int CGridCtrl::RowAfterPage(UINT nSBCode, int row)
{
    const int before = GetFirstScrolledCell().row;
    SendMessage(WM_VSCROLL, nSBCode);
    const int moved = GetFirstScrolledCell().row - before;
    if (nSBCode == SB_PAGEDOWN)
        return moved == 0 ? m_nRows - 1 : std::min(row + moved, m_nRows - 1);
    return moved == 0 ? m_nFixedRows : std::max(row + moved, m_nFixedRows);
}

CGridCellRef CGridCtrl::NextCellForKey(UINT nChar, bool shift, bool& wrapped)
{
    const int lastRow = m_nRows - 1;
    const int lastCol = m_nCols - 1;
    CGridCellRef next = m_cellFocus;
    int& r = next.row;
    int& c = next.col;
    wrapped = false;
    switch (nChar) {
    case VK_DOWN:
        // Down from the last row wraps to row 1, and Up from the first non-fixed row wraps to the
        // last row.
        r = r < lastRow ? r + 1 : 1;
        break;
    case VK_UP:
        r = r > m_nFixedRows ? r - 1 : lastRow;
        break;
    case VK_RIGHT:
        c = c < lastCol ? c + 1 : c;
        break;
    case VK_LEFT:
        c = c > m_nFixedCols ? c - 1 : c;
        break;
    // Tab moves right, or at the end of a row to the next row's first non-fixed column; Shift+Tab
    // moves left, or to the previous row's last column. Example: 3 columns, 1 fixed, focus (2, 2)
    // goes to (3, 1) with wrapped set.
    case VK_TAB:
        if (!shift && c < lastCol) {
            ++c;
        } else if (!shift) {
            next = CGridCellRef(r < lastRow ? r + 1 : 1, m_nFixedCols);
            wrapped = true;
        } else if (c > m_nFixedCols) {
            --c;
        } else if (c == m_nFixedCols && r > m_nFixedRows) {
            next = CGridCellRef(r - 1, lastCol);
            wrapped = true;
        }
        break;
    case VK_NEXT:
        r = RowAfterPage(SB_PAGEDOWN, r);
        break;
    case VK_PRIOR:
        r = RowAfterPage(SB_PAGEUP, r);
        break;
    case VK_HOME:
        SendMessage(WM_VSCROLL, SB_TOP);
        r = m_nFixedRows;
        break;
    case VK_END:
        SendMessage(WM_VSCROLL, SB_BOTTOM);
        r = lastRow;
        break;
    // Delete leaves the focus unchanged, so OnKeyDown stops after clearing the text.
    case VK_DELETE:
        ClearFocusCellText();
        break;
    default:
        Default();
        break;
    }
    return next;
}

void CGridCtrl::ClearFocusCellText()
{
    // The owner is asked first; a non-zero answer keeps the text.
    const CGridCellRef cell = m_cellFocus;
    if (SendNotifyToOwner(cell.row, cell.col, GRIDN_CELLCLEARED) != 0)
        return;
    if (IsValid(cell) && SetItemText(cell.row, cell.col, std::string()))
        RedrawCell(cell.row, cell.col);
}

void CGridCtrl::ScrollPastForKey(UINT nChar, bool shift, bool wrapped)
{
    switch (nChar) {
    case VK_LEFT:
        SendMessage(WM_HSCROLL, SB_LINELEFT);
        break;
    case VK_RIGHT:
        SendMessage(WM_HSCROLL, SB_LINERIGHT);
        break;
    case VK_UP:
        SendMessage(WM_VSCROLL, SB_LINEUP);
        break;
    case VK_DOWN:
        SendMessage(WM_VSCROLL, SB_LINEDOWN);
        break;
    case VK_TAB:
        if (!wrapped) {
            SendMessage(WM_HSCROLL, shift ? SB_LINELEFT : SB_LINERIGHT);
        } else {
            SendMessage(WM_VSCROLL, shift ? SB_LINEUP : SB_LINEDOWN);
            // After a wrapped Tab, the horizontal scroll jumps to the row's start, or to its end
            // for Shift+Tab.
            SetScrollPosition(SB_HORZ, shift ? m_nHScrollRange : 0);
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // With no valid focus cell, the key goes to the default handling unchanged.
    if (!IsValid(m_cellFocus)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (KeyDown(VK_CONTROL)) {
        switch (nChar) {
        case 'A':
            OnEditSelectAll();
            break;
        case 'C':
            OnEditCopy();
            break;
        case 'V':
            OnEditPaste();
            break;
        case 'X':
            OnEditCut();
            break;
        default:
            break;
        }
    }
    const bool shift = KeyDown(VK_SHIFT);
    bool wrapped = false;
    const CGridCellRef next = NextCellForKey(nChar, shift, wrapped);
    if (next == m_cellFocus || !IsValid(next)) // row 1 of the wraps may be missing
        return;
    // The old selection is dropped, and the focus is cleared and then set directly.
    // ExtendSelection then runs under a temporary cells mode, which selects only the new cell.
    if (m_nMouseMode == MOUSE_NOTHING) {
        m_prevSelectedCells.RemoveAll();
        m_nMouseMode = MOUSE_SELECT_CELLS;
        m_cellSelectionStart = next;
        SetFocusCell(-1, -1);
        m_cellFocus = next; // no GRIDN_FOCUSCHANGED for a key move
        ExtendSelection(next);
        m_nMouseMode = MOUSE_NOTHING;
    }
    // A cell already in view needs no scrolling.
    if (IsCellVisible(next.row, next.col))
        return;
    EnsureVisible(next.row, next.col);
    ScrollPastForKey(nChar, shift, wrapped);
    Invalidate();
}
