// What controls tell their parents: reflected notifications, the colour
// request's order, command ranges, the edit's EN_ codes, scroll and capture
// messages.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "platform/ui/Brush.h"
#include "platform/ui/Edit.h"

namespace {

// The control's id, which the parent's WM_COMMAND and WM_NOTIFY handlers are keyed on.
constexpr UINT kControl = 40;

// A control that answers its own colour request and records what it saw.
class CColouredControl : public CWnd {
public:
    CBrush m_brush;
    std::vector<std::string>* m_log = nullptr;

protected:
    HBRUSH CtlColor(CDC*, UINT nCtlColor) override
    {
        // m_log is dereferenced without a check, so it must be set before any colour request; the
        // fixture's SetUp does this.
        m_log->push_back("control " + std::to_string(nCtlColor));
        return &m_brush;
    }
};

// A parent that lets its control answer first, then may replace the brush.
class CColourParent : public CRecordingWnd {
public:
    CBrush m_override;
    bool m_replace = false;
    std::vector<std::string> m_log;
    HBRUSH m_controlsAnswer = nullptr;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        // Calling the base first lets the control answer its reflected request before the parent
        // logs, giving the order "control N" then "parent N".
        m_controlsAnswer = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        m_log.push_back("parent " + std::to_string(nCtlColor));
        // The control's brush is kept unless m_replace is set, in which case the parent's brush
        // wins; either way the control has already been asked.
        return m_replace ? &m_override : m_controlsAnswer;
    }
};

class CScrollWnd : public CWnd {
public:
    // Each entry is the (scroll code, position) pair split out of one message's wParam.
    std::vector<std::pair<UINT, UINT>> m_vertical, m_horizontal;

protected:
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) override { m_vertical.emplace_back(nSBCode, nPos); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) override { m_horizontal.emplace_back(nSBCode, nPos); }
};

class CCaptureWnd : public CWnd {
public:
    std::vector<CWnd*> m_changes;

protected:
    // Receives the window that took the capture, or nullptr when the capture was released.
    void OnCaptureChanged(CWnd* pWnd) override { m_changes.push_back(pWnd); }
};

class NotificationsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_control.Create(&m_parent, CRect(10, 10, 110, 40), kControl));
        // The control writes into the parent's log, so the order of both answers shows in one
        // list.
        m_control.m_log = &m_parent.m_log;
        m_control.m_brush.CreateSolidBrush(RGB(1, 2, 3));
        m_parent.m_override.CreateSolidBrush(RGB(4, 5, 6));
    }
    CColourParent m_parent;
    CColouredControl m_control;
};

} // namespace

TEST_F(NotificationsTest, AControlSeesItsOwnNotificationsBeforeItsParent)
{
    std::vector<std::string> order;
    bool keep = true;
    m_control.OnReflectedCommand(EN_UPDATE, [&] {
        order.push_back("control");
        // TRUE keeps the command from the parent and FALSE passes it on. The first notify logs
        // only "control"; after keep is cleared, the second adds "control" then "parent".
        return keep ? TRUE : FALSE;
    });
    m_parent.OnCommandCode(kControl, EN_UPDATE, [&] { order.push_back("parent"); });
    m_control.NotifyParent(EN_UPDATE);
    EXPECT_EQ(order, (std::vector<std::string>{"control"})) << "kept from the parent";
    keep = false;
    m_control.NotifyParent(EN_UPDATE);
    EXPECT_EQ(order, (std::vector<std::string>{"control", "control", "parent"}));

    m_control.OnReflectedNotify(7, [](NMHDR* header, LRESULT* result) {
        *result = static_cast<LRESULT>(header->code) * 10;
        return TRUE;
    });
    int parentNotified = 0;
    m_parent.OnNotify(kControl, 7, [&](NMHDR*) { return LRESULT(++parentNotified); });
    EXPECT_EQ(m_control.SendNotifyToParent(7), 70);
    EXPECT_EQ(parentNotified, 0);
    m_parent.OnNotify(kControl, 8, [&](NMHDR*) { return LRESULT(++parentNotified); });
    // Code 8 has no reflected handler, so the parent's handler runs and returns ++parentNotified,
    // which is 1.
    EXPECT_EQ(m_control.SendNotifyToParent(8), 1) << "an unreflected code reaches the parent";
}

