#pragma once
// The reconnect poller of a firmware update: while the amplifier cannot be
// reached, tries again every tick without a word (20 times), then a 21st
// time with the failure reported, and posts WM_UPDATE_RECONNECT_RESULT to the
// window to notify on success or after the last try. It only tries and posts;
// messages and texts are the user-interface thread's.
#include "platform/core/WorkerThread.h"

#include <atomic>
#include <functional>

class CUpData_Thread : public CWorkerThread {
public:
    // ReconnectAfterUpdate (retry): on this thread; true when connected.
    using Reconnect = std::function<bool(int retry)>;

    static constexpr int kSilentTries = 20;

    CUpData_Thread(CMessageTarget& notify, Reconnect reconnect);
    ~CUpData_Thread() override;

    // Any thread: the tries start after elapseMs, the count from zero.
    void StartTimer(int elapseMs);
    void StopTimer();
    int Ticks() const { return m_nTicks.load(); }

protected:
    void OnThreadMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTimer();

    CMessageTarget& m_notify;
    Reconnect m_reconnect;
    std::atomic<bool> m_bTimerRunning{false};
    std::atomic<int> m_nTicks{0};
};
