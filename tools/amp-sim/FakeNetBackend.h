#pragma once
// The simulated amplifier on the network as the program's reachability check
// finds it: the machine's adapters and the system's ping of its address, until
// it goes off the network (switched off, or restarting after an update): then
// no adapter is listed and ping gets no answer. Over a slow network its ping
// answers late.
#include "platform/core/NetBackend.h"

#include <atomic>

class CFakeNetBackend : public CNetBackend {
public:
    bool ListAdapters(std::vector<NetAdapter>& adapters) override;
    bool Ping(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output) override;

    void SetOffNetwork(bool off) { m_bOff = off; }
    bool IsOffNetwork() const { return m_bOff; }
    // Each ping is sent this much later; a stop meanwhile ends it unanswered.
    void SetPingDelay(int ms) { m_nPingDelayMs = ms; }

private:
    std::atomic<bool> m_bOff{false};
    std::atomic<int> m_nPingDelayMs{0};
};
