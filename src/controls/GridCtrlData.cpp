/*
 * Keeps the grid's cell storage and geometry: one owned row per vector entry, each holding owned
 * cells, beside per-row heights and per-column widths. Changing a row or column count first
 * unselects and empties the cells that fall away through DestroyCell, then resizes the storage,
 * creates new cells through the virtual CreateCell and, once a window exists, resets the scroll
 * ranges and repaints. Fixed counts go through SetFixedCount, which grows the grid when needed.
 * The constructor registers the window class, hooks WM_GETFONT and WM_SYSCOLORCHANGE, saves the
 * system colours before deriving the default colours from them, and builds the preset menu.
 */
#include "controls/GridCtrl.h"

#include "app/AppState.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"

#include <QApplication>

#include <algorithm>
#include <climits>

namespace {

// String resource IDs of the preset menu's load and save items, one pair per language;
// BuildPresetMenu picks a pair by g_languageRussian.
constexpr UINT IDS_LOAD_PRESET_RU = 6100;
constexpr UINT IDS_SAVE_PRESET_RU = 6101;
constexpr UINT IDS_LOAD_PRESET_EN = 6120;
constexpr UINT IDS_SAVE_PRESET_EN = 6121;

// When the stock system font cannot be viewed as a CFont, lf is returned without being filled by
// GetLogFont.
LOGFONT SystemLogFont()
{
    LOGFONT lf;
    if (const auto* font = dynamic_cast<const CFont*>(GetStockObject(SYSTEM_FONT)))
        font->GetLogFont(&lf);
    return lf;
}

} // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    RegisterWindowClass();
    // OnGetFont's pointer travels back to the sender as the LRESULT of WM_GETFONT.
    OnMessage(WM_GETFONT, [this](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(OnGetFont()); });
    OnMessage(WM_SYSCOLORCHANGE, [this](WPARAM, LPARAM) {
        OnSysColorChange();
        return LRESULT(0);
    });
    // The system colours must be saved before the default colours below copy them;
    // OnSysColorChange relies on these saved values to tell which colours still follow the system.
    ReadSysColors();
    m_nWheelScrollLines = ReadWheelScrollLines();
    // The default font must be set before the counts, because CreateCell copies m_lfDefault into
    // every new cell.
    m_lfDefault = SystemLogFont();

    // Counts come before fixed counts: SetFixedCount grows the grid only when n exceeds the count.
    // For CGridCtrl(5, 3, 1, 1) the grid gets 5 rows and 3 columns first, so the fixed counts of 1
    // need no growth.
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);

    // Cell text and header text follow the window text colour, cells the window colour, the area
    // outside the cells the button shadow, and headers the button face.
    m_crText = m_crSysWindowText;
    m_crHeaderText = m_crSysWindowText;
    m_crCellBk = m_crSysWindow;
    m_crBk = m_crSysBtnShadow;
    m_crHeaderBk = m_crSysBtnFace;
    m_selectedCells.RemoveAll();
    m_prevSelectedCells.RemoveAll();
    BuildPresetMenu();
}

CGridCtrl::~CGridCtrl()
{
    m_presetMenu.DestroyMenu();
    DestroyWindow(); // first, so the owner hears nothing from a grid going away
    DeleteAllItems();
    m_font.DeleteObject();
}

void CGridCtrl::ReadSysColors()
{
    m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = GetSysColor(COLOR_WINDOW);
    m_crSysBtnFace = GetSysColor(COLOR_BTNFACE);
    m_crSysBtnShadow = GetSysColor(COLOR_BTNSHADOW);
}

int CGridCtrl::ReadWheelScrollLines()
{
    const int lines = QApplication::wheelScrollLines();
    // Values outside -1 to 100 fall back to 3; for example 150 gives 3, while 0 stays 0.
    return lines >= -1 && lines <= 100 ? lines : 3; // -1: a page per notch
}

void CGridCtrl::BuildPresetMenu()
{
    // The language is read once, when the grid is built, so the menu keeps these strings
    // afterwards.
    const bool russian = g_languageRussian.load() == 1;
    m_presetMenu.CreatePopupMenu();
    m_presetMenu.AppendMenu(MF_STRING, ID_GRID_LOAD_PRESET,
                            LoadString(russian ? IDS_LOAD_PRESET_RU : IDS_LOAD_PRESET_EN));
    m_presetMenu.AppendMenu(MF_STRING, ID_GRID_SAVE_PRESET,
                            LoadString(russian ? IDS_SAVE_PRESET_RU : IDS_SAVE_PRESET_EN));
    m_presetMenu.AppendMenu(MF_STRING, ID_GRID_DELETE_PRESET, std::string());
}

// ---- counts

