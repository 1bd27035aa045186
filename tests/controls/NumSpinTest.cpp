/*
 * Checks how a spin control buddied to a numeric edit field steps, clamps and reports its changes.
 * Bind sets the field's display mode, the spin range and the position, then focuses the field and
 * clears the page's recorded messages. After that, keys typed or pressed and mouse presses on the
 * arrows go through the buddy pair. The page's WM_COMMAND log, counted by SpinCommands, shows how
 * often the spin told its parent of a step. Message boxes are captured by a responder instead of
 * being shown, so a test can assert on them.
 */
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "app/AppState.h"

#include <gtest/gtest.h>

namespace {

// The spin's commands are picked out of the page's WM_COMMAND log by this id in the low word of
// wParam.
constexpr UINT kFieldId = 1301;
constexpr UINT kSpinId = 1302;

class NumSpinTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_page.Create(nullptr, CRect(50, 50, 350, 150), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_field.Create(&m_page, CRect(10, 10, 110, 30), kFieldId, WS_CHILD | WS_VISIBLE));
        // The spin is created without WS_VISIBLE, so only the held-arrow test shows it; arrow keys
        // in the field still step it through UDS_ARROWKEYS.
        ASSERT_TRUE(m_spin.Create(&m_page, CRect(110, 10, 126, 30), kSpinId, WS_CHILD | UDS_ARROWKEYS));
        m_spin.SetBuddy(&m_field);
        // Each message box request is recorded and answered with IDOK at once, so a box never
        // blocks the test and can be counted afterwards.
        SetMessageBoxResponder([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r);
            return IDOK;
        });
        Activate(m_page);
    }
    // The field's mode before (mode first) or after the spin's range.
    void Bind(int mode, bool modeFirst, int min, int max, int pos)
    {
        // When the mode comes after the range, the range is applied while the field is in
        // kNumEditMs mode, and the step then follows that order: the same range steps 1000 to 1001
        // in kNumEditInt, not along the Hz grid.
        m_field.SetDisplayMode(modeFirst ? mode : kNumEditMs, ""); // a fresh field's mode is 0
        m_spin.SetRange(min, max);
        if (!modeFirst)
            m_field.SetDisplayMode(mode, "");
        m_spin.SetPos(pos);
        m_field.SetFocus();
        Pump();
        // Clearing here means SpinCommands counts only what the test does after binding, not the
        // focus and position changes above.
        m_page.m_messages.clear();
    }
    int SpinCommands()
    {
        // Pending messages are delivered first, so commands posted by the last key or tick are in
        // the log before counting.
        Pump();
        int n = 0;
        for (const UiMessage& m : m_page.Of(WM_COMMAND))
            n += LOWORD(m.wParam) == kSpinId;
        return n;
    }

    CRecordingWnd m_page;
    CNumEdit m_field;
    CNumSpin m_spin;
    std::vector<MessageBoxRequest> m_boxes;
};

struct StepCase {
    const char* name;
    int mode;
    bool modeFirst;
    int min, max, start;
    const char* typed; // typed before the keys, or null
    std::vector<Qt::Key> keys;
    // One expected value per key, checked on both the field and the spin position.
    std::vector<int> values; // after each key
};

