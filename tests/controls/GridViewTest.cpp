/*
 * Checks the geometry and scrolling of a grid with mixed row heights and column widths: inclusive
 * cell rectangles, shown ranges, scroll ranges and pages, scroll codes, hit testing, fonts, system
 * colours and binding to a dialog template control. ViewGrid::Build relies on new rows taking the
 * default height current when they are added while existing rows keep theirs, so it changes
 * m_nDefRowHeight before each SetRowCount and then calls UpdateScrollRanges. The 300 x 200 fixture
 * window is smaller than the 340 x 290 pixels of cells, so both scroll bars appear. ViewGrid
 * counts paints so tests can tell whether a scroll repainted.
 */
#include "support/UiTestHelpers.h"

#include "controls/GridCtrl.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SysColors.h"

#include <gtest/gtest.h>

namespace {

// Mixed sizes: a 20-pixel header row, rows 1-3 50 high, rows 4-6 40 high;
// columns 40 (fixed), 100, 80, 120.
class ViewGrid : public CGridCtrl {
public:
    using CGridCtrl::m_nDefColWidth;
    using CGridCtrl::m_nDefRowHeight;
    using CGridCtrl::m_nHScrollRange;
    using CGridCtrl::m_nVScrollRange;

    void OnPaint() override
    {
        ++m_nPaints;
        CGridCtrl::OnPaint();
    }
    int m_nPaints = 0;

    void Build()
    {
        SetColumnCount(4);
        // Three batches at their own heights: row 0 at 20, rows 1-3 at 50, rows 4-6 at 40.
        for (const auto& [rows, height] : {std::pair{1, 20}, {4, 50}, {7, 40}}) {
            m_nDefRowHeight = height;
            SetRowCount(rows);
        }
        SetFixedRowCount(1);
        SetFixedColumnCount(1);
        const int widths[] = {40, 100, 80, 120};
        for (int col = 0; col < 4; ++col)
            SetColumnWidth(col, widths[col]);
        UpdateScrollRanges();
    }
};

class GridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(40, 40, 700, 500), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_grid.Create(&m_owner, CRect(10, 10, 310, 210), 2724, WS_CHILD | WS_VISIBLE));
        m_grid.Build();
    }

    CWnd m_owner;
    ViewGrid m_grid;
};

TEST_F(GridViewTest, CellRectanglesAreInclusive)
{
    const struct {
        int row;
        int col;
        CRect rect;
    } kCases[] = {
        {0, 0, {0, 0, 39, 19}},
        {2, 2, {140, 70, 219, 119}},
        {6, 3, {220, 250, 339, 289}}, // below and right of the client area: still placed
    };
    // Rectangles include their last pixel: cell (2, 2) starts at x = 40 + 100 = 140, y = 20 + 50 =
    // 70 and ends at 219, 119, one short of the next cell.
    for (const auto& c : kCases) {
        CRect rect;
        ASSERT_TRUE(m_grid.GetCellRect(c.row, c.col, &rect)) << c.row << ", " << c.col;
        EXPECT_EQ(rect, c.rect) << c.row << ", " << c.col;
    }
    CRect rect;
    EXPECT_FALSE(m_grid.GetCellRect(7, 0, &rect));
}

TEST_F(GridViewTest, ShownRangesAndVisibility)
{
    CRect area;
    // The 283 x 183 area leaves rows starting at 20, 70, 120, 170 and columns at 40, 140, 220, so
    // row 4 and column 3 are cut off yet shown, while the wholly shown range stops at row 3
    // (ending at 169) and column 2 (ending at 219).
    EXPECT_EQ(m_grid.GetShownCellRange(&area), CGridCellRange(1, 1, 4, 3));
    EXPECT_EQ(area, CRect(0, 0, 283, 183)); // both bars take 17 pixels
    EXPECT_EQ(m_grid.GetWhollyShownCellRange(), CGridCellRange(1, 1, 3, 2));

    EXPECT_TRUE(m_grid.IsCellVisible(4, 3));  // cut off, but its corner is inside
    EXPECT_FALSE(m_grid.IsCellVisible(5, 1)); // starts at y = 210
    EXPECT_TRUE(m_grid.IsCellVisible(0, 3));
    EXPECT_FALSE(m_grid.IsCellVisible(7, 1));

    // A grid that was never created has no window, so no cell counts as visible.
    ViewGrid windowless;
    windowless.Build();
    EXPECT_FALSE(windowless.IsCellVisible(1, 1));
}

