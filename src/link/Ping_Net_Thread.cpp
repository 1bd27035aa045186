/*
 * Runs the owner's reachability step on its own thread. Run waits under m_mutex for one period,
 * and a start, stop or quit changes the generation or sets m_quit, so the loop checks again
 * instead of stepping. The step runs with the mutex released and m_bBusy set, which lets StopTimer
 * request m_disabled to cut it short and then wait for m_bBusy to drop. Without an owner, or while
 * the timer is stopped, the thread only idles in 5 s waits.
 */
#include "link/Ping_Net_Thread.h"

#include "link/Net_Socket.h"

#include <chrono>

namespace {

constexpr auto kIdleWait = std::chrono::seconds(5);
constexpr auto kStepWaitLimit = std::chrono::seconds(10); // a stopped step ends within milliseconds

} // namespace

CPing_Net_Thread::CPing_Net_Thread()
{
    // The signal starts requested to match the stopped timer; StartTimer clears it.
    m_disabled.Request();
    m_thread = std::thread(&CPing_Net_Thread::Run, this);
}

CPing_Net_Thread::~CPing_Net_Thread()
{
    Quit();
}

void CPing_Net_Thread::SetOwner(CNet_Socket* owner)
{
    std::lock_guard lock(m_mutex);
    m_pOwner = owner;
}

void CPing_Net_Thread::StartTimer(int periodMs)
{
    {
        std::lock_guard lock(m_mutex);
        m_periodMs = periodMs;
        // A period wait already under way ends on this change, so a restarted timer waits one full
        // new period.
        ++m_timerGeneration;
        m_disabled.Clear();
        m_bEnabled = 1;
    }
    m_changed.notify_all();
}

void CPing_Net_Thread::StopTimer()
{
    std::unique_lock lock(m_mutex);
    if (!m_bEnabled)
        return;
    m_bEnabled = 0;
    ++m_timerGeneration;
    m_disabled.Request();
    m_changed.notify_all();
    // Waits at most 10 s for a running step; with none running, the predicate holds at once.
    m_changed.wait_for(lock, kStepWaitLimit, [this] { return m_bBusy == 0; });
}

void CPing_Net_Thread::Quit()
{
    StopTimer();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CPing_Net_Thread::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_bEnabled || !m_pOwner) {
            m_changed.wait_for(lock, kIdleWait);
            continue;
        }
        const unsigned generation = m_timerGeneration;
        bool changed = m_changed.wait_for(lock, std::chrono::milliseconds(m_periodMs),
                                          [&] { return m_quit || m_timerGeneration != generation; });
        // True on quit or on a start or stop; the loop then checks the timer state again.
        if (changed)
            continue;
        CNet_Socket* owner = m_pOwner;
        m_bBusy = 1;
        // Unlocked so StartTimer and StopTimer are not blocked for the length of the step.
        lock.unlock();
        owner->CheckLinkStep(m_disabled);
        lock.lock();
        m_bBusy = 0;
        // Wakes a StopTimer that waits for m_bBusy to drop.
        m_changed.notify_all();
    }
}
