/*
 * Paints the grid, with all drawing done into a CMemDC built over the paint clip box. OnDraw
 * erases the background and draws the fixed corner. It then draws three blocks, each limited to
 * cells that meet the clip box: the fixed columns of the scrolled rows, the fixed rows of the
 * scrolled columns, and the body. The grid lines come last. Cell rectangles are inclusive: a cell
 * at x with width w spans x .. x+w-1, and its lines lie on its last pixel column and row.
 * RedrawCell repaints one cell, with its lines, outside the paint cycle.
 */
#include "controls/GridCtrl.h"

#include "controls/MemDC.h"
#include "platform/ui/Brush.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Pen.h"
#include "platform/ui/SysColors.h"

#include <algorithm>

namespace {

// A rectangle widened by one pixel to the right and one down: the cell with
// the grid lines on its right and bottom edges.
CRect WithLines(const CRect& rect)
{
    return CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

// Calls paint(index, start, end) for the items from first to last whose band
// start .. end (inclusive) meets clipStart .. clipEnd, starting at start.
template <typename Paint>
void ForEachInClip(const std::vector<int>& sizes, int first, int last, int start, int clipStart, int clipEnd,
                   Paint paint)
{
    for (int i = first; i <= last; ++i) {
        // Items lie in order, so once a band starts past the clip, no later band can meet it.
        if (start > clipEnd)
            break;
        // Example: sizes {20, 30} from start 10 give bands 10..29 and 30..59; with clipStart 35,
        // only the second is painted.
        const int end = start + sizes[i] - 1;
        if (end >= clipStart)
            paint(i, start, end);
        start = end + 1;
    }
}

CGridItemInfo ItemToDraw(int nRow, int nCol, UINT mask)
{
    CGridItemInfo item;
    item.row = nRow;
    item.col = nCol;
    item.mask = mask;
    return item;
}

} // namespace

BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased so that nothing is filled outside the buffer; EraseBkgnd
    // does the fill inside OnDraw.
    return TRUE;
}

void CGridCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    CMemDC dc(&paint, &clip);
    OnDraw(&dc);
}

void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR)
        return;
    EraseBkgnd(pDC);
    const int fixedHeight = GetHeaderRowsHeight();
    const int fixedWidth = GetHeaderColumnsWidth();
    const CGridCellRef minCell = GetFirstScrolledCell();
    CRect visible;
    const CGridCellRange shown = GetShownCellRange(&visible);
    const int maxRow = shown.GetMaxRow();
    const int maxCol = shown.GetMaxCol();

    // The corner: no clip test.
    int y = 0;
    for (int row = 0; row < m_nFixedRows; ++row) {
        int x = 0;
        for (int col = 0; col < m_nFixedCols; ++col) {
            DrawHeaderCell(pDC, row, col, CRect(x, y, x + m_colWidths[col] - 1, y + m_rowHeights[row] - 1), FALSE);
            x += m_colWidths[col];
        }
        y += m_rowHeights[row];
    }
    const auto paintBlock = [&](int firstRow, int lastRow, int top, int firstCol, int lastCol, int left, bool header) {
        // clip.bottom and clip.right are exclusive while the bands are inclusive, hence the -1.
        ForEachInClip(m_rowHeights, firstRow, lastRow, top, clip.top, clip.bottom - 1, [&](int row, int y0, int y1) {
            ForEachInClip(m_colWidths, firstCol, lastCol, left, clip.left, clip.right - 1,
                          [&](int col, int x0, int x1) {
                              const CRect rect(x0, y0, x1, y1);
                              if (header)
                                  DrawHeaderCell(pDC, row, col, rect, FALSE);
                              else
                                  DrawCell(pDC, row, col, rect, FALSE);
                          });
        });
    };
    // Each block starts at the first scrolled row or column, placed just after the header extent;
    // header blocks go through DrawHeaderCell.
    paintBlock(minCell.row, maxRow, fixedHeight, 0, m_nFixedCols - 1, 0, true);
    paintBlock(0, m_nFixedRows - 1, 0, minCell.col, maxCol, fixedWidth, true);
    paintBlock(minCell.row, maxRow, fixedHeight, minCell.col, maxCol, fixedWidth, false);
    // Lines are drawn last because the cell fills cover the pixels the lines are drawn on.
    DrawGridLines(pDC, minCell, maxRow, maxCol, visible);
}

void CGridCtrl::DrawGridLines(CDC* pDC, const CGridCellRef& minCell, int maxRow, int maxCol, const CRect& visible)
{
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 0, m_crGridLines))
        return;
    const int fixedHeight = GetHeaderRowsHeight();
    const int fixedWidth = GetHeaderColumnsWidth();
    CPen* old = pDC->SelectObject(&pen);
    // m_gridLineMode 2 draws vertical lines, 1 draws horizontal lines and 3 draws both; any other
    // value draws none.
    if (m_gridLineMode == 2 || m_gridLineMode == 3) {
        int x = fixedWidth;
        for (int col = minCell.col; col >= 0 && col <= maxCol; ++col) {
            x += m_colWidths[col];
            // Each vertical line sits on the last pixel of its column and runs from below the
            // header rows to the bottom of the painted cells.
            pDC->MoveTo(x - 1, fixedHeight);
            pDC->LineTo(x - 1, visible.bottom);
        }
    }
    if (m_gridLineMode == 1 || m_gridLineMode == 3) {
        int y = fixedHeight;
        for (int row = minCell.row; row >= 0 && row <= maxRow; ++row) {
            y += m_rowHeights[row];
            pDC->MoveTo(fixedWidth, y - 1);
            pDC->LineTo(visible.right, y - 1);
        }
    }
    pDC->SelectObject(old);
    pDC->SelectStockObject(NULL_PEN);
}

