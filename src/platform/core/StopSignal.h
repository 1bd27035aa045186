#pragma once
// A request to stop that a worker can both poll and sleep on: a sleep ends
// early as soon as the request is made.
#include <atomic>
#include <condition_variable>
#include <mutex>

class CStopSignal {
public:
    void Request();
    void Clear();
    bool IsRequested() const { return m_requested.load(); }

    // Sleeps up to ms milliseconds; false when a stop was requested (before or
    // during the sleep), true when the time simply passed.
    bool SleepFor(int ms) const;

private:
    std::atomic<bool> m_requested{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
};
