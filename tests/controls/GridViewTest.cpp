#include "support/UiTestHelpers.h"

#include "controls/GridCtrl.h"

#include <gtest/gtest.h>

namespace {

// Mixed sizes: a 20-pixel header row, rows 1-3 50 high, rows 4-6 40 high;
// columns 40 (fixed), 100, 80, 120.
class ViewGrid : public CGridCtrl {
public:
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
    EXPECT_EQ(m_grid.GetShownCellRange(&area), CGridCellRange(1, 1, 4, 3));
    EXPECT_EQ(area, CRect(0, 0, 283, 183)); // both bars take 17 pixels
    EXPECT_EQ(m_grid.GetWhollyShownCellRange(), CGridCellRange(1, 1, 3, 2));

    EXPECT_TRUE(m_grid.IsCellVisible(4, 3));  // cut off, but its corner is inside
    EXPECT_FALSE(m_grid.IsCellVisible(5, 1)); // starts at y = 210
    EXPECT_TRUE(m_grid.IsCellVisible(0, 3));
    EXPECT_FALSE(m_grid.IsCellVisible(7, 1));

    ViewGrid windowless;
    windowless.Build();
    EXPECT_FALSE(windowless.IsCellVisible(1, 1));
}

TEST_F(GridViewTest, ScrollRangesFollowTheAreaBeyondTheHeaders)
{
    EXPECT_EQ(m_grid.m_nVScrollRange, 269); // 270 pixels of rows in 180
    EXPECT_EQ(m_grid.m_nHScrollRange, 299); // 300 pixels of columns in 260

    // The pages are those of the client area the shown bars leave.
    SCROLLINFO info;
    ASSERT_TRUE(m_grid.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(info.nPage, 163u);
    ASSERT_TRUE(m_grid.GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nPage, 243u);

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
    for (const auto& s : kSteps) {
        m_grid.SendMessage(s.message, s.code);
        const int bar = s.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        EXPECT_EQ(m_grid.GetScrollPosition(bar), s.pos) << "step " << step;
        EXPECT_EQ(m_grid.GetFirstScrolledCell(), s.topLeft) << "step " << step;
        ++step;
    }
    EXPECT_EQ(CWnd::GetFocus(), &m_grid);
}

TEST_F(GridViewTest, EnsureVisibleScrollsTheCellIntoView)
{
    m_grid.EnsureVisible(6, 3); // past the bottom-right corner
    EXPECT_EQ(m_grid.GetFirstScrolledCell(), CGridCellRef(4, 2));
    EXPECT_TRUE(m_grid.IsCellVisible(6, 3));
    m_grid.EnsureVisible(1, 1); // back above and to the left
    EXPECT_EQ(m_grid.GetFirstScrolledCell(), CGridCellRef(1, 1));
}

TEST_F(GridViewTest, LineDownAtTheEndRepaintsNothing)
{
    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_TRUE(WaitUntil([&] { return m_grid.m_nPaints > 0; }));
    Pump();
    const int paints = m_grid.m_nPaints;
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    Pump();
    EXPECT_EQ(m_grid.m_nPaints, paints);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_TRUE(WaitUntil([&] { return m_grid.m_nPaints > paints; }));
}

} // namespace