TEST_F(GridViewTest, ScrollRangesFollowTheAreaBeyondTheHeaders)
{
    // Only cells past the header scroll: 290 - 20 = 270 pixels of rows give a maximum of 269, and
    // 340 - 40 = 300 pixels of columns give 299.
    EXPECT_EQ(m_grid.m_nVScrollRange, 269); // 270 pixels of rows in 180
    EXPECT_EQ(m_grid.m_nHScrollRange, 299); // 300 pixels of columns in 260

    // The pages are those of the client area the shown bars leave.
    SCROLLINFO info;
    ASSERT_TRUE(m_grid.GetScrollInfo(SB_VERT, &info));
    // Each page is the area left by the bars less the fixed part: 183 - 20 = 163 and 283 - 40 =
    // 243.
    EXPECT_EQ(info.nPage, 163u);
    ASSERT_TRUE(m_grid.GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nPage, 243u);

    // With only the fixed row left there is no range of cells to scroll: the bars stay as they were.
    ViewGrid headerOnly;
    ASSERT_TRUE(headerOnly.Create(&m_owner, CRect(320, 10, 420, 60), 2725, WS_CHILD | WS_VISIBLE));
    headerOnly.Build();
    const int range = headerOnly.m_nVScrollRange;
    const int limit = headerOnly.GetScrollLimit(SB_VERT);
    EXPECT_GT(limit, 0);
    headerOnly.SetRowCount(1);
    EXPECT_EQ(headerOnly.m_nVScrollRange, range);
    EXPECT_EQ(headerOnly.GetScrollLimit(SB_VERT), limit);

    // At 600 x 400 all 270 and 300 pixels fit, so both ranges drop to 0 and a line-down cannot
    // move.
    m_grid.MoveWindow(0, 0, 600, 400); // WM_SIZE sets the ranges again
    EXPECT_EQ(m_grid.m_nVScrollRange, 0);
    EXPECT_EQ(m_grid.m_nHScrollRange, 0);
    EXPECT_EQ(m_grid.GetScrollLimit(SB_VERT), 0);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(m_grid.GetScrollPosition(SB_VERT), 0);
}

TEST_F(GridViewTest, ScrollCodesMoveByRowsAndColumnsWithinTheBar)
{
    // Vertical page 163 of 270: positions 0 .. 107; horizontal page 243 of 300: 0 .. 57.
    const struct {
        UINT message;
        UINT code;
        int pos;
        CGridCellRef topLeft;
    } kSteps[] = {
        {WM_VSCROLL, SB_LINEUP, 0, {1, 1}}, // at the top: nothing
        {WM_VSCROLL, SB_LINEDOWN, 50, {2, 1}},
        {WM_VSCROLL, SB_LINEDOWN, 100, {3, 1}},
        {WM_VSCROLL, SB_LINEDOWN, 107, {4, 1}}, // clamped by the bar
        {WM_VSCROLL, SB_LINEDOWN, 107, {4, 1}},
        {WM_VSCROLL, SB_LINEUP, 57, {3, 1}}, // by the row above: 50
        {WM_VSCROLL, SB_PAGEUP, 0, {1, 1}},
        {WM_VSCROLL, SB_PAGEDOWN, 107, {4, 1}},
        {WM_VSCROLL, SB_TOP, 0, {1, 1}},
        {WM_VSCROLL, SB_BOTTOM, 107, {4, 1}},
        {WM_VSCROLL, SB_ENDSCROLL, 107, {4, 1}},
        {WM_HSCROLL, SB_LINERIGHT, 57, {4, 2}},
        {WM_HSCROLL, SB_LINELEFT, 0, {4, 1}},
        {WM_HSCROLL, SB_PAGERIGHT, 57, {4, 2}},
    };
    Activate(m_owner);
    int step = 0;
    // In scroll pixels rows 1-4 start at 0, 50, 100, 150 and columns 1-2 at 0, 100; the expected
    // top-left is the first one starting at or past the position, so 57 gives row 3, 107 gives row
    // 4 and a horizontal 57 gives column 2.
    for (const auto& s : kSteps) {
        m_grid.SendMessage(s.message, s.code);
        const int bar = s.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        EXPECT_EQ(m_grid.GetScrollPosition(bar), s.pos) << "step " << step;
        EXPECT_EQ(m_grid.GetFirstScrolledCell(), s.topLeft) << "step " << step;
        ++step;
    }
    // After the scroll messages the grid holds the keyboard focus.
    EXPECT_EQ(CWnd::GetFocus(), &m_grid);
}

