/*
 * Maps between pixels and cells for a grid whose fixed rows and columns stay put while the rest
 * scrolls by pixel position. GetFirstScrolledCell turns the scroll positions into the first shown
 * row and column. The range, hit-test, rectangle and visibility queries walk m_rowHeights and
 * m_colWidths from there, starting after the header extent. Scrolling moves the position by one
 * item's size or by one visible span, then shifts or invalidates the area below and right of the
 * headers. UpdateScrollRanges sets the pages and ranges from the client area and the total size.
 */
#include "controls/GridCtrl.h"

#include <algorithm>

namespace {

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
        // Example: sizes {20, 20, 20} from index 0 with start 10 and limit 45 run to 30, then 50,
        // giving {1, 50, true}; a limit of 100 gives {3, 70, false}.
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
        // Example: sizes {30, 30} with start 0 and limit 50: item 0 starts at 0 and item 1 at 30,
        // so the result is true; limit 30 gives false.
        if (x >= limit)
            return false;
        x += sizes[i];
    }
    return true;
}

} // namespace

int CGridCtrl::GetScrollPosition(int nBar, BOOL bThumbTrack) const
{
    SCROLLINFO info;
    if (!IsWindow() || !GetScrollInfo(nBar, &info, bThumbTrack ? SIF_TRACKPOS : SIF_POS))
        return 0;
    // Returns 0 when there is no window or the bar query fails.
    return bThumbTrack ? info.nTrackPos : info.nPos;
}

int CGridCtrl::SetScrollPosition(int nBar, int nPos, BOOL bRedraw)
{
    return SetScrollPos(nBar, nPos, bRedraw);
}

CGridCellRef CGridCtrl::GetFirstScrolledCell() const
{
    const auto firstShown = [](const std::vector<int>& sizes, int first, int count, int position) {
        long long sum = 0;
        int i = first;
        // Skips items until their sizes reach the position, stopping at the last item. Example:
        // rows of height 20 with one fixed row and position 45: rows 1 to 3 sum to 60, so row 4
        // comes first, and a partly scrolled row counts as gone.
        while (sum < position && i < count - 1)
            sum += sizes[i++];
        return i;
    };
    return CGridCellRef(firstShown(m_rowHeights, m_nFixedRows, m_nRows, GetScrollPosition(SB_VERT)),
                        firstShown(m_colWidths, m_nFixedCols, m_nCols, GetScrollPosition(SB_HORZ)));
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
    // When the walk runs out, its index is the item count, hence the clamp.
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
        // The last item is dropped when it sticks past the edge, but index 0 is always kept.
        if (last > 0 && walk.end > limit)
            --last;
        return last;
    };
    const Walk rows = WalkUntil(m_rowHeights, topLeft.row, GetHeaderRowsHeight(), client.bottom);
    const Walk cols = WalkUntil(m_colWidths, topLeft.col, GetHeaderColumnsWidth(), client.right);
    return CGridCellRange(topLeft.row, topLeft.col, lastWhole(rows, m_nRows, client.bottom),
                          lastWhole(cols, m_nCols, client.right));
}

CGridCellRef CGridCtrl::HitTestCell(const CPoint& point, BOOL bAllowFixed) const
{
    const CGridCellRef topLeft = GetFirstScrolledCell();
    // The item whose running end first passes v: among the fixed ones from 0,
    // else among the scrolled ones from the first shown.
    const auto hit = [bAllowFixed](const std::vector<int>& sizes, int fixedCount, int fixedExtent, int firstShown,
                                   int v) {
        // Returns -1 for points left of or above the client area, in the fixed area when fixed
        // hits are not allowed, or past the last item.
        if (v < 0 || (!bAllowFixed && v < fixedExtent))
            return -1;
        const bool fixed = v < fixedExtent;
        // Fixed hits walk only the fixed items from 0; other hits walk from the first shown item,
        // after the header extent. Example: fixed height 20, first shown row 5 of height 18, y 30:
        // the end is 38 > 30, so row 5.
        long long end = fixed ? 0 : fixedExtent;
        const int last = fixed ? fixedCount : static_cast<int>(sizes.size());
        for (int i = fixed ? 0 : firstShown; i < last; ++i) {
            end += sizes[i];
            if (end > v)
                return i;
        }
        return -1;
    };
    return CGridCellRef(hit(m_rowHeights, m_nFixedRows, GetHeaderRowsHeight(), topLeft.row, point.y),
                        hit(m_colWidths, m_nFixedCols, GetHeaderColumnsWidth(), topLeft.col, point.x));
}