void CGridCtrl::EraseBkgnd(CDC* pDC)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR)
        return;
    CRect visible;
    GetShownCellRange(&visible);
    const int fixedHeight = GetHeaderRowsHeight();
    const int fixedWidth = GetHeaderColumnsWidth();
    // This is the header column strip, down to the last shown row.
    if (clip.left < fixedWidth && clip.top < visible.bottom)
        pDC->FillSolidRect(CRect(clip.left, clip.top, fixedWidth, visible.bottom), m_crHeaderBk);
    // This is the header row strip, right of the header columns; it starts one pixel left of
    // fixedWidth.
    if (clip.top < fixedHeight && clip.right > fixedWidth && clip.left < visible.right)
        pDC->FillSolidRect(CRect(fixedWidth - 1, clip.top, visible.right, fixedHeight), m_crHeaderBk);
    // The cell area is the clip box cut to the shown cells and kept right of and below the
    // headers.
    const CRect cells(std::max({fixedWidth, clip.left, visible.left}), std::max({fixedHeight, clip.top, visible.top}),
                      std::min(clip.right, visible.right), std::min(clip.bottom, visible.bottom));
    if (!cells.IsRectEmpty())
        pDC->FillSolidRect(cells, m_crCellBk);
    // Client area past the last column and below the last row gets the plain background colour
    // m_crBk.
    if (visible.right < clip.right)
        pDC->FillSolidRect(CRect(visible.right, clip.top, clip.right, clip.bottom), m_crBk);
    if (visible.bottom < clip.bottom && clip.left < visible.right)
        pDC->FillSolidRect(CRect(clip.left, visible.bottom, visible.right, clip.bottom), m_crBk);
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    CRect rect;
    if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rect))
        return FALSE;
    if (!pDC) {
        // Drawn at once on the grid's kept surface.
        CClientDC client(this);
        // With no DC given, a client DC is made and the call is repeated with it.
        return RedrawCell(nRow, nCol, &client);
    }
    // Header cells are redrawn without grid lines.
    if (nRow < m_nFixedRows || nCol < m_nFixedCols)
        return DrawHeaderCell(pDC, nRow, nCol, rect, TRUE);
    const BOOL result = DrawCell(pDC, nRow, nCol, rect, TRUE);
    CPen pen(PS_SOLID, 0, m_crGridLines);
    CPen* old = pDC->SelectObject(&pen);
    // The fill in DrawCell covered the cell's line pixels, so its bottom and right lines are drawn
    // again; LineTo stops short of its end point, hence the +1.
    if (m_gridLineMode == 1 || m_gridLineMode == 3) {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
    }
    if (m_gridLineMode == 2 || m_gridLineMode == 3) {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom + 1);
    }
    pDC->SelectObject(old);
    return result;
}

BOOL CGridCtrl::DrawHeaderCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    CGridItemInfo item = ItemToDraw(nRow, nCol, GRID_ITEM_TEXT | GRID_ITEM_FORMAT);
    if (!GetItem(item))
        return FALSE;
    pDC->FillSolidRect(rect, m_crHeaderBk);
    pDC->SetTextColor(m_crHeaderText);
    const int saved = pDC->SaveDC();
    // A header in the focus cell's row or column is drawn sunken; the others get a raised look,
    // light on top and left, dark on right and bottom.
    if (IsValid(m_cellFocus) && (m_cellFocus.row == nRow || m_cellFocus.col == nCol)) {
        rect = WithLines(rect);
        pDC->DrawEdge(&rect, BDR_SUNKENINNER, BF_RECT);
    } else {
        CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
        CPen* old = pDC->SelectObject(&light);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(&dark);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(old);
    }
    // The text is inset by one pixel inside the edge, plus m_nMargin in DrawCellText.
    rect.DeflateRect(1, 1);
    DrawCellText(pDC, item, rect);
    pDC->RestoreDC(saved);
    return TRUE;
}

BOOL CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    CGridItemInfo item = ItemToDraw(nRow, nCol, GRID_ITEM_TEXT | GRID_ITEM_STATE | GRID_ITEM_FORMAT);
    if (!GetItem(item))
        return FALSE;
    const int saved = pDC->SaveDC();
    const bool selected = (item.nState & GRID_STATE_SELECTED) != 0;
    // A selected cell takes the system highlight colours; WithLines makes the fill reach the
    // cell's line pixels.
    pDC->FillSolidRect(WithLines(rect), selected ? GetSysColor(COLOR_HIGHLIGHT) : m_crCellBk);
    pDC->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : m_crText);
    DrawCellText(pDC, item, rect);
    pDC->RestoreDC(saved);
    return TRUE;
}

void CGridCtrl::DrawCellText(CDC* pDC, const CGridItemInfo& item, CRect rect) const
{
    CFont font;
    // A font is made from the item's font description on every draw, and it is deselected before
    // it goes out of scope.
    font.CreateFontIndirect(*GetItemFont(item.row, item.col));
    CFont* old = pDC->SelectObject(&font);
    // The mode is transparent so that the cell fill shows behind the text.
    pDC->SetBkMode(TRANSPARENT);
    rect.left += m_nMargin;
    rect.right -= m_nMargin;
    pDC->DrawText(item.strText, &rect, item.nFormat);
    pDC->SelectObject(old);
}
