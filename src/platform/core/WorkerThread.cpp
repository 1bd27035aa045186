/*
 * Runs a message loop on one thread. Posts append to a queue under the mutex and wake the thread
 * through the condition variable. Next hands out queued messages before timer ticks, and sleeps
 * until the next tick or the next change. Run calls OnThreadMessage for each message until
 * WM_QUIT, then marks the thread ended so later posts fail.
 */
#include "platform/core/WorkerThread.h"

#include <algorithm>

CWorkerThread::~CWorkerThread()
{
    Quit();
}

bool CWorkerThread::Start()
{
    std::lock_guard lock(m_mutex);
    // A thread that has already run, or has been told to quit, cannot be started again.
    if (m_thread.joinable() || m_bQuitPosted)
        return false;
    // Set before the thread starts, so posts made right after Start are accepted.
    m_bRunning = true;
    m_thread = std::thread(&CWorkerThread::Run, this);
    return true;
}

bool CWorkerThread::PostThreadMessage(unsigned message, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_bQuitPosted || !m_bRunning)
            return false;
        m_queue.push_back({message, wParam, lParam});
        m_bQuitPosted = message == WM_QUIT;
    }
    m_changed.notify_all();
    return true;
}

unsigned CWorkerThread::StartTimer(std::chrono::milliseconds period)
{
    {
        std::lock_guard lock(m_mutex);
        m_period = std::max(period, std::chrono::milliseconds(1));
        m_nextTick = Clock::now() + m_period;
        m_bTimer = true;
        ++m_timerGeneration;
    }
    m_changed.notify_all();
    return kTimerId;
}

void CWorkerThread::StopTimer()
{
    std::lock_guard lock(m_mutex);
    m_bTimer = false;
    ++m_timerGeneration;
}

bool CWorkerThread::IsTimerRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_bTimer;
}

void CWorkerThread::Quit()
{
    PostThreadMessage(WM_QUIT);
    // A thread cannot join itself, so Quit called from a handler only posts WM_QUIT.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CWorkerThread::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_bRunning;
}

bool CWorkerThread::Next(Message* message)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_queue.empty()) {
            *message = m_queue.front();
            m_queue.pop_front();
            return message->message != WM_QUIT;
        }
        if (m_bTimer && Clock::now() >= m_nextTick) {
            m_nextTick += m_period;
            // Example: with a 100 ms period and a tick due at 1000, a thread busy until 1350 gets
            // one tick, and the next one is due at 1450 rather than 1100.
            if (m_nextTick < Clock::now())
                m_nextTick = Clock::now() + m_period; // ticks missed while busy are not caught up
            *message = {WM_THREAD_TIMER, kTimerId, 0};
            return true;
        }
        if (m_bTimer)
            m_changed.wait_until(lock, m_nextTick);
        else
            m_changed.wait(lock);
    }
}

void CWorkerThread::Run()
{
    Message message{};
    while (Next(&message))
        OnThreadMessage(message.message, message.wParam, message.lParam);
    std::lock_guard lock(m_mutex);
    m_bRunning = false;
    m_bTimer = false;
}
