#pragma once
// The reachability thread of the TCP link: while its timer runs, it runs one
// reachability step of its owner every 500 ms.
#include "platform/core/StopSignal.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CNet_Socket;

class CPing_Net_Thread {
public:
    CPing_Net_Thread(); // starts the thread with its timer stopped
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;
    ~CPing_Net_Thread();

    void SetOwner(CNet_Socket* owner);
    // Starts (or restarts) the timer; the first step runs one period later.
    void StartTimer(int periodMs);
    // Stops the timer; a step that is running is cut short and waited for, and
    // leaves the owner's state as it was.
    void StopTimer();
    // Ends the thread.
    void Quit();

    bool IsEnabled() const { return m_bEnabled.load() != 0; }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    CNet_Socket* m_pOwner = nullptr;
    std::atomic<int> m_bEnabled{0};
    int m_bBusy = 0;
    int m_periodMs = 500;
    unsigned m_timerGeneration = 0; // changes with every start and stop
    bool m_quit = false;
    CStopSignal m_disabled; // requested while the timer is stopped
    std::thread m_thread;
};
