/*
 * Reads the steady clock and reports its count in whole milliseconds.
 */
#include "platform/core/Clock.h"

std::int64_t MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(MonoClock::now().time_since_epoch())
        .count();
}
