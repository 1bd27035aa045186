/*
 * Provides the system backend, which forwards to ListNetAdapters and RunPing and is returned
 * whenever g_pNetBackend holds none.
 */
#include "platform/core/NetBackend.h"

#include "platform/core/PingProgram.h"

namespace {

class CSystemNetBackend : public CNetBackend {
public:
    bool ListAdapters(std::vector<NetAdapter>& adapters) override { return ListNetAdapters(adapters); }
    bool Ping(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output) override
    {
        return RunPing(ip, timeoutMs, stop, output);
    }
};

} // namespace

CNetBackend& NetBackend()
{
    static CSystemNetBackend system;
    CNetBackend* installed = g_pNetBackend.load();
    return installed ? *installed : system;
}
