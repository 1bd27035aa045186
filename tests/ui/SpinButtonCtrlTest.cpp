/*
 * Exercises a spin button whose buddy is an edit: arrow keys typed into the buddy, the
 * UDN_DELTAPOS question to the parent, wrapping and clamping at the range ends, the
 * UDS_SETBUDDYINT text exchange, mouse auto-repeat, and the lifetime of the buddy hook. Make
 * builds the parent, the edit and the spin. The parent's notify handler records each proposed
 * position and delta, multiplies the delta by m_scale and returns m_veto, so each test steers a
 * step through those two fields.
 */
#include "platform/ui/Edit.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

constexpr UINT kEditId = 2813;
constexpr UINT kSpinId = 2814;

// Records every key code that reaches the edit's own key handler, which shows which keys the spin
// takes away from it.
class CKeyedEdit : public CEdit {
public:
    std::vector<UINT> m_keys;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        m_keys.push_back(nChar);
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
};

class CDialogLike : public CRecordingWnd {
public:
    UINT m_eatKey = 0;

    // Returning TRUE for m_eatKey stops that key in the pre-translate chain, before the spin's
    // arrow-key handling can see it.
    BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == m_eatKey; }
};

class SpinButtonCtrlTest : public UiTest {
protected:
    void Make(DWORD spinStyle, bool visible = false)
    {
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 300, 200), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_edit.Create(&m_parent, CRect(10, 10, 60, 30), kEditId, WS_CHILD | WS_VISIBLE));
        m_edit.SetWindowText("-3 dB");
        ASSERT_TRUE(m_spin.Create(&m_parent, CRect(60, 10, 74, 30), kSpinId,
                                  WS_CHILD | (visible ? WS_VISIBLE : 0) | spinStyle));
        m_spin.SetRange32(0, 600);
        // A nonzero return vetoes the step. The delta is scaled only after it is recorded, so
        // m_asked holds the spin's own proposal.
        m_parent.OnNotify(kSpinId, UDN_DELTAPOS, [this](NMHDR* header) {
            auto* change = reinterpret_cast<NMUPDOWN*>(header);
            m_asked.push_back({change->iPos, change->iDelta});
            change->iDelta *= m_scale;
            return m_veto;
        });
        Activate(m_parent);
        m_edit.SetFocus();
    }

    struct Asked {
        int pos;
        int delta;
        bool operator==(const Asked&) const = default;
    };

    CDialogLike m_parent;
    CKeyedEdit m_edit;
    CSpinButtonCtrl m_spin;
    std::vector<Asked> m_asked;
    LRESULT m_veto = 0;
    int m_scale = 1;
};

} // namespace

TEST_F(SpinButtonCtrlTest, ArrowKeysInTheBuddyStepAHiddenSpinAndNeverReachTheBuddy)
{
    Make(UDS_ARROWKEYS);
    m_spin.SetBuddy(&m_edit);
    m_spin.SetPos32(10);
    user::Key(m_edit, Qt::Key_Up);
    user::Key(m_edit, Qt::Key_Up);
    user::Key(m_edit, Qt::Key_Down);
    // The parent is asked with the position before each step, so the position goes 10, 11, 12,
    // then back to 11.
    EXPECT_EQ(m_asked, (std::vector<Asked>{{10, 1}, {11, 1}, {12, -1}}));
    EXPECT_EQ(m_spin.GetPos32(), 11);
    EXPECT_EQ(m_edit.GetWindowText(), "-3 dB") << "the buddy's text is its own";
    // Left is not a spin key and passes through to the edit, which never received Up or Down.
    user::Key(m_edit, Qt::Key_Left);
    EXPECT_EQ(m_edit.m_keys, std::vector<UINT>{VK_LEFT});

    m_parent.m_eatKey = VK_UP; // the pre-translate chain comes first
    user::Key(m_edit, Qt::Key_Up);
    EXPECT_EQ(m_asked.size(), 3u);
}

TEST_F(SpinButtonCtrlTest, TheParentIsAskedAtTheLimitsAndMayVetoOrChangeTheStep)
{
    Make(UDS_ARROWKEYS);
    m_spin.SetBuddy(&m_edit);
    struct Case {
        DWORD style;
        int from;
        Qt::Key key;
        LRESULT veto;
        int scale;
        int pos;
    };
    // Traced: at 600, Up stays at 600 without UDS_WRAP and goes to 0 with it. A veto at 300 keeps
    // 300. Scale 5 turns Down at 300 into 295, and Up at 598 into 603, which is clamped to 600.
    // The parent is asked even when no move follows.
    const Case cases[] = {
        {0, 600, Qt::Key_Up, 0, 1, 600},      {0, 0, Qt::Key_Down, 0, 1, 0},         {UDS_WRAP, 600, Qt::Key_Up, 0, 1, 0},
        {UDS_WRAP, 0, Qt::Key_Down, 0, 1, 600}, {0, 300, Qt::Key_Up, 1, 1, 300},     {0, 300, Qt::Key_Down, 0, 5, 295},
        {0, 598, Qt::Key_Up, 0, 5, 600},
    };
    for (const Case& c : cases) {
        // Clears UDS_WRAP, then sets only the case's style, so no case inherits wrapping from the
        // case before.
        m_spin.ModifyStyle(UDS_WRAP, c.style);
        m_spin.SetPos32(c.from);
        m_veto = c.veto;
        m_scale = c.scale;
        m_asked.clear();
        user::Key(m_edit, c.key);
        const int delta = c.key == Qt::Key_Up ? 1 : -1;
        EXPECT_EQ(m_asked, (std::vector<Asked>{{c.from, delta}})) << c.from << " " << c.key;
        EXPECT_EQ(m_spin.GetPos32(), c.pos) << c.from << " " << c.key << " wrap " << c.style;
    }
}

