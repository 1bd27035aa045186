/*
 * Request sets the flag and wakes sleepers; SleepFor waits on it with a time-out.
 */
#include "platform/core/StopSignal.h"

#include <chrono>

void CStopSignal::Request()
{
    {
        // Under the mutex, so no sleeper misses the wake.
        std::lock_guard lock(m_mutex);
        m_requested.store(true);
    }
    m_changed.notify_all();
}

void CStopSignal::Clear()
{
    std::lock_guard lock(m_mutex);
    m_requested.store(false);
}

bool CStopSignal::SleepFor(int ms) const
{
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_requested.load(); });
}
