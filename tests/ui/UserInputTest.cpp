// Input as a user gives it (spontaneous events through the top-level window):
// click focus, double clicks, the wheel, hover, the cursor, and the capture
// that a modal window or a popup menu cancels.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Edit.h"

#include <gtest/gtest-spi.h>

#include <string>

namespace {

// Template id of the dialog that the modal tests below open.
constexpr UINT kMessageBoxTemplate = 115;

using Log = std::vector<std::string>;

// A window that logs its mouse input and leaves it to the default handling.
class CLogWnd : public CRecordingWnd {
public:
    CLogWnd(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool m_takeWheel = false;
    bool m_takeCursor = false;
    int m_hovers = 0;
    CPoint m_hoverPoint;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logs the hit-test code from the low word of lParam and the triggering mouse message from
        // the high word, then passes the message on to the default handling.
        if (message == WM_SETCURSOR)
            m_log.push_back(m_name + " setcursor " + std::to_string(LOWORD(static_cast<std::uintptr_t>(lParam))) +
                            " " + std::to_string(HIWORD(static_cast<std::uintptr_t>(lParam))));
        return CRecordingWnd::WindowProc(message, wParam, lParam);
    }

protected:
    void OnMouseMove(UINT, CPoint) override { m_log.push_back(m_name + " move"); }
    void OnLButtonDown(UINT, CPoint) override { m_log.push_back(m_name + " down"); }
    // Returning TRUE keeps the wheel in this window. The default handling passes it to the parent,
    // which gives the bubbling the wheel tests check.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override
    {
        m_log.push_back(m_name + " wheel " + std::to_string(zDelta));
        return m_takeWheel ? TRUE : CWnd::OnMouseWheel(nFlags, zDelta, pt);
    }
    void OnMouseHover(UINT, CPoint point) override
    {
        ++m_hovers;
        m_hoverPoint = point;
    }
    // Setting the cursor and returning TRUE ends the WM_SETCURSOR walk up the parents.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override
    {
        if (m_takeCursor) {
            SetCursor(LoadStandardCursor(IDC_HAND));
            return TRUE;
        }
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }

private:
    Log& m_log;
    std::string m_name;
};

// An edit that notes whether it had the focus when its button-down handler ran.
class CFocusEdit : public CEdit {
public:
    std::vector<bool> m_focusedAtPress;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override
    {
        // Recorded before the base handler runs, so it shows the focus as it was when the press
        // arrived.
        m_focusedAtPress.push_back(GetFocus() == this);
        CEdit::OnLButtonDown(nFlags, point);
    }
};

class UserInputTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_top.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_child.Create(&m_top, CRect(10, 10, 110, 110), 1));
        ASSERT_TRUE(m_grandchild.Create(&m_child, CRect(10, 10, 60, 60), 2));
        Activate(m_top);
    }

    // Declared before the windows, so the log is built before and destroyed after the CLogWnd
    // objects that keep a reference to it.
    Log m_log;
    CLogWnd m_top{m_log, "top"};
    CLogWnd m_child{m_log, "child"};
    CLogWnd m_grandchild{m_log, "grandchild"};
};

} // namespace