BOOL CGridCtrl::SetRowCount(int nRows)
{
    // Counts above 65535 are refused so that every cell keeps its own 16-bit part of a
    // CGridCellMap key.
    if (nRows < 0 || nRows > kMaxCount)
        return FALSE;
    if (nRows == m_nRows)
        return TRUE;
    // The fixed count may not exceed the new count, and a focus on a row that will vanish is
    // dropped before that row is destroyed.
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    if (m_cellFocus.row >= nRows)
        SetFocusCell(-1, -1);

    const int oldRows = m_nRows;
    // Runs while m_nRows still holds the old count, since GetCell refuses rows at or beyond
    // m_nRows; when the grid grows, nRows >= oldRows and the loop does nothing.
    DestroyCells(nRows, oldRows, 0, m_nCols);

    m_nRows = nRows;
    // Shrinking frees the rows past nRows with their cells; growing adds null rows that the loop
    // below fills. For example 3 to 5 fills rows 3 and 4 with the default height and m_nCols cells
    // each.
    m_rows.resize(nRows);
    m_rowHeights.resize(nRows);
    for (int row = oldRows; row < nRows; ++row) {
        m_rowHeights[row] = m_nDefRowHeight;
        m_rows[row] = std::make_unique<CGridRow>();
        m_rows[row]->cells.resize(m_nCols);
        for (int col = 0; col < m_nCols; ++col)
            m_rows[row]->cells[col] = CreateCell(row, col);
    }

    ShowNewCounts();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < 0 || nCols > kMaxCount)
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;
    m_nFixedCols = std::min(m_nFixedCols, nCols);
    if (m_cellFocus.col >= nCols)
        SetFocusCell(-1, -1);

    const int oldCols = m_nCols;
    // Cells of columns nCols to oldCols - 1 in every row are unselected while m_nCols still covers
    // them.
    DestroyCells(0, m_nRows, nCols, oldCols);

    m_nCols = nCols;
    m_colWidths.resize(nCols, m_nDefColWidth);
    for (auto& row : m_rows)
        row->cells.resize(nCols);
    // Filled after m_nCols is updated, because CreateCell copies a format only for a column below
    // m_nCols; new cells in row 0 keep format 0.
    for (int row = 0; row < m_nRows; ++row)
        for (int col = oldCols; col < nCols; ++col)
            m_rows[row]->cells[col] = CreateCell(row, col);

    ShowNewCounts();
    return TRUE;
}

// GetCell returns null outside the current counts, so callers must run this before the counts
// shrink.
void CGridCtrl::DestroyCells(int firstRow, int endRow, int firstCol, int endCol)
{
    for (int row = firstRow; row < endRow; ++row)
        for (int col = firstCol; col < endCol; ++col)
            if (CGridCell* cell = GetCell(row, col))
                DestroyCell(*cell, row, col);
}

void CGridCtrl::ShowNewCounts()
{
    // Before the window exists, for example inside the constructor, only the storage changes.
    if (IsWindow()) {
        UpdateScrollRanges();
        Invalidate();
    }
}

// The pointer-to-member grows the grid through SetRowCount or SetColumnCount; if that fails, the
// fixed count is left unchanged. Example: with 4 rows, SetFixedRowCount(6) first makes 6 rows,
// then a focus on row 2 is cleared because 2 < 6.
BOOL CGridCtrl::SetFixedCount(int n, int& fixedCount, int count, BOOL (CGridCtrl::*setCount)(int), int focusIndex)
{
    if (n < 0 || (n > count && !(this->*setCount)(n)))
        return FALSE;
    if (focusIndex < n)
        SetFocusCell(-1, -1);
    fixedCount = n;
    if (IsWindow())
        Invalidate();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    return SetFixedCount(nFixedRows, m_nFixedRows, m_nRows, &CGridCtrl::SetRowCount, m_cellFocus.row);
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    return SetFixedCount(nFixedCols, m_nFixedCols, m_nCols, &CGridCtrl::SetColumnCount, m_cellFocus.col);
}

// ---- sizes

int CGridCtrl::SumSizes(const std::vector<int>& sizes, int first, int end)
{
    long long sum = 0;
    for (int i = std::max(first, 0); i < std::min(end, static_cast<int>(sizes.size())); ++i)
        sum += sizes[i];
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < m_nRows ? m_rowHeights[nRow] : -1;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < m_nCols ? m_colWidths[nCol] : -1;
}

// Only stores the width; the scroll ranges and the painting are not updated here.
BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= m_nCols || nWidth < 0)
        return FALSE;
    m_colWidths[nCol] = nWidth;
    return TRUE;
}

