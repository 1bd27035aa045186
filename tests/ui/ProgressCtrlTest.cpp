/*
 * Checks CProgressCtrl in two ways. SetPos called from a worker thread is only posted, and is
 * applied in order on the user-interface thread. The position is kept inside the range, with
 * stepping wrapping round past the end. CWatchedProgress overrides WindowProc to record the thread
 * on which each PBM_SETPOS arrives, then passes every message on to the base, so the bar behaves
 * as usual.
 */
#include "platform/ui/ProgressCtrl.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class CWatchedProgress : public CProgressCtrl {
public:
    std::vector<std::thread::id> m_setOn;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PBM_SETPOS)
            m_setOn.push_back(std::this_thread::get_id());
        return CProgressCtrl::WindowProc(message, wParam, lParam);
    }
};

class ProgressCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 200), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_bar.Create(&m_parent, CRect(10, 10, 265, 30), 1414, WS_CHILD | WS_VISIBLE));
    }
    CWnd m_parent;
    CWatchedProgress m_bar;
};

} // namespace

TEST_F(ProgressCtrlTest, APositionPostedFromAWorkerIsAppliedOnTheUiThread)
{
    CProgressCtrl* bar = &m_bar;
    std::thread worker([bar] {
        for (int pos = 1; pos <= 70; ++pos)
            bar->SetPos(pos);
    });
    worker.join();
    // The worker's calls have only queued messages, so the bar still shows 0 until WaitUntil pumps
    // the queue.
    EXPECT_EQ(m_bar.GetPos(), 0) << "nothing changes before the user-interface thread runs";
    ASSERT_TRUE(WaitUntil([&] { return m_bar.GetPos() == 70; }));
    // Exactly 70 PBM_SETPOS messages arrive, one for each worker call, and each runs on the test's
    // own thread.
    ASSERT_EQ(m_bar.m_setOn.size(), 70u);
    for (const auto& id : m_bar.m_setOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ProgressCtrlTest, KeepsItsPositionInsideTheRangeAndStepsRoundPastTheEnd)
{
    struct Case {
        const char* what;
        std::function<int(CProgressCtrl&)> act;
        int result;
        int pos;
    };
    // The cases run in order on one bar, each starting from the state the previous case left. The
    // expected values show a 0..100 range and a step of 10. SetStep returns the old step 10.
    // Stepping 35 by 70 gives 105, which wraps to 5. SetPos(90) followed by a 0..50 range leaves
    // 50.
    const Case cases[] = {
        {"set", [](CProgressCtrl& b) { return b.SetPos(40); }, 0, 40},
        {"above the range", [](CProgressCtrl& b) { return b.SetPos(150); }, 40, 100},
        {"below the range", [](CProgressCtrl& b) { return b.SetPos(-5); }, 100, 0},
        {"offset", [](CProgressCtrl& b) { return b.OffsetPos(25); }, 0, 25},
        {"step", [](CProgressCtrl& b) { return b.StepIt(); }, 25, 35},
        {"new step", [](CProgressCtrl& b) { return b.SetStep(70); }, 10, 35},
        {"step past the end", [](CProgressCtrl& b) { return b.StepIt(); }, 35, 5},
        {"narrower range", [](CProgressCtrl& b) { b.SetPos(90); b.SetRange(0, 50); return b.GetPos(); }, 50, 50},
        {"32-bit range", [](CProgressCtrl& b) { b.SetRange32(0, 200000); return b.SetPos(150000); }, 50, 150000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.act(m_bar), c.result) << c.what;
        EXPECT_EQ(m_bar.GetPos(), c.pos) << c.what;
    }
    int lower = 0, upper = 0;
    // The range accepts negative bounds, and GetRange returns them unchanged through its reference
    // arguments.
    m_bar.SetRange(-10, 10);
    m_bar.GetRange(lower, upper);
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 10);
}
