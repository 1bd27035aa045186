/*
 * Keeps the events as a vector of flags with one condition variable shared by every waiter. Set
 * and Resume change state under the mutex and then wake all waiters, and each wait rechecks its
 * own condition. Every access goes through at(), which throws for an index outside the set.
 */
#include "platform/core/EventSet.h"

#include <chrono>

void CEventSet::Set(int index)
{
    {
        std::lock_guard lock(m_mutex);
        m_set.at(index) = true;
    }
    // Notifies after the lock is released, so a woken waiter can take it at once.
    m_changed.notify_all();
}

void CEventSet::Reset(int index)
{
    std::lock_guard lock(m_mutex);
    m_set.at(index) = false;
}

void CEventSet::ResetAll()
{
    std::lock_guard lock(m_mutex);
    m_set.assign(m_set.size(), false);
    // Also drops a resume that no wait has consumed yet.
    m_resumed = false;
}

bool CEventSet::IsSet(int index) const
{
    std::lock_guard lock(m_mutex);
    return m_set.at(index);
}

int CEventSet::LowestSet() const
{
    // Called only from Wait, with m_mutex already held.
    for (std::size_t i = 0; i < m_set.size(); ++i)
        if (m_set[i])
            return static_cast<int>(i);
    return kTimeout;
}

int CEventSet::Wait(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (const int set = LowestSet(); set != kTimeout)
        return set; // the worker runs back to back: no clock read
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return LowestSet() != kTimeout; });
    return LowestSet();
}

bool CEventSet::WaitForResume(int wakeOn, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    bool woken = m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_resumed || m_set.at(wakeOn); });
    m_resumed = false;
    return woken;
}

void CEventSet::Resume()
{
    {
        std::lock_guard lock(m_mutex);
        m_resumed = true;
    }
    m_changed.notify_all();
}