TEST_F(NotificationsTest, TheControlAnswersItsColourRequestFirstThenTheParentMayOverride)
{
    EXPECT_EQ(m_control.SendCtlColor(nullptr, CTLCOLOR_STATIC), &m_control.m_brush);
    // CTLCOLOR_STATIC is 6, so both log lines carry 6, the control's first.
    EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"control 6", "parent 6"}));
    ASSERT_EQ(m_parent.Of(WM_CTLCOLORSTATIC).size(), 1u);
    // The parent's recorded WM_CTLCOLORSTATIC carries the requesting control's handle in lParam.
    EXPECT_EQ(m_parent.Of(WM_CTLCOLORSTATIC)[0].lParam, static_cast<LPARAM>(m_control.m_hWnd.load()));

    m_parent.m_replace = true;
    EXPECT_EQ(m_control.SendCtlColor(nullptr, CTLCOLOR_EDIT), &m_parent.m_override);
    // Even when the parent replaces the brush, the control was asked first and answered with its
    // own brush.
    EXPECT_EQ(m_parent.m_controlsAnswer, &m_control.m_brush);

    CWnd plain;
    ASSERT_TRUE(plain.Create(&m_parent, CRect(10, 50, 60, 70), 41));
    m_parent.m_replace = false;
    // A plain CWnd has no CtlColor override and the parent is not replacing, so the request yields
    // nullptr.
    EXPECT_EQ(plain.SendCtlColor(nullptr, CTLCOLOR_BTN), nullptr) << "nobody answers: the control's own colours";
}

TEST_F(NotificationsTest, ACommandRangeTakesTheIdsWithoutAHandlerOfTheirOwn)
{
    std::vector<UINT> ranged;
    int own = 0;
    m_parent.OnCommandRange(6600, 6700, [&](UINT id) { ranged.push_back(id); });
    m_parent.OnCommand(6650, [&] { ++own; });
    // Ids 6599 and 6701 lie outside the range; 6650 has its own handler; the inclusive ends 6600
    // and 6700 go to the range handler.
    for (UINT id : {6599u, 6600u, 6650u, 6700u, 6701u})
        m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // This command carries a non-zero notification code, and the range handler does not take it,
    // as ranged stays {6600, 6700}.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(6601, EN_CHANGE), 0);
    EXPECT_EQ(ranged, (std::vector<UINT>{6600, 6700}));
    EXPECT_EQ(own, 1);
}

TEST_F(NotificationsTest, AnEditReportsFocusAndEveryTextChange)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(&m_parent, CRect(10, 50, 110, 70), 42, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "1"));
    Activate(m_parent);
    user::Click(edit, {5, 5});
    user::Type(edit, "2");
    edit.SetWindowText("3");
    CWnd other;
    ASSERT_TRUE(other.Create(&m_parent, CRect(150, 50, 200, 70), 43));
    other.SetFocus();
    // Clicking gives EN_SETFOCUS; the typed character and SetWindowText each give EN_UPDATE then
    // EN_CHANGE; focusing another child gives EN_KILLFOCUS. The list starts at EN_SETFOCUS, so the
    // initial text given to Create raises no codes.
    EXPECT_EQ(m_parent.CommandCodes(), (std::vector<UINT>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_EQ(edit.GetWindowText(), "3");
}

TEST_F(NotificationsTest, ScrollMessagesCarryTheirCodeAndPosition)
{
    CScrollWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_parent, CRect(10, 50, 110, 70), 44));
    // MAKEWPARAM puts the code in the low word and the position in the high word; OnVScroll
    // receives them split apart.
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(wnd.m_vertical, (std::vector<std::pair<UINT, UINT>>{{SB_THUMBTRACK, 300}}));
    EXPECT_EQ(wnd.m_horizontal, (std::vector<std::pair<UINT, UINT>>{{SB_LINERIGHT, 0}}));
}

TEST_F(NotificationsTest, TheWindowLosingTheCaptureLearnsWhoTookIt)
{
    CCaptureWnd first, second;
    ASSERT_TRUE(first.Create(&m_parent, CRect(10, 50, 60, 70), 45));
    ASSERT_TRUE(second.Create(&m_parent, CRect(70, 50, 120, 70), 46));
    first.SetCapture();
    // Setting the capture again on the window that already holds it records no change for that
    // window, as first.m_changes holds only &second.
    first.SetCapture();
    second.SetCapture();
    CWnd::ReleaseCapture();
    EXPECT_EQ(first.m_changes, (std::vector<CWnd*>{&second}));
    // ReleaseCapture tells the last holder that nobody took the capture, so second receives
    // nullptr.
    EXPECT_EQ(second.m_changes, (std::vector<CWnd*>{nullptr}));
}