BOOL CGridCtrl::GetCellTopLeft(int nRow, int nCol, CPoint* pPoint) const
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CGridCellRef topLeft = GetFirstScrolledCell();
    // Rows or columns scrolled off above or to the left have no position.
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
    // A cell counts as visible when it starts inside the client area, even if it is only partly
    // shown.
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
    // The rectangle reaches two pixels past the inclusive edges: one makes them exclusive, the
    // other takes in the next pixel.
    const CRect withLines(rect.left, rect.top, rect.right + 2, rect.bottom + 2);
    InvalidateRect(&withLines, TRUE);
    return TRUE;
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    const CGridCellRange shown = GetShownCellRange();
    const auto send = [this](UINT message, UINT code, int times) {
        for (int i = 0; i < times; ++i)
            SendMessage(message, code);
    };
    // Sends one line step per row or column outside the shown range; a negative count sends
    // nothing. SendMessage scrolls before it returns.
    send(WM_HSCROLL, SB_LINERIGHT, nCol - shown.GetMaxCol());
    send(WM_HSCROLL, SB_LINELEFT, shown.GetMinCol() - nCol);
    send(WM_VSCROLL, SB_LINEDOWN, nRow - shown.GetMaxRow());
    send(WM_VSCROLL, SB_LINEUP, shown.GetMinRow() - nRow);
    CRect rect;
    CRect client;
    GetClientRect(&client);
    if (!GetCellRect(nRow, nCol, &rect))
        return;
    // A cell that still sticks past the right or bottom edge gets one more line step.
    send(WM_HSCROLL, SB_LINERIGHT, rect.right > client.right ? 1 : 0);
    send(WM_VSCROLL, SB_LINEDOWN, rect.bottom > client.bottom ? 1 : 0);
}

void CGridCtrl::BeginCellEdit(int nRow, int nCol, UINT)
{
    if (IsValid(nRow, nCol))
        EnsureVisible(nRow, nCol);
}

void CGridCtrl::UpdateScrollRanges()
{
    if (!IsWindow())
        return;
    // A bar that shows or hides changes the client area the pages were set
    // from; the pages are set again until it holds (a few passes at most).
    CRect client;
    GetClientRect(&client);
    // SetScrollRanges returning false ends the passes early.
    for (int pass = 0; pass < 3 && SetScrollRanges(client); ++pass) {
        CRect after;
        GetClientRect(&after);
        if (after == client)
            break;
        client = after;
    }
}

