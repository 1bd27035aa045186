/*
 * Sends mouse and focus input to two child windows inside a visible popup and checks where each
 * message lands. Child a sits at the left and child b 100 pixels to its right. CInputWnd logs
 * every mouse message with its point in its own client coordinates. It takes capture on press
 * unless told not to, releases capture on button up, and remembers the windows named in focus
 * changes. With capture, the mouse stays with the pressing window. Without it, the mouse goes to
 * the window under the pointer.
 */
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace {

struct Input {
    UINT message;
    CPoint point;
};

class CInputWnd : public CWnd {
public:
    std::vector<Input> m_input;
    int m_leaves = 0;
    // When false, pressing takes no capture, so later mouse input goes to the window under the
    // pointer.
    bool m_captureOnPress = true;
    CWnd* m_oldFocus = nullptr;
    CWnd* m_newFocus = nullptr;

protected:
    void OnLButtonDown(UINT, CPoint point) override
    {
        m_input.push_back({WM_LBUTTONDOWN, point});
        if (m_captureOnPress)
            SetCapture();
    }
    void OnMouseMove(UINT, CPoint point) override { m_input.push_back({WM_MOUSEMOVE, point}); }
    void OnLButtonUp(UINT, CPoint point) override
    {
        m_input.push_back({WM_LBUTTONUP, point});
        ReleaseCapture();
    }
    void OnMouseLeave() override { ++m_leaves; }
    void OnSetFocus(CWnd* pOldWnd) override { m_oldFocus = pOldWnd; }
    void OnKillFocus(CWnd* pNewWnd) override { m_newFocus = pNewWnd; }
};

class InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Because b starts at x 100, the point (120, 10) in a's coordinates falls inside b at (20,
        // 10).
        ASSERT_TRUE(m_top.Create(nullptr, CRect(100, 100, 300, 200), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_a.Create(&m_top, CRect(0, 0, 50, 50), 1));
        ASSERT_TRUE(m_b.Create(&m_top, CRect(100, 0, 150, 50), 2));
        Activate(m_top);
    }
    CWnd m_top;
    CInputWnd m_a;
    CInputWnd m_b;
};

} // namespace

TEST_F(InputTest, TheCaptureWindowGetsTheMouseOutsideItself)
{
    Press(m_a, {10, 10});
    // Under capture, a keeps receiving points in its own coordinates, even past its right edge.
    Move(m_a, {120, 10});
    Release(m_a, {120, 10});
    ASSERT_EQ(m_a.m_input.size(), 3u);
    EXPECT_EQ(m_a.m_input[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(m_a.m_input[1].point, CPoint(120, 10));
    EXPECT_EQ(m_a.m_input[2].message, WM_LBUTTONUP);
    EXPECT_TRUE(m_b.m_input.empty());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(InputTest, ReleasedDuringAPressTheMouseGoesToTheWindowUnderIt)
{
    m_a.m_captureOnPress = false;
    Press(m_a, {10, 10});
    Move(m_a, {120, 10}); // Qt still delivers to the pressed widget
    Release(m_a, {125, 12});
    ASSERT_EQ(m_a.m_input.size(), 1u);
    ASSERT_EQ(m_b.m_input.size(), 2u);
    EXPECT_EQ(m_b.m_input[0].message, WM_MOUSEMOVE);
    // The move to (120, 10) in a's coordinates reaches b shifted by b's left edge of 100.
    EXPECT_EQ(m_b.m_input[0].point, CPoint(20, 10));
    EXPECT_EQ(m_b.m_input[1].message, WM_LBUTTONUP);
    EXPECT_EQ(m_b.m_input[1].point, CPoint(25, 12));
}

TEST_F(InputTest, LeaveIsReportedOncePerTracking)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_a.GetWidget(), &leave);
    EXPECT_EQ(m_a.m_leaves, 0) << "not tracked";
    // Tracking arms a single leave report. The first Leave uses it up, so the second is not
    // reported.
    m_a.TrackMouseEvent(TME_LEAVE);
    QApplication::sendEvent(m_a.GetWidget(), &leave);
    QApplication::sendEvent(m_a.GetWidget(), &leave);
    EXPECT_EQ(m_a.m_leaves, 1);
}

TEST_F(InputTest, FocusChangesNameTheOtherWindow)
{
    m_a.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &m_a);
    // SetFocus returns the window that held the focus before.
    EXPECT_EQ(m_b.SetFocus(), &m_a);
    EXPECT_EQ(CWnd::GetFocus(), &m_b);
    EXPECT_EQ(m_a.m_newFocus, &m_b);
    EXPECT_EQ(m_b.m_oldFocus, &m_a);
}
