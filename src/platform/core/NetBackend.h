#pragma once
// The way to the amplifier as the reachability check sees it: the machine's
// network adapters and one run of the system's ping program. The system's
// serves unless another backend is installed; tests install one that can take
// the amplifier off the network. One backend serves the whole process.
#include "platform/core/NetAdapters.h"
#include "platform/core/ScopedBackend.h"

#include <atomic>
#include <string>
#include <vector>

class CStopSignal;

class CNetBackend {
public:
    virtual ~CNetBackend() = default;
    // As ListNetAdapters.
    virtual bool ListAdapters(std::vector<NetAdapter>& adapters) = 0;
    // As RunPing.
    virtual bool Ping(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output) = 0;
};

// The installed backend; null while the system's serves. The installer keeps
// it alive while it is installed.
inline std::atomic<CNetBackend*> g_pNetBackend{nullptr};

// The installed backend, else the system's.
CNetBackend& NetBackend();

// Installs a backend for the life of a scope and restores the previous one.
using CScopedNetBackend = CScopedBackend<g_pNetBackend>;
