/*
 * Tests small core services. PostToView must deliver, in order, messages posted from another
 * thread to the installed view, and must drop them when no view is set. The I/O lock can be taken
 * twice by one thread while another thread's try_lock fails. MonotonicMs never decreases.
 */
#include "support/MessageRecorder.h"

#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"

#include <gtest/gtest.h>
#include <thread>

TEST(PostToView, ReachesTheInstalledViewFromAnotherThreadInOrder)
{
    CScopedViewRecorder view;
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            PostToView(0x0400 + 1, static_cast<WPARAM>(i), -i);
    });
    worker.join();
    auto messages = view.Messages();
    ASSERT_EQ(messages.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(messages[i].wParam, static_cast<WPARAM>(i));
        EXPECT_EQ(messages[i].lParam, -i);
    }
}

TEST(PostToView, IsDroppedWithoutAView)
{
    // With the global view pointer cleared, PostToView has no target and must return quietly.
    g_pViewWnd.store(nullptr);
    PostToView(1, 2, 3); // must not crash
}

TEST(IoLock, IsReentrantOnOneThread)
{
    IoLockGuard outer(g_ioLock);
    IoLockGuard inner(g_ioLock);
    std::thread other([] { EXPECT_FALSE(g_ioLock.try_lock()); });
    other.join();
}

TEST(Clock, NeverGoesBackwards)
{
    std::int64_t last = MonotonicMs();
    CStopwatch watch;
    for (int i = 0; i < 1000; ++i) {
        std::int64_t now = MonotonicMs();
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_GE(watch.ElapsedMs(), 0.0);
}