// The header height is the sum of the heights of the first m_nFixedRows rows.
int CGridCtrl::GetHeaderRowsHeight() const { return SumSizes(m_rowHeights, 0, m_nFixedRows); }
int CGridCtrl::GetHeaderColumnsWidth() const { return SumSizes(m_colWidths, 0, m_nFixedCols); }
int CGridCtrl::GetTotalHeight() const { return SumSizes(m_rowHeights, 0, m_nRows); }
int CGridCtrl::GetTotalWidth() const { return SumSizes(m_colWidths, 0, m_nCols); }

// ---- cells

CGridCell* CGridCtrl::GetCell(int nRow, int nCol) const
{
    // The row pointer and the cell vector length are also checked, so a row that is not filled in
    // yet yields null.
    if (!IsValid(nRow, nCol) || !m_rows[nRow])
        return nullptr;
    const auto& cells = m_rows[nRow]->cells;
    return nCol < static_cast<int>(cells.size()) ? cells[nCol].get() : nullptr;
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
}

BOOL CGridCtrl::IsValid(const CGridCellRange& range) const
{
    // Every bound must lie inside the grid and each minimum may not exceed its maximum; a default
    // range of -1s fails.
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 && range.GetMaxCol() >= 0
           && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols && range.GetMinRow() <= range.GetMaxRow()
           && range.GetMinCol() <= range.GetMaxCol();
}

std::unique_ptr<CGridCell> CGridCtrl::CreateCell(int nRow, int nCol)
{
    auto cell = std::make_unique<CGridCell>();
    // Only a cell below row 0 copies the format of the cell directly above it; the font always
    // comes from m_lfDefault, so a font set on the cell above is not inherited.
    if (nRow > 0 && nCol >= 0 && nCol < m_nCols)
        if (const CGridCell* above = GetCell(nRow - 1, nCol))
            cell->m_nFormat = above->m_nFormat;
    cell->m_lfFont = m_lfDefault;
    return cell;
}

void CGridCtrl::DestroyCell(CGridCell& cell, int nRow, int nCol)
{
    // State 0 drops the cell from the selected-cell map and clears all of its state bits.
    SetItemState(nRow, nCol, 0);
    cell.m_strText.clear();
}

BOOL CGridCtrl::DeleteAllItems()
{
    // The selection and the cells are cleared while the rows still exist; m_rows is emptied only
    // after DestroyCells.
    ClearSelection();
    m_rowHeights.clear();
    m_colWidths.clear();
    DestroyCells(0, m_nRows, 0, m_nCols);
    m_rows.clear();
    // The focus is reset directly, not through SetFocusCellById.
    m_cellFocus = CGridCellRef();
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    UpdateScrollRanges();
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const CGridCell* cell = GetCell(nRow, nCol);
    return cell ? cell->m_nState : 0;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    // Only a change of the selected bit touches the map, so selecting an already selected cell
    // leaves a single entry.
    const bool was = cell->m_nState & GRID_STATE_SELECTED;
    const bool is = state & GRID_STATE_SELECTED;
    if (was && !is)
        m_selectedCells.RemoveKey(CGridCellMap::MakeKey(nRow, nCol));
    else if (!was && is)
        m_selectedCells.SetAt(CGridCellRef(nRow, nCol));
    cell->m_nState = state;
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    const CGridCell* cell = GetCell(nRow, nCol);
    return cell ? cell->m_nFormat : 0;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT& lf)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    cell->m_lfFont = lf;
    return TRUE;
}

const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    const CGridCell* cell = GetCell(nRow, nCol);
    // The returned pointer refers to the cell, or to the grid's default font, and stays valid only
    // while that cell or grid exists.
    return cell ? &cell->m_lfFont : &m_lfDefault;
}

BOOL CGridCtrl::GetItem(CGridItemInfo& item) const
{
    const CGridCell* cell = GetCell(item.row, item.col);
    if (!cell)
        return FALSE;
    // The text goes through the virtual GetItemText, so an override also applies here.
    if (item.mask & GRID_ITEM_TEXT)
        item.strText = GetItemText(item.row, item.col);
    if (item.mask & GRID_ITEM_STATE)
        item.nState = cell->m_nState;
    if (item.mask & GRID_ITEM_FORMAT)
        item.nFormat = cell->m_nFormat;
    return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, const std::string& text)
{
    CGridCell* cell = GetCell(nRow, nCol);
    if (!cell)
        return FALSE;
    cell->m_strText = text;
    // The whole window is invalidated with erase, not just the cell.
    Invalidate(TRUE);
    return TRUE;
}

std::string CGridCtrl::GetItemText(int nRow, int nCol) const
{
    const CGridCell* cell = GetCell(nRow, nCol);
    return cell ? cell->m_strText : std::string();
}

// ---- settings

void CGridCtrl::SetEditable(BOOL bEditable)
{
    m_bEditable = bEditable;
    // The same focus cell is applied again so that its marking follows the new editable setting.
    SetFocusCellById(m_cellFocus);
}