TEST_F(SpinButtonCtrlTest, UpCountsDownInTheDefaultRange)
{
    Make(UDS_ARROWKEYS);
    // With the minimum above the maximum, Up proposes -1, so 50 becomes 49.
    m_spin.SetRange32(100, 0);
    m_spin.SetBuddy(&m_edit);
    m_spin.SetPos32(50);
    user::Key(m_edit, Qt::Key_Up);
    EXPECT_EQ(m_asked, (std::vector<Asked>{{50, -1}}));
    EXPECT_EQ(m_spin.GetPos32(), 49);
}

TEST_F(SpinButtonCtrlTest, WithSetBuddyIntTheTextIsReadBeforeAndWrittenAfterAStep)
{
    Make(UDS_ARROWKEYS | UDS_SETBUDDYINT);
    m_spin.SetRange32(0, 5000);
    m_spin.SetBuddy(&m_edit);
    // Setting the buddy writes the current position, 0, into it.
    EXPECT_EQ(m_edit.GetWindowText(), "0");
    m_edit.SetWindowText("250");
    user::Key(m_edit, Qt::Key_Up);
    // The text 250 is read before the step, so the proposal starts from 250 and not from the
    // stored 0.
    EXPECT_EQ(m_asked, (std::vector<Asked>{{250, 1}}));
    EXPECT_EQ(m_edit.GetWindowText(), "251");
    m_spin.SetPos32(1234);
    // The written number carries a thousands separator, since UDS_NOTHOUSANDS is not set.
    EXPECT_EQ(m_edit.GetWindowText(), "1,234");
    m_edit.SetWindowText("x");
    BOOL error = FALSE;
    // Text that does not parse leaves the last position, 1234, and sets the error flag.
    EXPECT_EQ(m_spin.GetPos32(&error), 1234);
    EXPECT_TRUE(error);
}

TEST_F(SpinButtonCtrlTest, AHeldArrowStepsAtOnceThenRepeatsAfterHalfASecond)
{
    // The spin must be visible to take a press. It is 14 by 20 pixels, so (7, 3) lies in the upper
    // half, the up arrow, and (7, 17) lies in the lower half, the down arrow.
    Make(0, true);
    m_spin.SetPos32(100);
    QElapsedTimer held;
    held.start();
    user::Press(m_spin, {7, 3});
    EXPECT_EQ(m_asked.size(), 1u);
    ASSERT_TRUE(WaitUntil([&] { return m_asked.size() >= 3; }));
    // The third step must come no sooner than the 500 ms first delay plus one 100 ms repeat.
    EXPECT_GE(held.elapsed(), 500 + 100);
    user::Release(m_spin, {7, 3});
    const std::size_t steps = m_asked.size();
    QElapsedTimer after;
    after.start();
    RunEventsFor(250);
    EXPECT_EQ(m_asked.size(), steps) << "no step after the release";
    // No step was vetoed, so the position rose by exactly the number of steps.
    EXPECT_EQ(m_spin.GetPos32(), 100 + static_cast<int>(steps));
    for (const Asked& a : m_asked)
        EXPECT_EQ(a.delta, 1) << "no acceleration";

    m_asked.clear();
    user::Press(m_spin, {7, 17});
    user::Release(m_spin, {7, 17});
    // A quick press and release on the down arrow makes exactly one step and leaves no capture
    // behind.
    EXPECT_EQ(m_asked, (std::vector<Asked>{{100 + static_cast<int>(steps), -1}}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SpinButtonCtrlTest, ABuddyOutlivesItsSpinAndAutoBuddyTakesTheWindowBefore)
{
    Make(UDS_ARROWKEYS);
    {
        CSpinButtonCtrl spin;
        ASSERT_TRUE(spin.Create(&m_parent, CRect(60, 40, 74, 60), 99, WS_CHILD | UDS_ARROWKEYS | UDS_AUTOBUDDY));
        // UDS_AUTOBUDDY takes the window created just before this spin, m_spin, as its buddy.
        EXPECT_EQ(spin.GetBuddy(), &m_spin);
        // This hooks m_edit's arrow keys. Once this spin is destroyed at the end of the block, Up
        // reaches the edit again.
        spin.SetBuddy(&m_edit);
    }
    user::Key(m_edit, Qt::Key_Up); // the hook went with the spin
    EXPECT_EQ(m_edit.m_keys, std::vector<UINT>{VK_UP});
}
