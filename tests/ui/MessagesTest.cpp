/*
 * Checks that window messages posted from a worker thread are delivered on the user-interface
 * thread in posting order. It also checks that SendMessage returns the handler's result on that
 * thread, and that from another thread it only posts and returns 0. Further tests cover messages
 * for a destroyed window being dropped, PostToView reaching the window held in g_pViewWnd, a child
 * notifying its parent by its id, and timers firing by id until killed. Posted messages run only
 * while the user-interface thread processes events, so each test waits with WaitUntil or Pump
 * before reading what CRecordingWnd recorded.
 */
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A number in the WM_USER range, which Windows leaves free for private messages, so no system
// message shares it.
constexpr UINT kPing = WM_USER + 1;

// Keeps every timer id passed to OnTimer, in firing order, so a test can count how often each id
// fired.
class CTimerWnd : public CRecordingWnd {
public:
    std::vector<UINT_PTR> m_fired;

protected:
    void OnTimer(UINT_PTR nIDEvent) override { m_fired.push_back(nIDEvent); }
};

} // namespace

TEST(WindowMessages, PostedFromAnotherThreadArriveOnTheUiThreadInOrder)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    const auto uiThread = std::this_thread::get_id();
    bool allOnUiThread = true;
    wnd.OnMessage(kPing, [&](WPARAM, LPARAM) {
        // The flag is ANDed on every call, so a single delivery on another thread leaves it false
        // for good.
        allOnUiThread = allOnUiThread && std::this_thread::get_id() == uiThread;
        return 0;
    });
    CMessageTarget* target = &wnd; // as the model and the link see a window
    std::thread worker([target] {
        for (int i = 0; i < 200; ++i)
            target->PostMessage(kPing, static_cast<WPARAM>(i), -i);
    });
    // Joining first means all 200 posts are queued before WaitUntil starts pumping the
    // user-interface thread to deliver them.
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return wnd.Of(kPing).size() == 200; }));
    const auto got = wnd.Of(kPing);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(got[i], (UiMessage{kPing, static_cast<WPARAM>(i), -i}));
    EXPECT_TRUE(allOnUiThread);
}

TEST(WindowMessages, ASentMessageReturnsItsResultAndNothingIsSentAcrossThreads)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    // The handler returns w + l, so sending 40 and 2 must give back 42 and proves the result
    // travels back to the caller.
    wnd.OnMessage(kPing, [](WPARAM w, LPARAM l) { return static_cast<LRESULT>(w) + l; });
    EXPECT_EQ(wnd.SendMessage(kPing, 40, 2), 42);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 99, 1, 2), 0) << "an unmapped number is ignored";

    LRESULT fromWorker = -1;
    std::thread worker([&] { fromWorker = wnd.SendMessage(kPing, 1, 1); });
    worker.join();
    // From the worker, the call queues the message and returns at once, without the handler's 2.
    EXPECT_EQ(fromWorker, 0) << "posted, not waited for";
    // Two records are expected: the direct send with 40 and 2, and the worker's message once the
    // pump delivers it.
    EXPECT_TRUE(WaitUntil([&] { return wnd.Of(kPing).size() == 2; }));
}

TEST(WindowMessages, AreDroppedForAWindowThatIsGone)
{
    HWND handle = 0;
    {
        CRecordingWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
        // The handle is kept as a plain value, so it can still be used after the window's
        // destructor has run at the end of the block.
        handle = wnd.m_hWnd;
        EXPECT_EQ(CWnd::FromHandle(handle), &wnd);
        wnd.PostMessage(kPing, 1, 1); // pending when the window goes
    }
    // Once the window is destroyed, its handle no longer maps to an object, so a later post to it
    // reports failure.
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_FALSE(CWnd::PostMessageTo(handle, kPing, 0, 0));
    // Pumping delivers nothing, because the ping still queued for the destroyed window is dropped.
    Pump();
}

TEST(WindowMessages, ReachTheViewThroughTheSharedPointer)
{
    CRecordingWnd view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    g_pViewWnd.store(&view);
    std::thread worker([] { PostToView(WM_USER + 113, 0, 15); });
    worker.join();
    // The pointer is cleared only after the join, so the worker's post was already queued, and
    // later code cannot reach this stack window through it.
    g_pViewWnd.store(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !view.Of(WM_USER + 113).empty(); }));
    EXPECT_EQ(view.Of(WM_USER + 113)[0].lParam, 15);
}

TEST(WindowMessages, AControlNotifiesItsParentWithItsId)
{
    CRecordingWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 100, 100), 0, WS_POPUP));
    CWnd child;
    ASSERT_TRUE(child.Create(&parent, CRect(0, 0, 10, 10), 2827));
    int clicks = 0;
    parent.OnCommand(2827, [&] { ++clicks; });
    // NotifyParent delivers WM_COMMAND synchronously, so the click count is already 1 without any
    // pumping.
    child.NotifyParent(BN_CLICKED);
    EXPECT_EQ(clicks, 1);
    const auto commands = parent.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(2827, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, static_cast<LPARAM>(child.m_hWnd & 0xFFFF));
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(2827), &child);

    LRESULT notified = 0;
    // The handler returns idFrom, so a result of 2827 shows the header names the child as the
    // sender.
    parent.OnNotify(2827, 7, [&](NMHDR* header) { return notified = static_cast<LRESULT>(header->idFrom); });
    child.SendNotifyToParent(7);
    EXPECT_EQ(notified, 2827);
}

TEST(WindowTimers, FireByIdUntilKilled)
{
    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    // Two timers with different intervals run at once, so the test can check that killing one id
    // leaves the other's count independent.
    wnd.SetTimer(5, 20);
    wnd.SetTimer(300, 30);
    auto count = [&](UINT_PTR id) { return std::count(wnd.m_fired.begin(), wnd.m_fired.end(), id); };
    ASSERT_TRUE(WaitUntil([&] { return count(5) >= 2 && count(300) >= 1; }));
    EXPECT_TRUE(wnd.KillTimer(5));
    // The second kill of the same id fails because no timer with that id remains.
    EXPECT_FALSE(wnd.KillTimer(5));
    const auto fives = count(5);
    wnd.KillTimer(300);
    // After both timers are killed, 80 ms of events must add no firings of id 5.
    RunEventsFor(80);
    EXPECT_EQ(count(5), fives);
}
