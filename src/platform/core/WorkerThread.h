#pragma once
// A small worker thread with a message queue of its own, without Qt: messages
// posted to it run OnThreadMessage on the thread in posting order; its
// periodic timer (one per thread) delivers WM_TIMER with the timer id there;
// WM_QUIT ends the loop after the messages posted before it. A derived class
// handles the messages; its destructor must call Quit first, so the thread is
// gone before the handlers are.
#include "platform/core/MessageTarget.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

inline constexpr unsigned WM_QUIT = 0x0012;
inline constexpr unsigned WM_THREAD_TIMER = 0x0113; // WM_TIMER, wParam the timer id

class CWorkerThread {
public:
    CWorkerThread() = default;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;
    virtual ~CWorkerThread();

    // Starts the thread (once); false when it already ran.
    bool Start();
    // Any thread; false once the thread was told to quit or has ended.
    bool PostThreadMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Any thread: (re)starts the periodic timer; the first tick comes one
    // period later. The id the ticks carry.
    unsigned StartTimer(std::chrono::milliseconds period);
    // No further ticks; one the thread has already taken (running or about to
    // run) still runs, as a timer message already queued would.
    void StopTimer();
    bool IsTimerRunning() const;
    // Posts WM_QUIT and waits for the thread to end (not from the thread itself).
    void Quit();
    bool IsRunning() const;

protected:
    // On the thread. WM_TIMER (WM_THREAD_TIMER) carries the timer id in wParam.
    virtual void OnThreadMessage(unsigned message, WPARAM wParam, LPARAM lParam) = 0;

private:
    struct Message {
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
    };
    using Clock = std::chrono::steady_clock;

    void Run();
    // Waits for the next message or tick; false on WM_QUIT.
    bool Next(Message* message);

    static constexpr unsigned kTimerId = 1;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Message> m_queue;
    bool m_bQuitPosted = false;
    bool m_bRunning = false;
    bool m_bTimer = false;
    std::chrono::milliseconds m_period{0};
    Clock::time_point m_nextTick;
    unsigned m_timerGeneration = 0; // changes with every start and stop
    std::thread m_thread;
};
