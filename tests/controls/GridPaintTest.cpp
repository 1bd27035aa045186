/*
 * Paints the grid into an off-screen picture with OnDraw and checks single pixels: header edges
 * raised or sunken depending on the focus, the focus cell's highlight, the grid line colour, the
 * background, and long text that stays inside its cell with or without the ellipsis flag.
 * PaintGrid::Build makes 5 rows by 2 columns with 20-pixel rows and columns 20 and 60 wide, inside
 * a 120x140 window. The cells therefore end at x 80 and y 100. The last test reads the window's
 * own surface after a focus change.
 */
#include "support/MemoryPicture.h"
#include "support/UiTestHelpers.h"

#include "controls/GridCtrl.h"
#include "platform/ui/SysColors.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kLines = RGB(51, 153, 255);
// The picture is filled with kPaper before drawing.
constexpr COLORREF kPaper = RGB(1, 2, 3);

// Converts a pixel to a COLORREF so it can be compared with GetSysColor values and the grid's
// colours.
COLORREF At(const QImage& image, int x, int y)
{
    return RefFromQColor(image.pixelColor(x, y));
}

// A preset list: a header row and a number column, rows 20 high; columns 20
// and 60 wide. Row 2's name is too long for its cell.
class PaintGrid : public CGridCtrl {
public:
    using CGridCtrl::OnDraw;

    void Build()
    {
        m_nDefRowHeight = 20;
        SetColumnCount(2);
        SetRowCount(5);
        SetFixedRowCount(1);
        SetFixedColumnCount(1);
        SetColumnWidth(0, 20);
        SetColumnWidth(1, 60);
        SetGridLineColor(kLines);
        // Every cell, headers included, gets the centred single-line ellipsis format; one test
        // later clears the ellipsis bit on (2, 1).
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 2; ++col)
                GetCell(row, col)->m_nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        SetItemText(2, 1, "A name far too long for its cell");
    }
};

class GridPaintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(40, 40, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_grid.Create(&m_owner, CRect(0, 0, 120, 140), 2724, WS_CHILD | WS_VISIBLE));
        m_grid.Build();
    }

    // The grid drawn on a picture of kPaper.
    QImage Draw()
    {
        // A 120x140 picture matches the window, so the background checks fall inside it.
        MemoryPicture picture(120, 140, kPaper);
        m_grid.OnDraw(&picture.dc);
        picture.dc.DeleteDC();
        // copy() gives the caller an image of its own, because picture is destroyed on return.
        return picture.Image().copy();
    }

    CWnd m_owner;
    PaintGrid m_grid;
};

TEST_F(GridPaintTest, FocusHeadersSunkenOthersRaisedSelectionHighlighted)
{
    // With the focus on (3, 1), row header 3 and column header 1 are the ones drawn sunken.
    m_grid.SetFocusCell(3, 1);
    const QImage picture = Draw();
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);

    // Raised: light top-left, dark bottom-right. Sunken inner edge: dark top-left.
    const struct {
        int row;
        int col;
        bool sunken;
    } kHeaders[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, true}, {4, 0, false}, {0, 1, true}};
    for (const auto& h : kHeaders) {
        CRect rect;
        ASSERT_TRUE(m_grid.GetCellRect(h.row, h.col, &rect));
        if (h.sunken) {
            EXPECT_EQ(At(picture, rect.left, rect.top + 5), dark) << h.row << ", " << h.col;
        } else {
            EXPECT_EQ(At(picture, rect.left, rect.top + 5), light) << h.row << ", " << h.col;
            EXPECT_EQ(At(picture, rect.right, rect.top + 5), dark) << h.row << ", " << h.col;
        }
    }

    CRect focus;
    ASSERT_TRUE(m_grid.GetCellRect(3, 1, &focus));
    // The focus cell's inside is filled with the highlight colour, while other normal cells use
    // the cell background colour.
    EXPECT_EQ(At(picture, focus.left + 1, focus.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    CRect other;
    ASSERT_TRUE(m_grid.GetCellRect(1, 1, &other));
    EXPECT_EQ(At(picture, other.left + 1, other.top + 1), m_grid.GetCellBkColor());
    // Grid lines on the right and bottom edges of the normal cells; the rest of the window is the background.
    EXPECT_EQ(At(picture, other.right, other.top + 5), kLines);
    EXPECT_EQ(At(picture, other.left + 5, other.bottom), kLines);
    // (110, 50) lies right of column 1, which ends at x 80, and (30, 130) lies below row 4, which
    // ends at y 100.
    EXPECT_EQ(At(picture, 110, 50), m_grid.GetBkColor());
    EXPECT_EQ(At(picture, 30, 130), m_grid.GetBkColor());
}

TEST_F(GridPaintTest, LongTextFollowsTheCellsEllipsisFlagAndStaysInside)
{
    CRect cell;
    ASSERT_TRUE(m_grid.GetCellRect(2, 1, &cell));
    // Counts pixels in the text colour between fromX and toX, over row 2's inside rows only.
    const auto inkIn = [&](const QImage& picture, int fromX, int toX) {
        int ink = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = cell.top + 1; y < cell.bottom; ++y)
                ink += At(picture, x, y) == m_grid.GetTextColor();
        return ink;
    };
    const QImage ellipsis = Draw();
    // Only the ellipsis bit is removed, so any difference between the two pictures comes from that
    // flag.
    m_grid.GetCell(2, 1)->m_nFormat &= ~DT_END_ELLIPSIS;
    const QImage cut = Draw();
    EXPECT_GT(inkIn(ellipsis, cell.left, cell.right), 0);
    // No text pixels to the right of the cell means the long name is clipped at the cell's edge.
    EXPECT_EQ(inkIn(ellipsis, cell.right, 120), 0);
    EXPECT_NE(ellipsis.copy(cell.left, cell.top, cell.Width(), cell.Height()),
              cut.copy(cell.left, cell.top, cell.Width(), cell.Height()));
}

TEST_F(GridPaintTest, WindowShowsTheNewFocusCellHighlighted)
{
    // Pumping first lets the initial paint finish, so the grab shows the redraw that follows the
    // focus change.
    Pump();
    m_grid.SetFocusCell(1, 1); // drawn at once on the kept surface, then painted
    CRect cell;
    ASSERT_TRUE(m_grid.GetCellRect(1, 1, &cell));
    const QImage image = m_grid.GetWidget()->grab().toImage();
    EXPECT_EQ(RefFromQColor(image.pixelColor(cell.left + 2, cell.top + 2)), GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace
