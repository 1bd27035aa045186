/*
 * Checks that CGradientProgressCtrl paints its done part as per-column colour bands over a
 * 255-pixel bar, fills the rest with the background, and draws a centred percentage when asked.
 * Marks lists each pixel that differs from the expected text-free bar. TextMarks gives where the
 * text alone lands on white, so a painted percentage must differ from the plain bar exactly there.
 * CWatchedBar counts PBM_SETPOS messages reaching the window for the cross-thread test.
 */
#include "support/MemoryPicture.h"
#include "support/UiTestHelpers.h"

#include "controls/GradientProgressCtrl.h"
#include "platform/ui/SysColors.h"

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 255;
constexpr int kHeight = 20;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Band i of a bar 255 pixels wide: one pixel, red 255 - i, blue i.
COLORREF Band(int x)
{
    // Column 0 is pure red and column 254 is RGB(1, 0, 254), one step per pixel.
    return RGB(255 - x, 0, x);
}

class CWatchedBar : public CGradientProgressCtrl {
public:
    std::atomic<int> m_posted{0};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counting in WindowProc sees only the messages that reach the window, not the SetPos
        // calls.
        if (message == PBM_SETPOS)
            ++m_posted;
        return CGradientProgressCtrl::WindowProc(message, wParam, lParam);
    }
};

class GradientProgressTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 160), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_bar.Create(&m_parent, CRect(10, 10, 10 + kWidth, 10 + kHeight), 1414, WS_CHILD | WS_VISIBLE));
        Activate(m_parent);
    }
    QImage Shot()
    {
        Pump();
        return m_bar.GetWidget()->grab().toImage();
    }
    // The pixels that differ from the bar without text (bands to `extent`, then background).
    static std::vector<QPoint> Marks(const QImage& image, const std::function<COLORREF(int)>& plain)
    {
        std::vector<QPoint> marks;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (RefFromQColor(image.pixelColor(x, y)) != plain(x))
                    marks.emplace_back(x, y);
        return marks;
    }
    // Where the text lands when drawn centred over the whole bar.
    static std::vector<QPoint> TextMarks(const std::string& text)
    {
        MemoryPicture picture(kWidth, kHeight, kWhite);
        CRect rc(0, 0, kWidth, kHeight);
        picture.dc.SetBkMode(TRANSPARENT);
        picture.dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return Marks(picture.Image(), [](int) { return kWhite; });
    }
    CWnd m_parent;
    CWatchedBar m_bar;
};

TEST_F(GradientProgressTest, PaintsBandsUpToThePositionAndThePercentage)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* what;
        std::function<void(CGradientProgressCtrl&)> act;
        int pos;
        int lastBand; // -1: background only
        const char* text; // null: no text
    };
    // The cases share one bar and run in order. Half of 255 is 127.5, and the bands end at column
    // 127. 150 is held at 100, and SetRange puts the position back to 0. 50 of 200 gives 25.00 %
    // with bands to column 63, while 200 of 200 prints "100 %". -20 is kept as the position but
    // paints nothing.
    const Case cases[] = {
        {"nothing done", [](auto& b) { b.SetPos(0); }, 0, -1, nullptr},
        {"half on 255 px", [](auto& b) { b.SetPos(50); }, 50, 127, nullptr},
        {"past the end", [](auto& b) { b.SetPos(150); }, 100, 254, nullptr},
        {"a new range restarts", [](auto& b) { b.SetRange(0, 200); }, 0, -1, nullptr},
        {"quarter with text", [](auto& b) { b.SetShowPercent(1); b.SetPos(50); }, 50, 63, "25.00 %"},
        {"whole with text", [](auto& b) { b.SetPos(200); }, 200, 254, "100 %"},
        {"nothing done, no text", [](auto& b) { b.SetPos(0); }, 0, -1, nullptr},
        {"below the lower end", [](auto& b) { b.SetPos(-20); }, -20, -1, nullptr},
    };
    for (const Case& c : cases) {
        c.act(m_bar);
        EXPECT_EQ(m_bar.GetPos(), c.pos) << c.what;
        const QImage shot = Shot();
        const auto plain = [&](int x) { return x <= c.lastBand ? Band(x) : face; };
        const std::vector<QPoint> marks = Marks(shot, plain);
        if (c.text)
            EXPECT_EQ(marks, TextMarks(c.text)) << c.what;
        else
            EXPECT_TRUE(marks.empty()) << c.what << ": first odd pixel at x " << marks.front().x();
    }
    // The range set in the fourth case still holds after the later cases.
    EXPECT_EQ(m_bar.GetUpper(), 200);
}

TEST_F(GradientProgressTest, TheBackgroundColourFillsWhatIsNotDone)
{
    const COLORREF ground = RGB(227, 228, 238);
    m_bar.SetBkColor(ground);
    m_bar.SetPos(50);
    const QImage shot = Shot();
    EXPECT_EQ(RefFromQColor(shot.pixelColor(127, 5)), Band(127));
    EXPECT_EQ(RefFromQColor(shot.pixelColor(128, 5)), ground);
    EXPECT_EQ(RefFromQColor(shot.pixelColor(kWidth - 1, kHeight - 1)), ground);
}

// The device I/O thread moves the bar while the user-interface thread paints:
// the position is stored at once, the window hears of it by a posted
// message, and the last paint shows the last position.
TEST_F(GradientProgressTest, SetPosFromAnotherThreadWhilePainting)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int round = 0; round < 20; ++round)
            for (int pos = 1; pos <= 100; ++pos)
                m_bar.SetPos(pos);
        m_bar.SetPos(50);
        EXPECT_EQ(m_bar.GetPos(), 50) << "readable at once by the thread that set it";
        done = true;
    });
    // repaint paints at once on this thread, so painting overlaps the worker's calls.
    while (!done)
        m_bar.GetWidget()->repaint();
    worker.join();
    // The worker makes 20 × 100 calls and one more, so the count reaches 2001 once all are
    // delivered.
    ASSERT_TRUE(WaitUntil([&] { return m_bar.m_posted == 2001; }));
    const QImage shot = Shot();
    // The final 50 of 100 paints through column 127, as in the half case.
    EXPECT_EQ(RefFromQColor(shot.pixelColor(127, 5)), Band(127));
    EXPECT_EQ(RefFromQColor(shot.pixelColor(128, 5)), GetSysColor(COLOR_BTNFACE));
}

} // namespace