bool CGridCtrl::SetScrollRanges(const CRect& client)
{
    const int headerWidth = GetHeaderColumnsWidth();
    const int headerHeight = GetHeaderRowsHeight();
    const CRect visible(headerWidth, headerHeight, client.right, client.bottom);
    // When there is no room beside the headers, or no cell is shown whole, the bars are left as
    // they are.
    if (visible.IsRectEmpty() || !IsValid(GetWhollyShownCellRange()))
        return false;
    const int virtualWidth = GetTotalWidth() - headerWidth;
    const int virtualHeight = GetTotalHeight() - headerHeight;
    SCROLLINFO page;
    page.fMask = SIF_PAGE;
    page.nPage = static_cast<UINT>(visible.Width());
    SetScrollInfo(SB_HORZ, &page, FALSE);
    page.nPage = static_cast<UINT>(visible.Height());
    SetScrollInfo(SB_VERT, &page, FALSE);
    // The range is the scrollable size minus 1, or 0 when everything fits. Example: 1000 pixels of
    // rows below the header with 400 visible give a page of 400 and a range of 0..999.
    m_nVScrollRange = visible.Height() < virtualHeight ? virtualHeight - 1 : 0;
    m_nHScrollRange = visible.Width() < virtualWidth ? virtualWidth - 1 : 0;
    SetScrollRange(SB_VERT, 0, m_nVScrollRange, TRUE);
    SetScrollRange(SB_HORZ, 0, m_nHScrollRange, TRUE);
    return true;
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // Guards against re-entry, since changing the bars in UpdateScrollRanges can resize the client
    // area. Being static, the flag also blocks a second grid's OnSize while the first one's runs.
    static bool s_bInSize = false; // one flag for every grid
    if (!IsWindow() || s_bInSize)
        return;
    s_bInSize = true;
    SetFocus();
    CWnd::OnSize(nType, cx, cy);
    UpdateScrollRanges();
    s_bInSize = false;
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollBy(SB_VERT, nSBCode);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollBy(SB_HORZ, nSBCode);
}

void CGridCtrl::ScrollBy(int nBar, UINT nSBCode)
{
    if (GetFocus() != this)
        SetFocus();
    const bool vertical = nBar == SB_VERT;
    const std::vector<int>& sizes = vertical ? m_rowHeights : m_colWidths;
    const int fixedCount = vertical ? m_nFixedRows : m_nFixedCols;
    const int range = vertical ? m_nVScrollRange : m_nHScrollRange;
    const int header = vertical ? GetHeaderRowsHeight() : GetHeaderColumnsWidth();
    const auto firstShown = [&] {
        const CGridCellRef cell = GetFirstScrolledCell();
        return vertical ? cell.row : cell.col;
    };
    CRect client;
    GetClientRect(&client);
    const int extent = vertical ? client.bottom : client.right;
    // A rectangle of the client area between start and end along the bar.
    const auto band = [&](int start, int end) {
        return vertical ? CRect(client.left, start, client.right, end) : CRect(start, client.top, end, client.bottom);
    };
    const auto shift = [&](int amount, const CRect& area) {
        ScrollWindow(vertical ? 0 : amount, vertical ? amount : 0, &area);
    };
    const int pos = GetScrollPosition(nBar);
    const int first = firstShown();
    const CRect scrolledArea = band(header, extent);

    switch (nSBCode) {
    case SB_LINEUP:
        // Positions are in pixels: the step is the size of the item before the first shown one,
        // and the uncovered strip under the header is repainted.
        if (pos > 0 && first > fixedCount) {
            const int size = sizes[first - 1];
            SetScrollPosition(nBar, std::max(0, pos - size));
            shift(size, scrolledArea);
            const CRect strip = band(header, header + size);
            InvalidateRect(&strip);
        }
        break;
    case SB_LINEDOWN:
        if (pos < range) {
            const int size = sizes[first];
            SetScrollPosition(nBar, pos + size);
            // When the position is already at its clamp it does not move, so nothing is shifted.
            if (GetScrollPosition(nBar) == pos)
                break;
            // Shifts up the area below the first row's span, then repaints the strip uncovered at
            // the bottom.
            shift(-size, band(header + size, extent));
            const CRect strip = band(extent - size, extent);
            InvalidateRect(&strip);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            // A page is the span between the header and the client edge.
            SetScrollPosition(nBar, std::max(0, pos - (extent - header)));
            InvalidateRect(&scrolledArea);
        }
        break;
    case SB_PAGEDOWN:
        if (pos < range) {
            SetScrollPosition(nBar, std::min(range, pos + (extent - header)));
            InvalidateRect(&scrolledArea);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPosition(nBar, GetScrollPosition(nBar, TRUE));
        // Repaints only when the first shown item changed.
        if (firstShown() != first)
            InvalidateRect(&scrolledArea);
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPosition(nBar, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (pos < range) {
            SetScrollPosition(nBar, range);
            Invalidate();
        }
        break;
    default:
        break;
    }
}
