/*
 * Turns mouse input into selection, focus, edit and scroll actions on the grid. A press records
 * the hit cell in m_cellLeftClickDown and an anchor in m_cellSelectionStart. It then sets
 * m_nMouseMode and selects through ExtendSelection. Release clears the mode and begins an edit if
 * a right press left the mode at MOUSE_PREPARE_EDIT; it then tells the parent by WM_COMMAND. A
 * right press also opens the preset menu, owned by the parent so that its commands go there, and
 * wheel turns are posted as scroll messages.
 */
#include "controls/GridCtrl.h"

#include "app/AppState.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT IDS_DELETE_PRESET_RU = 6102;
constexpr char kDeletePresetEn[] = "Delete Machine Preset(&D)";
constexpr int kWheelDelta = 120;

} // namespace

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nMouseMode = MOUSE_SELECT_ROW;
    m_cellLeftClickDown = HitTestCell(point, TRUE);
    if (m_cellLeftClickDown.row == 0) // the header row
        return;
    if (m_cellLeftClickDown.col == 0) // the number column stands for the name
        m_cellLeftClickDown.col = 1;
    if (!IsValid(m_cellLeftClickDown))
        return;
    // With Shift held, the focus cell stays the anchor, so the range spans from it to the clicked
    // cell.
    m_cellSelectionStart = (nFlags & MK_SHIFT) ? m_cellFocus : m_cellLeftClickDown;
    SetFocus();
    SetFocusCell(-1, -1);
    SetFocusCellById(m_cellLeftClickDown);
    SetItemState(m_cellLeftClickDown.row, m_cellLeftClickDown.col, GRID_STATE_SELECTED);
    Invalidate();
    SetCapture();
    m_prevSelectedCells.RemoveAll();
    // With Control held, the current selection is copied so that SelectRange adds it back around
    // the new range.
    if (nFlags & MK_CONTROL)
        for (const auto& [key, cell] : m_selectedCells)
            m_prevSelectedCells.SetAt(cell);
    // A press in a fixed column stays in row mode and skips ExtendSelection.
    if (m_cellLeftClickDown.col < m_nFixedCols)
        return;
    m_nMouseMode = MOUSE_SELECT_CELLS;
    ExtendSelection(m_cellLeftClickDown);
}

void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (GetCapture() == this)
        ReleaseCapture();
    // This mode is set only by a right press on the focus cell.
    if (m_nMouseMode == MOUSE_PREPARE_EDIT)
        BeginCellEdit(m_cellFocus.row, m_cellFocus.col, VK_LBUTTON);
    m_nMouseMode = MOUSE_NOTHING;
    SetCursor(LoadStandardCursor(IDC_ARROW));
    if (IsValid(m_cellLeftClickDown) && GetParent())
        PostToParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), static_cast<LPARAM>(m_hWnd.load()));
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CGridCellRef cell = HitTestCell(point, TRUE);
    if (!IsValid(cell) || m_nMouseMode != MOUSE_NOTHING)
        return;
    if (cell.row < m_nFixedRows || cell.col > m_nFixedCols)
        return;
    BeginCellEdit(cell.row, cell.col, VK_LBUTTON);
    m_cellFocus = m_cellLeftClickDown;
    SendNotifyToOwner(cell.row, cell.col, NM_DBLCLK);
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    m_nMouseMode = MOUSE_SELECT_ROW;
    m_cellLeftClickDown = HitTestCell(point, TRUE);
    const CGridCellRef cell = m_cellLeftClickDown;
    if (cell.row == 0 || !IsValid(cell))
        return;
    m_cellSelectionStart = (nFlags & MK_SHIFT) ? m_cellFocus : cell;
    SetFocus();
    // A second right press on the focus cell arms editing for the next left release instead of
    // changing the selection.
    if (cell == m_cellFocus) {
        m_nMouseMode = MOUSE_PREPARE_EDIT;
    } else {
        SetFocusCell(-1, -1);
        ExtendSelection(cell);
    }
    ShowPresetMenu(cell);
}

void CGridCtrl::ShowPresetMenu(const CGridCellRef& cell)
{
    const CPoint at = GetCursorPos();
    const std::string deleteText = g_languageRussian.load() == 1 ? LoadString(IDS_DELETE_PRESET_RU) : kDeletePresetEn;
    // The cell is kept so that later menu commands know which cell they apply to.
    m_cellRightClicked = cell;
    m_presetMenu.ModifyMenu(ID_GRID_DELETE_PRESET, MF_BYCOMMAND | MF_STRING, ID_GRID_DELETE_PRESET, deleteText);
    m_presetMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, GetParent());
}

BOOL CGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // A page per notch, or lines; never more steps than there are rows.
    const bool pages = m_nWheelScrollLines == -1;
    // Example: zDelta 240 with 3 lines gives 240*3/120 = 6, so SB_LINEUP is posted six times; -120
    // gives -3 and three SB_LINEDOWN. A delta too small for a whole step gives 0 and posts
    // nothing.
    const int steps = pages ? zDelta / kWheelDelta : zDelta * m_nWheelScrollLines / kWheelDelta;
    const UINT code = pages ? (steps > 0 ? SB_PAGEUP : SB_PAGEDOWN) : (steps > 0 ? SB_LINEUP : SB_LINEDOWN);
    for (int i = std::min(std::abs(steps), m_nRows); i > 0; --i)
        PostMessage(WM_VSCROLL, code);
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}
