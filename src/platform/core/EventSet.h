#pragma once
// A fixed set of manual-reset events that one worker waits on, plus the
// worker's suspend gate. A set event stays set until it is reset; a wait
// reports the lowest-numbered set event. All state sits behind one mutex, so a
// resume that comes before the worker has suspended itself is never lost.
#include <condition_variable>
#include <mutex>
#include <vector>

class CEventSet {
public:
    static constexpr int kTimeout = -1;

    explicit CEventSet(int count) : m_set(count, false) {}

    void Set(int index);
    void Reset(int index);
    void ResetAll();
    bool IsSet(int index) const;

    // Waits at most timeoutMs for any event; the lowest set index, or kTimeout.
    int Wait(int timeoutMs);

    // Waits at most timeoutMs for a resume or for event wakeOn; true when one of
    // them came. A resume is consumed by the wait that sees it.
    bool WaitForResume(int wakeOn, int timeoutMs);
    void Resume();

private:
    int LowestSet() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_set;
    bool m_resumed = false;
};
