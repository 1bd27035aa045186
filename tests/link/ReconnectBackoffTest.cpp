// The waits between automatic reconnections.
#include "link/ReconnectBackoff.h"

#include <gtest/gtest.h>

#include <vector>

// The default backoff starts at 1000 ms and doubles on each Next up to 4000; Reset sets it back to
// the start.
TEST(ReconnectBackoff, DoublesUpToTheLimitAndStartsOverWhenReset)
{
    CReconnectBackoff backoff;
    std::vector<int> waits;
    for (int i = 0; i < 8; ++i)
        waits.push_back(backoff.Next());
    EXPECT_EQ(waits, (std::vector<int>{1000, 2000, 4000, 4000, 4000, 4000, 4000, 4000}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), 1000);
    EXPECT_EQ(backoff.Next(), 2000);

    // The first argument is the first wait and the second is the limit: 50 doubles up to 800, and
    // the next doubling, 1600, is cut to 1500.
    CReconnectBackoff scaled(50, 1500);
    for (int wait : {50, 100, 200, 400, 800, 1500, 1500})
        EXPECT_EQ(scaled.Next(), wait);
}
