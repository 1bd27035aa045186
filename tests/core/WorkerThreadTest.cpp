/*
 * Tests CWorkerThread through a subclass that records every message its thread handles, along with
 * the thread that handled it. Posting before Start or after WM_QUIT fails. Messages run in order
 * on a thread other than the caller's. A timer delivers WM_THREAD_TIMER ticks carrying its id
 * until stopped, and it may be stopped from inside a tick. Quit ends the thread even while a long
 * timer is waiting.
 */
#include "platform/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr unsigned kWork = 0x0401;

// Records what its thread was given, and lets the test wait (bounded) for it.
class CRecordingThread : public CWorkerThread {
public:
    // Quitting here stops the thread before this class's mutex, condition variable and entries are
    // destroyed, so OnThreadMessage cannot run on members that are already gone.
    ~CRecordingThread() override { Quit(); }

    struct Entry {
        unsigned message;
        WPARAM wParam;
        std::thread::id thread;
    };
    std::vector<Entry> Entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::size_t Count(unsigned message) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(
            std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.message == message; }));
    }
    // Waits up to five seconds for at least count entries of one message. It returns false on
    // timeout, so a stuck thread fails the test rather than hanging it.
    bool WaitFor(unsigned message, std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, 5s, [&] {
            return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                          [&](const Entry& e) { return e.message == message; })) >= count;
        });
    }
    // Set on the test thread and read on the worker thread, hence atomic.
    std::atomic<bool> m_stopTimerOnTick{false};

protected:
    void OnThreadMessage(unsigned message, WPARAM wParam, LPARAM) override
    {
        // Stops the timer from inside its own tick when the test asks for that.
        if (message == WM_THREAD_TIMER && m_stopTimerOnTick)
            StopTimer();
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back({message, wParam, std::this_thread::get_id()});
        }
        // Notifying after the lock is released lets a woken waiter take the mutex at once.
        m_arrived.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Entry> m_entries;
};

} // namespace

TEST(WorkerThread, RunsPostedMessagesOnItsOwnThreadInOrderUntilItsQuitMessage)
{
    CRecordingThread thread;
    EXPECT_FALSE(thread.PostThreadMessage(kWork, 0)) << "not started";
    ASSERT_TRUE(thread.Start());
    // A thread that is already running cannot be started a second time.
    EXPECT_FALSE(thread.Start());
    for (WPARAM i = 0; i < 50; ++i)
        ASSERT_TRUE(thread.PostThreadMessage(kWork, i));
    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT));
    // Once WM_QUIT has been queued, further posts are refused.
    EXPECT_FALSE(thread.PostThreadMessage(kWork, 99)) << "after the quit message";
    ASSERT_TRUE(thread.WaitFor(kWork, 50));
    // Quit waits for the thread to end, so IsRunning reports false afterwards.
    thread.Quit();
    EXPECT_FALSE(thread.IsRunning());
    const auto entries = thread.Entries();
    ASSERT_EQ(entries.size(), 50u);
    for (WPARAM i = 0; i < 50; ++i) {
        EXPECT_EQ(entries[i].wParam, i);
        // Each message ran on the worker thread, not the posting thread.
        EXPECT_NE(entries[i].thread, std::this_thread::get_id());
    }
}

TEST(WorkerThread, ItsTimerTicksOnTheThreadUntilStoppedAndMayBeStoppedFromATick)
{
    CRecordingThread thread;
    ASSERT_TRUE(thread.Start());
    const unsigned id = thread.StartTimer(5ms);
    ASSERT_TRUE(thread.WaitFor(WM_THREAD_TIMER, 3));
    // Only ticks have arrived so far, so the first entry is a tick, and its wParam is the id
    // StartTimer returned.
    EXPECT_EQ(thread.Entries().front().wParam, id);
    thread.StopTimer();
    EXPECT_FALSE(thread.IsTimerRunning());
    const std::size_t ticks = thread.Count(WM_THREAD_TIMER);
    ASSERT_TRUE(thread.PostThreadMessage(kWork)); // runs after any tick already taken
    ASSERT_TRUE(thread.WaitFor(kWork, 1));
    std::this_thread::sleep_for(30ms);
    // One tick may already have been in flight when StopTimer ran; any more would mean the timer
    // kept running.
    EXPECT_LE(thread.Count(WM_THREAD_TIMER), ticks + 1);

    thread.m_stopTimerOnTick = true;
    const std::size_t before = thread.Count(WM_THREAD_TIMER);
    thread.StartTimer(5ms);
    ASSERT_TRUE(thread.WaitFor(WM_THREAD_TIMER, before + 1));
    // The first tick stopped the timer from inside OnThreadMessage.
    EXPECT_FALSE(thread.IsTimerRunning());
}

TEST(WorkerThread, QuitEndsAThreadWaitingOnItsTimer)
{
    CRecordingThread thread;
    ASSERT_TRUE(thread.Start());
    // A one-hour timer would otherwise keep the thread waiting; Quit must wake it.
    thread.StartTimer(std::chrono::hours(1));
    thread.Quit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.PostThreadMessage(kWork));
}
