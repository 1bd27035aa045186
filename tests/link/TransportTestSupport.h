#pragma once
// Helpers of the I/O thread and transport tests.
#include "platform/core/Clock.h"

#include <chrono>
#include <thread>

// Waits (bounded) until the condition holds.
template <class F> bool Eventually(F condition, int limitMs = 3000)
{
    const std::int64_t end = MonotonicMs() + limitMs;
    while (!condition()) {
        if (MonotonicMs() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