TEST_F(GridViewTest, EnsureVisibleScrollsTheCellIntoView)
{
    // Showing (6, 3) needs the vertical limit 107 and horizontal limit 57, which put (4, 2) at the
    // top left, as in the scroll table.
    m_grid.EnsureVisible(6, 3); // past the bottom-right corner
    EXPECT_EQ(m_grid.GetFirstScrolledCell(), CGridCellRef(4, 2));
    EXPECT_TRUE(m_grid.IsCellVisible(6, 3));
    m_grid.EnsureVisible(1, 1); // back above and to the left
    EXPECT_EQ(m_grid.GetFirstScrolledCell(), CGridCellRef(1, 1));
}

TEST_F(GridViewTest, LineDownAtTheEndRepaintsNothing)
{
    // SB_BOTTOM moves and paints; waiting for that paint first keeps it out of the count taken
    // below.
    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_TRUE(WaitUntil([&] { return m_grid.m_nPaints > 0; }));
    Pump();
    const int paints = m_grid.m_nPaints;
    // Already at the bottom, a line-down leaves the position unchanged and must cause no paint,
    // while the line-up after it does.
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    Pump();
    EXPECT_EQ(m_grid.m_nPaints, paints);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_TRUE(WaitUntil([&] { return m_grid.m_nPaints > paints; }));
}