TEST_F(NumSpinTest, ArrowKeysStepByTheStepRule)
{
    // From 1000 in Hz mode, Up gives 1030 and Down returns to 1000. From 20, Down stays at the
    // minimum and Up gives 21. At the top, 600 stays 600. Text typed as 250 replaces the start of
    // 5, so Up gives 251.
    const StepCase cases[] = {
        {"grid up and back", kNumEditHz, true, 20, 20000, 1000, nullptr, {Qt::Key_Up, Qt::Key_Down}, {1030, 1000}},
        {"grid from 20", kNumEditHz, true, 20, 20000, 20, nullptr, {Qt::Key_Down, Qt::Key_Up}, {20, 21}},
        {"mode after range: 1 Hz", kNumEditInt, false, 20, 20000, 1000, nullptr, {Qt::Key_Up}, {1001}},
        {"at the top", kNumEditLevel, true, 0, 600, 600, nullptr, {Qt::Key_Up}, {600}},
        {"typed text first", kNumEditInt, false, 0, 1000, 5, "250", {Qt::Key_Up}, {251}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bind(c.mode, c.modeFirst, c.min, c.max, c.start);
        if (c.typed) {
            m_field.SetSel(0, -1);
            user::Type(m_field, c.typed);
        }
        for (size_t i = 0; i < c.keys.size(); ++i) {
            user::Key(m_field, c.keys[i]);
            EXPECT_EQ(m_field.GetValue(), c.values[i]);
            EXPECT_EQ(m_spin.GetPos(), c.values[i]);
        }
        // A key at a limit still sends its command, so the count equals the number of keys.
        EXPECT_EQ(SpinCommands(), static_cast<int>(c.keys.size())) << "one command per step, changed or not";
    }
    // Positions inside the range never raise a message box.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(NumSpinTest, APositionOutsideTheRangeIsReportedThenClamped)
{
    struct LanguageReset {
        // The destructor resets the global language even when an ASSERT leaves the loop early.
        ~LanguageReset() { g_languageRussian = 0; }
    } reset;
    struct Row {
        int russian;
        int pos;
        int kind; // the message box's caption kind
        int clamped;
        const char* shown;
    };
    // Both -5 and 961 are outside 0..960 and clamp to the nearer end. In kNumEditMs mode the field
    // shows 0 as "0.000" and 960 as "20.000". The caption kind is -3 in English and -2 in Russian.
    for (const Row& row : {Row{0, -5, -3, 0, "0.000"}, Row{1, -5, -2, 0, "0.000"}, Row{1, 961, -2, 960, "20.000"}}) {
        SCOPED_TRACE(row.russian ? "Russian" : "English");
        g_languageRussian = row.russian;
        Bind(kNumEditMs, true, 0, 960, 100);
        // Bind's own SetPos(100) is in range, but the list is cleared so only the box from the
        // out-of-range SetPos is counted.
        m_boxes.clear();
        m_spin.SetPos(row.pos);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "Set Pos Error!") << "the same text in both languages";
        EXPECT_EQ(static_cast<int>(m_boxes[0].kind), row.kind);
        EXPECT_EQ(m_spin.GetPos(), row.clamped);
        EXPECT_EQ(m_field.GetWindowText(), row.shown);
    }
}

TEST_F(NumSpinTest, AHeldArrowTellsThePageOnlyOfChangesAtTicksAndRelease)
{
    // Mode 33 with a range of 0..100 starts at 50.
    Bind(33, true, 0, 100, 50);
    m_spin.ShowWindow(SW_SHOW);
    Pump();
    CRect client;
    m_spin.GetClientRect(&client);
    // Two pixels from the top, at mid-width, is on the upper arrow of the spin.
    const CPoint upper(client.Width() / 2, 2);
    user::Press(m_spin, upper);
    EXPECT_EQ(m_field.GetValue(), 51) << "a press steps at once";
    EXPECT_EQ(SpinCommands(), 0) << "nothing while held before a tick";
    EXPECT_TRUE(WaitUntil([&] { return SpinCommands() == 1; }, 1000)) << "timer tick reports the change";
    // Waiting until the value passes 52 lets the held arrow repeat at least once more.
    WaitUntil([&] { return m_field.GetValue() > 52; }, 1000);
    user::Release(m_spin, upper);
    // The count includes the tick's command from the earlier wait. The upper bound of 3 allows for
    // ticks that fall before the release.
    const int afterRelease = SpinCommands();
    EXPECT_GE(afterRelease, 1);
    EXPECT_LE(afterRelease, 3);
    // A second release, with no press before it, adds no command.
    user::Release(m_spin, upper);
    EXPECT_EQ(SpinCommands(), afterRelease);
}

} // namespace
