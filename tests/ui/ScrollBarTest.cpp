/*
 * Checks the scroll bars a window shows. The position is clamped to max - page + 1. A bar shows or
 * hides, shrinking the client area and sending WM_SIZE. The thumb drag reports track positions
 * wider than 16 bits. Arrow and trough clicks report lines and pages, and a held arrow repeats.
 * ScrollWindow moves children, and on a kept surface repaints only what scrolling uncovers. The
 * fixture makes an active 200 by 200 popup; SetBar sets range, page and position in one call.
 * Tests drive the mouse through the user:: helpers and read back the WM_VSCROLL codes that
 * CRecordingWnd records.
 */
#include "platform/ui/PaintDC.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 200;

class CScrolledWnd : public CRecordingWnd {
public:
    std::vector<CSize> m_sizes;

protected:
    // Records each size received, so a test can see the WM_SIZE sent when a bar appears or
    // disappears.
    void OnSize(UINT, int cx, int cy) override { m_sizes.emplace_back(cx, cy); }
};

class ScrollBarTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_wnd.Create(nullptr, CRect(100, 100, 100 + kSize, 100 + kSize), 0, WS_POPUP | WS_VISIBLE));
        Activate(m_wnd);
    }

    void SetBar(int nMin, int nMax, UINT nPage, int nPos = 0, int nBar = SB_VERT)
    {
        SCROLLINFO info;
        // All three masks are set, so the position is clamped against the new range and page in
        // the same call.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = nMin;
        info.nMax = nMax;
        info.nPage = nPage;
        info.nPos = nPos;
        m_wnd.SetScrollInfo(nBar, &info);
    }

    QWidget* Bar() const { return m_wnd.GetWidget()->findChild<QWidget*>("qrv-vscroll"); }

    // A point of the vertical bar, in the window's coordinates.
    static CPoint OnBar(int y) { return {kSize - SM_CXVSCROLL / 2, y}; }

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const UiMessage& m : m_wnd.Of(WM_VSCROLL))
            codes.push_back(LOWORD(m.wParam));
        return codes;
    }

    CScrolledWnd m_wnd;
};

} // namespace

TEST_F(ScrollBarTest, APositionIsClampedToMaxMinusPagePlusOne)
{
    struct Case {
        int nMin, nMax;
        UINT nPage;
        int nPos;
        int pos;
        UINT page;
        bool shown;
    };
    // Worked cases: the first clamps 95 to 100 - 10 + 1 = 91. With page 0 the limit is 100, so 200
    // becomes 100. A page of 10 or 40 covering the 10 values 0..9 hides the bar, and 40 is cut to
    // 10. The last case clamps to 300000 - 1000 + 1 = 299001.
    const Case cases[] = {
        {0, 100, 10, 95, 91, 10, true},  {0, 100, 0, 200, 100, 0, true},   {0, 100, 10, -5, 0, 10, true},
        {0, 9, 10, 3, 0, 10, false},     {0, 9, 40, 3, 0, 10, false},      {0, 0, 0, 7, 0, 0, false},
        {5, 300000, 1000, 400000, 299001, 1000, true},
    };
    for (const Case& c : cases) {
        SetBar(c.nMin, c.nMax, c.nPage, c.nPos);
        SCROLLINFO info;
        ASSERT_TRUE(m_wnd.GetScrollInfo(SB_VERT, &info));
        EXPECT_EQ(info.nPos, c.pos) << c.nMax << "/" << c.nPage << "/" << c.nPos;
        EXPECT_EQ(info.nPage, c.page) << c.nMax << "/" << c.nPage;
        EXPECT_EQ(info.nTrackPos, c.pos);
        EXPECT_EQ(static_cast<bool>(m_wnd.GetStyle() & WS_VSCROLL), c.shown) << c.nMax << "/" << c.nPage;
        EXPECT_EQ(Bar()->isVisible(), c.shown);
    }
    SetBar(0, 100, 10);
    // The limit is the same max - page + 1, which is 91 here.
    EXPECT_EQ(m_wnd.GetScrollLimit(SB_VERT), 91);
    // SetBar left the position at 0, which is returned; the requested 1000 is clamped to 91.
    EXPECT_EQ(m_wnd.SetScrollPos(SB_VERT, 1000), 0) << "the previous position";
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 91);
}