TEST_F(GridViewTest, HitTestFindsTheCellUnderAPoint)
{
    const struct {
        const char* name;
        int linesDown; // SB_LINEDOWN steps first
        CPoint point;
        BOOL allowFixed;
        CGridCellRef cell;
    } kCases[] = {
        {"corner", 0, {0, 0}, TRUE, {0, 0}},
        {"last pixel of a fixed cell", 0, {39, 19}, TRUE, {0, 0}},
        {"first normal cell", 0, {40, 20}, TRUE, {1, 1}},
        {"a cell below the client area", 0, {300, 269}, TRUE, {6, 3}},
        {"right of the last column", 0, {340, 30}, TRUE, {1, -1}},
        {"below the last row", 0, {50, 290}, TRUE, {-1, 1}},
        {"negative", 0, {-1, -1}, TRUE, {-1, -1}},
        {"fixed cells not allowed", 0, {10, 10}, FALSE, {-1, -1}},
        {"fixed column not allowed beside a normal row", 0, {10, 30}, FALSE, {1, -1}},
        {"scrolled by a row", 1, {50, 25}, TRUE, {2, 1}},
        {"scrolled: the header stays", 1, {50, 5}, TRUE, {0, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_grid.SendMessage(WM_VSCROLL, SB_TOP);
        for (int i = 0; i < c.linesDown; ++i)
            m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        // With one line down the position is 50, so y = 25 lies 5 pixels into the scrolled area,
        // 55 in row terms, row 2; y = 5 stays in header row 0. Points past column 3's last pixel
        // 339 or row 6's 289 give -1 in that coordinate only.
        EXPECT_EQ(m_grid.HitTestCell(c.point, c.allowFixed), c.cell);
    }
    CPoint origin;
    // The last case left the grid a row down, so row 1 is scrolled out above while header row 0
    // still has a top-left point.
    EXPECT_FALSE(m_grid.GetCellTopLeft(1, 1, &origin)) << "scrolled out above";
    EXPECT_TRUE(m_grid.GetCellTopLeft(0, 1, &origin));
}

TEST_F(GridViewTest, AFontGivesTheCellsAndTheNewRowsItsSizesButRowsThatExistKeepTheirs)
{
    // At creation the grid took its sizes from the stock system font.
    EXPECT_EQ(m_grid.GetItemFont(1, 1)->lfFaceName, "System");
    CFont arial;
    arial.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // SetFont gives every cell the new font and resets the defaults, but rows and columns that
    // exist keep their 50 and 80 pixels.
    m_grid.SetFont(&arial);
    EXPECT_EQ(m_grid.GetRowHeight(1), 50);
    EXPECT_EQ(m_grid.GetColumnWidth(2), 80);
    EXPECT_EQ(m_grid.GetItemFont(1, 1)->lfFaceName, "Arial");
    EXPECT_EQ(m_grid.GetItemFont(6, 3)->lfHeight, -16);
    LOGFONT lf;
    ASSERT_NE(m_grid.GetFont(), nullptr);
    ASSERT_TRUE(m_grid.GetFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfFaceName, "Arial");

    // A row holds a line and a space's margin above and below; a column twelve
    // average characters and a margin each side.
    CClientDC dc(&m_grid);
    dc.SelectObject(&arial);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    const int margin = dc.GetTextExtent(" ").cx;
    EXPECT_GT(margin, 0);
    EXPECT_EQ(m_grid.m_nDefRowHeight, tm.tmHeight + tm.tmExternalLeading + 2 * margin);
    EXPECT_EQ(m_grid.m_nDefColWidth, 12 * tm.tmAveCharWidth + 2 * margin);
    // Row 7 is added after the font change, so it takes the new default height and font.
    m_grid.SetRowCount(8);
    EXPECT_EQ(m_grid.GetRowHeight(7), m_grid.m_nDefRowHeight);
    EXPECT_EQ(m_grid.GetItemFont(7, 2)->lfFaceName, "Arial");
}

TEST_F(GridViewTest, SystemColourChangesReachColoursLeftAtTheirDefaults)
{
    // A colour set by the program stays fixed, while those left at their defaults follow system
    // changes.
    m_grid.SetBkColor(RGB(1, 2, 3));
    const int indexes[] = {COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_WINDOWTEXT};
    const COLORREF colors[] = {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)};
    // Cell background follows COLOR_WINDOW, text and header text follow COLOR_WINDOWTEXT, and the
    // grid-line colour follows none of the three.
    ASSERT_TRUE(SetSysColors(3, indexes, colors));
    EXPECT_EQ(m_grid.GetCellBkColor(), RGB(10, 20, 30));
    EXPECT_EQ(m_grid.GetTextColor(), RGB(70, 80, 90));
    EXPECT_EQ(m_grid.GetHeaderTextColor(), RGB(70, 80, 90));
    EXPECT_EQ(m_grid.GetBkColor(), RGB(1, 2, 3)) << "set by the program";
    EXPECT_EQ(m_grid.GetGridLineColor(), RGB(192, 192, 192));

    // Colours that followed follow the next change too.
    RestoreSysColors();
    EXPECT_EQ(m_grid.GetCellBkColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(m_grid.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    const int unknown[] = {COLOR_WINDOW, 99};
    // Index 99 makes SetSysColors fail as a whole, so the window colour stays at the restored
    // white.
    EXPECT_FALSE(SetSysColors(2, unknown, colors));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

// The machine-preset dialog's template binds its list to a grid.
class GridDialog : public CDialog {
public:
    GridDialog() : CDialog(170) {}
    // Records whether subclassing control m_nIDC of template 170 into m_grid succeeded.
    void DoDataExchange(CDataExchange* pDX) override { m_bound = SubclassGridControl(pDX, m_nIDC, m_grid); }
    ViewGrid m_grid;
    int m_nIDC = 2724;
    BOOL m_bound = FALSE;
};

TEST(GridBindingTest, TheTemplateControlBecomesTheGrid)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 600, 400), 0, WS_POPUP));
    GridDialog dialog;
    ASSERT_TRUE(dialog.Create(170, &parent));
    EXPECT_TRUE(dialog.m_bound);
    EXPECT_EQ(dialog.GetDlgItem(2724), &dialog.m_grid);
    CRect rect;
    dialog.m_grid.GetClientRect(&rect);
    CRect expected(0, 0, 201, 92);
    // The control is 201 x 92 dialog units in the template; MapDialogRect turns that into pixels
    // with the dialog's font.
    dialog.MapDialogRect(&expected);
    EXPECT_EQ(rect.Size(), expected.Size());
    // The rows made before the dialog's font arrives take the system font's height.
    dialog.m_grid.SetRowCount(2);
    const int systemHeight = dialog.m_grid.GetRowHeight(1);
    EXPECT_GT(systemHeight, 16);
    dialog.m_grid.SetFont(dialog.GetFont());
    EXPECT_EQ(dialog.m_grid.GetRowHeight(1), systemHeight);
    EXPECT_TRUE(SubclassGridControl(nullptr, 2724, dialog.m_grid)) << "bound already: nothing to do";

    GridDialog missing;
    // With id 2999 binding fails and m_grid is left without a window.
    missing.m_nIDC = 2999;
    ASSERT_TRUE(missing.Create(170, &parent));
    EXPECT_FALSE(missing.m_bound);
    EXPECT_FALSE(missing.m_grid.IsWindow());
}

} // namespace
