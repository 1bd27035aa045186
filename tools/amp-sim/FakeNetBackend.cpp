#include "amp-sim/FakeNetBackend.h"

#include "platform/core/PingProgram.h"
#include "platform/core/StopSignal.h"

bool CFakeNetBackend::ListAdapters(std::vector<NetAdapter>& adapters)
{
    adapters.clear();
    return m_bOff || ListNetAdapters(adapters);
}

// Off the network the ping ends at once, without an answer.
bool CFakeNetBackend::Ping(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output)
{
    output.clear();
    const CStopSignal never;
    if (!(stop ? *stop : never).SleepFor(m_nPingDelayMs))
        return false;
    return m_bOff || RunPing(ip, timeoutMs, stop, output);
}