TEST_F(ScrollBarTest, AShownBarTakesItsWidthFromTheClientAreaAndSendsWmSize)
{
    CRect client;
    m_wnd.m_sizes.clear();
    SetBar(0, 999, 100);
    m_wnd.GetClientRect(&client);
    // The vertical bar's width comes off the client width, and WM_SIZE reports the narrower area.
    EXPECT_EQ(client, CRect(0, 0, kSize - SM_CXVSCROLL, kSize));
    ASSERT_FALSE(m_wnd.m_sizes.empty());
    EXPECT_EQ(m_wnd.m_sizes.back(), CSize(kSize - SM_CXVSCROLL, kSize));

    SetBar(0, 999, 100, 0, SB_HORZ);
    m_wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, kSize - SM_CXVSCROLL, kSize - SM_CXVSCROLL));
    // With both bars shown, the client area loses a bar's width on each side, while the vertical
    // bar still runs the full 200 pixels down.
    EXPECT_EQ(Bar()->geometry(), QRect(kSize - SM_CXVSCROLL, 0, SM_CXVSCROLL, kSize)) << "with the corner";

    // An empty range hides both bars, giving back the full client area and sending another
    // WM_SIZE.
    SetBar(0, 0, 0);
    SetBar(0, 0, 0, 0, SB_HORZ);
    m_wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, kSize, kSize));
    EXPECT_EQ(m_wnd.m_sizes.back(), CSize(kSize, kSize));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksPositionsBeyondSixteenBits)
{
    const int nMax = 1'000'000;
    SetBar(0, nMax, 1000);
    m_wnd.m_messages.clear();
    // The thumb sits just below the up arrow; drag it to the middle of the trough.
    const int grab = SM_CXVSCROLL + 4;
    user::Press(m_wnd, OnBar(grab));
    // The move is half the trough, which is kSize less the two arrows, so the track position lands
    // near the middle of 0..1,000,000.
    user::Move(m_wnd, OnBar(grab + (kSize - 2 * SM_CXVSCROLL) / 2));

    SCROLLINFO info;
    m_wnd.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS | SIF_POS);
    EXPECT_GT(info.nTrackPos, 400'000);
    EXPECT_LT(info.nTrackPos, 600'000);
    EXPECT_EQ(info.nPos, 0) << "the bar reports; the window sets the position";
    auto messages = m_wnd.Of(WM_VSCROLL);
    ASSERT_EQ(messages.size(), 1u);
    // The high word carries only the low 16 bits of the track position; the full value is read
    // with SIF_TRACKPOS.
    EXPECT_EQ(messages[0].wParam, MAKEWPARAM(SB_THUMBTRACK, static_cast<unsigned>(info.nTrackPos) & 0xFFFF));

    user::Move(m_wnd, OnBar(kSize + 50));
    m_wnd.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    // Dragging past the bottom stops at max - page + 1 = 1,000,000 - 1000 + 1, which equals nMax -
    // 999.
    EXPECT_EQ(info.nTrackPos, nMax - 999) << "the end of the track is the last page";
    user::Release(m_wnd, OnBar(kSize + 50));
    // The move past the end gives a second SB_THUMBTRACK; releasing adds SB_THUMBPOSITION and then
    // SB_ENDSCROLL.
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    messages = m_wnd.Of(WM_VSCROLL);
    EXPECT_EQ(HIWORD(messages[2].wParam), static_cast<unsigned>(nMax - 999) & 0xFFFF);
    m_wnd.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    // No handler set the position during the drag, so the track position falls back to the
    // unchanged position 0.
    EXPECT_EQ(info.nTrackPos, 0) << "after the drag the track position is the position";
}

TEST_F(ScrollBarTest, ArrowsAndTroughReportLinesAndPages)
{
    SetBar(0, 99, 10, 50);
    struct Case {
        int y;
        UINT code;
    };
    // The points are inside the up arrow, inside the down arrow, and in the trough above and below
    // the thumb, which sits near the middle at position 50.
    const Case cases[] = {{2, SB_LINEUP}, {kSize - 2, SB_LINEDOWN}, {SM_CXVSCROLL + 2, SB_PAGEUP}, {kSize - 20, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        m_wnd.m_messages.clear();
        user::Click(m_wnd, OnBar(c.y));
        EXPECT_EQ(Codes(), (std::vector<UINT>{c.code, SB_ENDSCROLL})) << c.y;
    }
    // Clicks only report codes; nothing here moves the position, so it stays at 50.
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 50);
}

TEST_F(ScrollBarTest, AHeldArrowRepeats)
{
    SetBar(0, 99, 10, 50);
    m_wnd.m_messages.clear();
    user::Press(m_wnd, OnBar(kSize - 2));
    // Without repeating, one press of the arrow would give a single SB_LINEDOWN, so three or more
    // codes show the repeat.
    EXPECT_TRUE(WaitUntil([&] { return Codes().size() >= 3; }));
    user::Release(m_wnd, OnBar(kSize - 2));
    const auto codes = Codes();
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    // Every code except the closing SB_ENDSCROLL must be a line step down.
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end() - 1, [](UINT c) { return c == SB_LINEDOWN; }));
}

