#pragma once
// Monotonic time for time-outs and timers.
#include <chrono>
#include <cstdint>

using MonoClock = std::chrono::steady_clock;

// Milliseconds since an arbitrary fixed point; never goes backwards.
std::int64_t MonotonicMs();

// Measures from its construction (or the last Restart).
class CStopwatch {
public:
    CStopwatch() : m_start(MonoClock::now()) {}
    void Restart() { m_start = MonoClock::now(); }
    double ElapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(MonoClock::now() - m_start).count();
    }

private:
    MonoClock::time_point m_start;
};
