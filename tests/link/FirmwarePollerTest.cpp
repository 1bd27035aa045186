// The reconnect poller of an update: silent tries every tick, one report on
// success or after the last try, and a bounded end.
#include "link/UpData_Thread.h"
#include "link/TransportTestSupport.h"
#include "app/WindowMessages.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct PollerCase {
    const char* name;
    int succeedAtTry; // 0: never
    int tries;        // expected tries in all
    LPARAM result;
};

TEST(FirmwarePoller, TriesSilentlyThenReportsOnce)
{
    const PollerCase cases[] = {
        {"back at the fifth try", 5, 5, 1},
        {"never back", 0, 21, 0},
    };
    for (const PollerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder dialog;
        std::atomic<int> tries{0};
        std::atomic<int> lastRetry{-1};
        CUpData_Thread poller(dialog, [&](int retry) {
            lastRetry = retry;
            return ++tries == c.succeedAtTry;
        });
        ASSERT_TRUE(poller.Start());
        poller.StartTimer(5);
        ASSERT_TRUE(dialog.WaitFor(WM_UPDATE_RECONNECT_RESULT));
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // no tick after the report
        EXPECT_EQ(tries.load(), c.tries);
        EXPECT_EQ(lastRetry.load(), c.succeedAtTry ? 1 : 0); // only the last try reports failure itself
        const auto messages = dialog.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lParam, c.result);
    }
}

TEST(FirmwarePoller, QuitWhileWaitingEndsTheThread)
{
    CMessageRecorder dialog;
    std::atomic<int> tries{0};
    CUpData_Thread poller(dialog, [&](int) { return ++tries, false; });
    ASSERT_TRUE(poller.Start());
    poller.StartTimer(5);
    ASSERT_TRUE(Eventually([&] { return tries >= 2; }));
    poller.StopTimer();
    poller.Quit();
    EXPECT_FALSE(poller.IsRunning());
    const int after = tries;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(tries.load(), after);
    EXPECT_EQ(dialog.Count(WM_UPDATE_RECONNECT_RESULT), 0);
}

} // namespace
