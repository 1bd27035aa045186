#pragma once
// The wait before the next automatic reconnection after a lost link: the
// first wait, then twice the last one for every attempt that fails or is lost
// again before the start-up synchronisation completes, at most the limit. A
// completed synchronisation starts over at the first wait.
class CReconnectBackoff {
public:
    static constexpr int kFirstMs = 1000;
    static constexpr int kLimitMs = 4000;

    explicit CReconnectBackoff(int firstMs = kFirstMs, int limitMs = kLimitMs);

    // The wait before the next attempt; the one after it is twice as long.
    int Next();
    void Reset() { m_nextMs = m_firstMs; }

private:
    int m_firstMs;
    int m_limitMs;
    int m_nextMs;
};