TEST_F(ScrollBarTest, ScrollWindowMovesTheChildrenOnlyWhenTheWholeClientAreaScrolls)
{
    CWnd child;
    ASSERT_TRUE(child.Create(&m_wnd, CRect(10, 40, 30, 60), 7));
    m_wnd.ScrollWindow(0, -20);
    CRect rect;
    child.GetWindowRect(&rect);
    m_wnd.ScreenToClient(&rect);
    // Scrolling the whole client area up by 20 moves the child from a top of 40 to a top of 20.
    EXPECT_EQ(rect, CRect(10, 20, 30, 40));
    const CRect part(0, 0, 100, 100);
    m_wnd.ScrollWindow(0, -20, &part);
    child.GetWindowRect(&rect);
    m_wnd.ScreenToClient(&rect);
    // When only a part of the area scrolls, the child stays where the first scroll left it.
    EXPECT_EQ(rect, CRect(10, 20, 30, 40));
}

namespace {

// Paints each row of its client area in a colour of the row's number, scrolled.
class CRowsWnd : public CWnd {
public:
    // Added to each painted row's index to choose its colour, so a scrolled view paints different
    // colours at the same y.
    int m_nTop = 0; // the first row shown
    QRegion m_painted;

    // The red level is row * 10 mod 256, so row 30 gives 300 % 256 = 44.
    static COLORREF RowColor(int row) { return RGB(row * 10 % 256, 0, 0); }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        // Painted areas are accumulated, so the test can see exactly which part was repainted.
        m_painted += QRect(dc.m_ps.rcPaint);
        for (int y = 0; y < 100; ++y)
            dc.FillSolidRect(0, y, 100, 1, RowColor(m_nTop + y));
    }
};

} // namespace

TEST_F(ScrollBarTest, OnAKeptSurfaceScrollingMovesThePixelsAndRepaintsOnlyWhatTheyUncover)
{
    CRowsWnd rows;
    ASSERT_TRUE(rows.Create(&m_wnd, CRect(0, 0, 100, 100), 1, WS_CHILD | WS_VISIBLE));
    rows.KeepSurface();
    rows.UpdateWindow();
    // The first full paint is forgotten, so only the repaint that follows the scroll is counted.
    rows.m_painted = QRegion();
    rows.m_nTop = 10;
    // Scrolling up by 10 shifts the kept pixels, which then show rows 10..99 at y 0..89; only the
    // strip from y 90 to 99 needs painting.
    rows.ScrollWindow(0, -10);
    rows.UpdateWindow();
    EXPECT_EQ(rows.m_painted, QRegion(0, 90, 100, 10)) << "the strip that came into view";
    const QImage shown = rows.GetWidget()->grab().toImage();
    // y 0, 45 and 89 come from shifted pixels and y 95 from the repaint; each must match row 10 +
    // y.
    for (int y : {0, 45, 89, 95})
        EXPECT_EQ(shown.pixelColor(50, y), QColor(GetRValue(CRowsWnd::RowColor(10 + y)), 0, 0)) << y;
}