TEST_F(UserInputTest, AClickGivesTheFocusAfterTheButtonDownHandler)
{
    CFocusEdit edit;
    ASSERT_TRUE(edit.Create(&m_top, CRect(150, 10, 250, 30), 3, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    // The first click finds the edit unfocused and focuses it after the handler has run; the
    // second click finds it already focused.
    user::Click(edit, {5, 5});
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    user::Click(edit, {8, 5});
    EXPECT_EQ(edit.m_focusedAtPress, (std::vector<bool>{false, true}));
    // (80, 80) lies in m_child outside the grandchild, which ends at 60.
    user::Click(m_child, {80, 80});
    EXPECT_EQ(CWnd::GetFocus(), &edit) << "a plain window takes no focus by a click";
}

TEST_F(UserInputTest, AnOwnerDrawnButtonAnswersADoubleClickOnce)
{
    struct Case {
        DWORD style;
        std::vector<UINT> codes;
    };
    // A plain push button gets no BN_DOUBLECLICKED, so the second click of the double click is
    // reported as another BN_CLICKED.
    const Case cases[] = {
        {BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED}},
        {BS_PUSHBUTTON | BS_NOTIFY, {BN_CLICKED, BN_DOUBLECLICKED}},
        {BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
    };
    for (const Case& c : cases) {
        m_top.m_messages.clear();
        // The button lives for one iteration only, so each case creates id 7 anew on the same
        // parent.
        CButton button;
        ASSERT_TRUE(button.Create(&m_top, CRect(150, 10, 250, 40), 7, WS_CHILD | WS_VISIBLE | c.style));
        user::DoubleClick(button, {10, 10});
        EXPECT_EQ(m_top.CommandCodes(), c.codes) << "style " << c.style;
    }
}

TEST_F(UserInputTest, AWheelThatAWindowLeavesGoesUpItsParentsOnce)
{
    // The grandchild and the child leave the wheel to the default handling, which passes it up one
    // parent at a time, so each window logs it once.
    user::Wheel(m_grandchild, 120, {5, 5});
    EXPECT_EQ(m_log, (Log{"grandchild wheel 120", "child wheel 120", "top wheel 120"}));

    m_log.clear();
    m_child.m_takeWheel = true;
    user::Wheel(m_grandchild, -120, {5, 5});
    EXPECT_EQ(m_log, (Log{"grandchild wheel -120", "child wheel -120"}));
}

TEST_F(UserInputTest, UnderACaptureTheWheelGoesToTheCaptureWindowAndItsParentsOnce)
{
    CLogWnd other(m_log, "other");
    ASSERT_TRUE(other.Create(&m_top, CRect(150, 10, 250, 110), 3));
    // While the grandchild holds the capture, a wheel over another window is routed to the
    // grandchild and bubbles up from there.
    m_grandchild.SetCapture();
    user::Wheel(other, 120, {5, 5});
    EXPECT_EQ(m_log, (Log{"grandchild wheel 120", "child wheel 120", "top wheel 120"}));
}

TEST_F(UserInputTest, HoverComesFromTheLastMouseMessage)
{
    user::Move(m_child, {70, 80});
    // Hover is requested after the move, with a 20 ms hover time. The reported point is that of
    // the last move, in the child's client coordinates.
    m_child.TrackMouseEvent(TME_HOVER, 20);
    ASSERT_TRUE(WaitUntil([&] { return m_child.m_hovers == 1; }, 2000));
    EXPECT_EQ(m_child.m_hoverPoint, CPoint(70, 80));
}

TEST_F(UserInputTest, EveryMoveAsksTheWindowUnderThePointerAndItsParentsForTheCursor)
{
    user::Move(m_grandchild, {5, 5});
    user::Move(m_grandchild, {6, 6});
    // Each move sends WM_SETCURSOR, with hit-test 1 and WM_MOUSEMOVE, to the window under the
    // pointer, then to its parent and to the top, and only then delivers the move itself.
    const std::string setCursor = " setcursor 1 " + std::to_string(WM_MOUSEMOVE);
    const Log once{"grandchild" + setCursor, "child" + setCursor, "top" + setCursor, "grandchild move"};
    Log twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_log, twice);
    EXPECT_EQ(m_child.Of(WM_SETCURSOR)[0].wParam, m_grandchild.m_hWnd) << "wParam names the window under the pointer";
    EXPECT_EQ(m_grandchild.GetWidget()->cursor().shape(), Qt::ArrowCursor);

    m_log.clear();
    // A press also asks for the cursor first, this time naming WM_LBUTTONDOWN. The release ends
    // the press.
    user::Press(m_grandchild, {6, 6});
    EXPECT_EQ(m_log.front(), "grandchild setcursor 1 " + std::to_string(WM_LBUTTONDOWN));
    user::Release(m_grandchild, {6, 6});
}

TEST_F(UserInputTest, AParentThatSetsTheCursorStopsTheAskingAndNothingIsAskedUnderACapture)
{
    m_child.m_takeCursor = true;
    // The child answers, so the top is never asked and the grandchild shows the hand cursor.
    user::Move(m_grandchild, {5, 5});
    EXPECT_EQ(m_top.Of(WM_SETCURSOR).size(), 0u);
    EXPECT_EQ(m_grandchild.GetWidget()->cursor().shape(), Qt::PointingHandCursor);

    m_log.clear();
    m_grandchild.SetCapture();
    user::Move(m_grandchild, {7, 7});
    EXPECT_EQ(m_log, (Log{"grandchild move"}));
}

TEST_F(UserInputTest, AModalDialogOrAPopupMenuCancelsAButtonsPress)
{
    CButton button;
    ASSERT_TRUE(button.Create(&m_top, CRect(150, 10, 250, 40), 7, WS_CHILD | WS_VISIBLE));
    CRecordingWnd* parent = &m_top;
    // Each opener shows something modal while the button holds the press: a dialog that its
    // responder ends with IDOK, or a popup menu whose responder chooses nothing.
    const std::function<void()> openers[] = {
        [] {
            CDialog dialog(kMessageBoxTemplate);
            CDialog::SetModalResponder([](CDialog& d) { d.EndDialog(IDOK); });
            dialog.DoModal();
        },
        [&] {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, 40, "Item");
            CMenu::SetTrackResponder([](const CMenu&, CPoint) { return 0u; });
            menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, parent);
        },
    };
    for (const auto& open : openers) {
        m_top.m_messages.clear();
        user::Press(button, {10, 10});
        ASSERT_EQ(CWnd::GetCapture(), &button);
        open();
        // Opening either one drops both the capture and the pushed state, so the later release
        // sends no WM_COMMAND.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_FALSE(button.IsPushed());
        user::Release(button, {10, 10});
        EXPECT_TRUE(m_top.Of(WM_COMMAND).empty()) << "the cancelled press clicks nothing";
    }
}

TEST_F(UserInputTest, TheCursorPositionIsThatOfTheLastMouseInput)
{
    user::Move(m_child, {30, 40});
    CPoint expected(30, 40);
    // The expected position is the client point mapped to screen coordinates.
    m_child.ClientToScreen(&expected);
    EXPECT_EQ(GetCursorPos(), expected);
    // SetCursorPos sets the reported position directly, with no mouse input.
    ASSERT_TRUE(SetCursorPos(5, 6));
    CPoint point;
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point, CPoint(5, 6));
}

TEST_F(UserInputTest, TheWatchdogFailsATestWhoseResponderLeavesADialogOpen)
{
    // The responder does nothing, so the dialog stays open. The watchdog, with its limit lowered
    // to 200, records a non-fatal failure, and DoModal returns IDCANCEL.
    ModalWatchdog().SetLimit(200);
    CDialog::SetModalResponder([](CDialog&) {});
    CDialog dialog(kMessageBoxTemplate);
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "its responder never ended it");
    EXPECT_EQ(result, IDCANCEL);
}
