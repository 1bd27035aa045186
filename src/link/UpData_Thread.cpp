/*
 * Timer messages from the worker thread drive OnTimer while m_bTimerRunning is set. Ticks 0 to 19
 * call m_reconnect with 1 and only count a failure. Tick 20 stops the timer and calls it with 0. A
 * result is posted only on success or after that last try.
 */
#include "link/UpData_Thread.h"

#include "app/WindowMessages.h"

#include <chrono>

CUpData_Thread::CUpData_Thread(CMessageTarget& notify, Reconnect reconnect)
    : m_notify(notify), m_reconnect(std::move(reconnect))
{
}

CUpData_Thread::~CUpData_Thread()
{
    StopTimer();
    Quit();
}

void CUpData_Thread::StartTimer(int elapseMs)
{
    m_nTicks = 0;
    m_bTimerRunning = true;
    CWorkerThread::StartTimer(std::chrono::milliseconds(elapseMs));
}

void CUpData_Thread::StopTimer()
{
    m_bTimerRunning = false;
    CWorkerThread::StopTimer();
}

void CUpData_Thread::OnThreadMessage(unsigned message, WPARAM, LPARAM)
{
    // Ticks already queued when StopTimer ran are dropped by the flag check.
    if (message == WM_THREAD_TIMER && m_bTimerRunning)
        OnTimer();
}

void CUpData_Thread::OnTimer()
{
    bool result = false;
    // The timer is stopped before the last call, so no further tick can start a 22nd try while it
    // runs.
    if (m_nTicks == kSilentTries) {
        StopTimer();
        result = m_reconnect(0); // the last try reports its failure
    } else {
        result = m_reconnect(1);
        if (!result) {
            ++m_nTicks;
            return;
        }
        StopTimer();
    }
    m_notify.PostMessage(WM_UPDATE_RECONNECT_RESULT, 0, result ? 1 : 0);
    // Also counted after a post, so Ticks reports how many tries ran.
    ++m_nTicks;
}
