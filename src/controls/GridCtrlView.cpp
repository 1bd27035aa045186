#include "controls/GridCtrl.h"

#include <algorithm>

namespace {

constexpr int SB_HORZ_BAR = 0;
constexpr int SB_VERT_BAR = 1;

// Adds sizes from index first on, starting at start, until the running end
// reaches limit or the sizes run out.
struct Walk {
    int index;      // where it stopped: the item that reached limit, or the count
    long long end;  // running end after that item
    bool reached;
};

Walk WalkUntil(const std::vector<int>& sizes, int first, long long start, int limit)
{
    long long end = start;
    int i = std::max(first, 0);
    for (; i < static_cast<int>(sizes.size()); ++i) {
        end += sizes[i];
        if (end >= limit)
            return {i, end, true};
    }
    return {i, end, false};
}

// Whether every item first .. last starts before limit, walking from start.
bool StartsBefore(const std::vector<int>& sizes, int first, int last, long long start, int limit)
{
    long long x = start;
    for (int i = first; i <= last; ++i) {
        if (x >= limit)
            return false;
        x += sizes[i];
    }
    return true;
}

} // namespace

int CGridCtrl::GetScrollPosition(int, BOOL) const
{
    return 0;
}

CGridCellRef CGridCtrl::GetFirstScrolledCell() const
{
    const auto firstShown = [](const std::vector<int>& sizes, int first, int count, int position) {
        long long sum = 0;
        int i = first;
        while (sum < position && i < count - 1)
            sum += sizes[i++];
        return i;
    };
    return CGridCellRef(firstShown(m_rowHeights, m_nFixedRows, m_nRows, GetScrollPosition(SB_VERT_BAR)),
                        firstShown(m_colWidths, m_nFixedCols, m_nCols, GetScrollPosition(SB_HORZ_BAR)));
}

CGridCellRange CGridCtrl::GetShownCellRange(CRect* pRect) const
{
    CRect client;
    GetClientRect(&client);
    const CGridCellRef topLeft = GetFirstScrolledCell();
    const Walk rows = WalkUntil(m_rowHeights, topLeft.row, GetHeaderRowsHeight(), client.bottom);
    const Walk cols = WalkUntil(m_colWidths, topLeft.col, GetHeaderColumnsWidth(), client.right);
    if (pRect)
        *pRect = CRect(0, 0, cols.reached ? client.right : static_cast<int>(cols.end),
                       rows.reached ? client.bottom : static_cast<int>(rows.end));
    return CGridCellRange(topLeft.row, topLeft.col, std::min(rows.index, m_nRows - 1),
                          std::min(cols.index, m_nCols - 1));
}

CGridCellRange CGridCtrl::GetWhollyShownCellRange() const
{
    CRect client;
    GetClientRect(&client);
    const CGridCellRef topLeft = GetFirstScrolledCell();
    const auto lastWhole = [](const Walk& walk, int count, int limit) {
        int last = std::min(walk.index, count - 1);
        if (last > 0 && walk.end > limit)
            --last;
        return last;
    };
    const Walk rows = WalkUntil(m_rowHeights, topLeft.row, GetHeaderRowsHeight(), client.bottom);
    const Walk cols = WalkUntil(m_colWidths, topLeft.col, GetHeaderColumnsWidth(), client.right);
    return CGridCellRange(topLeft.row, topLeft.col, lastWhole(rows, m_nRows, client.bottom),
                          lastWhole(cols, m_nCols, client.right));
}

BOOL CGridCtrl::GetCellTopLeft(int nRow, int nCol, CPoint* pPoint) const
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CGridCellRef topLeft = GetFirstScrolledCell();
    if ((nRow >= m_nFixedRows && nRow < topLeft.row) || (nCol >= m_nFixedCols && nCol < topLeft.col))
        return FALSE;
    pPoint->x = nCol < m_nFixedCols ? SumSizes(m_colWidths, 0, nCol)
                                    : GetHeaderColumnsWidth() + SumSizes(m_colWidths, topLeft.col, nCol);
    pPoint->y = nRow < m_nFixedRows ? SumSizes(m_rowHeights, 0, nRow)
                                    : GetHeaderRowsHeight() + SumSizes(m_rowHeights, topLeft.row, nRow);
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, CRect* pRect) const
{
    CPoint origin;
    if (!GetCellTopLeft(nRow, nCol, &origin))
        return FALSE;
    *pRect = CRect(origin.x, origin.y, origin.x + GetColumnWidth(nCol) - 1, origin.y + GetRowHeight(nRow) - 1);
    return TRUE;
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const
{
    if (!IsWindow() || !IsValid(nRow, nCol))
        return FALSE;
    const CGridCellRef topLeft = GetFirstScrolledCell();
    if ((nCol >= m_nFixedCols && nCol < topLeft.col) || (nRow >= m_nFixedRows && nRow < topLeft.row))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const bool across = nCol < m_nFixedCols
                            ? StartsBefore(m_colWidths, 0, nCol, 0, client.right)
                            : StartsBefore(m_colWidths, topLeft.col, nCol, GetHeaderColumnsWidth(), client.right);
    const bool down = nRow < m_nFixedRows
                          ? StartsBefore(m_rowHeights, 0, nRow, 0, client.bottom)
                          : StartsBefore(m_rowHeights, topLeft.row, nRow, GetHeaderRowsHeight(), client.bottom);
    return across && down;
}

BOOL CGridCtrl::InvalidateCellRect(const CGridCellRef& cell)
{
    CRect rect;
    if (!IsCellVisible(cell.row, cell.col) || !GetCellRect(cell.row, cell.col, &rect))
        return FALSE;
    const CRect withLines(rect.left, rect.top, rect.right + 2, rect.bottom + 2);
    InvalidateRect(&withLines, TRUE);
    return TRUE;
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol)
{
    CRect rect;
    if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rect))
        return FALSE;
    const CRect area(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    InvalidateRect(&area, TRUE);
    return TRUE;
}

void CGridCtrl::UpdateScrollRanges()
{
    if (!IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    const int headerWidth = GetHeaderColumnsWidth();
    const int headerHeight = GetHeaderRowsHeight();
    const CRect visible(headerWidth, headerHeight, client.right, client.bottom);
    if (visible.IsRectEmpty() || !IsValid(GetWhollyShownCellRange()))
        return;
    const int virtualWidth = GetTotalWidth() - headerWidth;
    const int virtualHeight = GetTotalHeight() - headerHeight;
    m_nVScrollRange = visible.Height() < virtualHeight ? virtualHeight - 1 : 0;
    m_nHScrollRange = visible.Width() < virtualWidth ? virtualWidth - 1 : 0;
}
