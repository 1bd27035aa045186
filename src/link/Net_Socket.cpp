/*
 * Wraps the TCP socket to the amplifier together with its reachability check. CheckLinkStep is one
 * reachability step: it needs a local adapter in the device's subnet and a ping whose output holds
 * TTL before it sets m_bReachable and tells the view. Connect refuses to open the socket until
 * that flag is 1. Receive calls fill the shared g_netRecvBuf.
 */
#include "link/Net_Socket.h"

#include "link/LinkState.h"
#include "app/DeviceAddress.h"
#include "link/Ping_Net_Thread.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/NetBackend.h"
#include "platform/core/StopSignal.h"
#include "app/WindowMessages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

unsigned char g_netRecvBuf[kNetRecvBufSize];

namespace {

constexpr int kPingTimeoutMs = 3000;
constexpr int kPingPeriodMs = 500;
constexpr int kStepPauseMs = 1000;
constexpr int kFirmwareRestartMs = 5000;
constexpr int kShortReceive = 16;

bool ParseOctets(const std::string& dotted, std::array<int, 4>& octets)
{
    char tail = 0;
    // The trailing %c makes any character after the fourth number give 5 conversions, so such text
    // is refused; the octet ranges are not checked.
    return std::sscanf(dotted.c_str(), "%d.%d.%d.%d%c", &octets[0], &octets[1], &octets[2], &octets[3], &tail) == 4;
}

bool HasTtl(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text.find("TTL=") != std::string::npos;
}

} // namespace

CNet_Socket::CNet_Socket() : m_pPingThread(std::make_unique<CPing_Net_Thread>()) {}

CNet_Socket::~CNet_Socket()
{
    StopPingThread(0);
    Close();
}

int CNet_Socket::Connect(const CStopSignal* stop)
{
    // Connecting needs both the reachability flag from CheckLinkStep and a fresh successful ping.
    if (m_bReachable != 1 || !PingDevice(stop))
        return 0;
    // A new socket has no receive time-out yet, so the cached value is cleared to force
    // SetReceiveTimeout to apply it.
    m_nAppliedRecvTimeout = 0;
    if (!m_socket.Connect(g_deviceIp, g_tcpPort, m_nSendTimeout, stop))
        return 0;
    m_socket.SetSendTimeout(m_nSendTimeout);
    return SetReceiveTimeout(m_nRecvTimeout);
}

int CNet_Socket::Close()
{
    m_socket.Close();
    m_nAppliedRecvTimeout = 0;
    return 1;
}

void CNet_Socket::Shutdown()
{
    m_socket.Shutdown();
}

int CNet_Socket::Send(const unsigned char* data, int length)
{
    return m_socket.Send(data, length) ? 1 : 0;
}

int CNet_Socket::Receive(NetStatus& status)
{
    return m_socket.Receive(g_netRecvBuf, kNetRecvBufSize, status);
}

int CNet_Socket::ReceiveShort(NetStatus& status)
{
    return m_socket.Receive(g_netRecvBuf, kShortReceive, status);
}

// A firmware update sets the time-out before every reply: the call is made
// only when it changes.
int CNet_Socket::SetReceiveTimeout(int ms)
{
    if (ms == m_nAppliedRecvTimeout)
        return 1;
    if (m_socket.SetReceiveTimeout(ms)) {
        m_nAppliedRecvTimeout = ms;
        return 1;
    }
    // A socket whose time-out cannot be set is closed, and the caller sees 0.
    Close();
    return 0;
}

bool CNet_Socket::IsDeviceInSubnet(const std::string& adapterAddress, const std::string& adapterMask,
                                   const std::string& deviceIp)
{
    std::array<int, 4> address{}, mask{}, device{};
    if (!ParseOctets(adapterAddress, address) || !ParseOctets(adapterMask, mask) || !ParseOctets(deviceIp, device))
        return false;
    int fullOctets = 0, agreeing = 0;
    for (int i = 0; i < 4; ++i) {
        if (mask[i] != 255)
            continue;
        ++fullOctets;
        agreeing += address[i] == device[i];
    }
    return fullOctets > 0 && agreeing == fullOctets;
}

bool CNet_Socket::FindAdapterInSubnet() const
{
    std::vector<NetAdapter> adapters;
    if (!NetBackend().ListAdapters(adapters))
        return false;
    const std::string device = g_deviceIp;
    return std::any_of(adapters.begin(), adapters.end(),
                       [&](const NetAdapter& a) { return IsDeviceInSubnet(a.address, a.mask, device); });
}

bool CNet_Socket::PingDevice(const CStopSignal* stop) const
{
    std::string output;
    return NetBackend().Ping(g_deviceIp, kPingTimeoutMs, stop, output) && HasTtl(output);
}

void CNet_Socket::StartPingTimer()
{
    m_pPingThread->SetOwner(this);
    m_pPingThread->StartTimer(kPingPeriodMs);
}

void CNet_Socket::LookAgain()
{
    m_pPingThread->StopTimer(); // a step still running must not restore the flag afterwards
    m_bReachable = 0;
    StartPingTimer();
}

void CNet_Socket::StopPingThread(int timerOnly)
{
    m_pPingThread->StopTimer();
    if (!timerOnly)
        m_pPingThread->Quit();
}

int CNet_Socket::CheckLinkStep(const CStopSignal& stop)
{
    if (!FindAdapterInSubnet()) {
        // A stop request returns before the flag or the counter changes; otherwise the step counts
        // as unreachable.
        if (stop.IsRequested())
            return 0;
        m_bReachable = 0;
        ++m_nUnreachable;
        stop.SleepFor(kStepPauseMs);
        return 0;
    }
    if (stop.IsRequested())
        return 0;
    // A device that is already reachable keeps its state without a new ping; only an unreachable
    // one is pinged again.
    m_bLastPing = m_bReachable;
    if (!m_bReachable) {
        m_bLastPing = PingDevice(&stop) ? 1 : 0;
        if (m_bLastPing) {
            // After a firmware image transfer, this pause gives the amplifier 5000 ms more before
            // it is reported reachable, and the flag is cleared once it answers.
            if (g_fwIoStop == 1)
                stop.SleepFor(kFirmwareRestartMs);
            g_fwIoStop = 0;
            if (stop.IsRequested())
                return 0;
            m_bReachable = 1; // the view may connect as soon as it is told
            PostToView(WM_NET_REACHABLE, 0, 0);
        }
    }
    if (stop.IsRequested())
        return 0;
    // The step's result is stored last and returned (1 when reachable), after a pause of 1000 ms.
    m_bReachable = m_bLastPing;
    if (!m_bLastPing)
        ++m_nUnreachable;
    stop.SleepFor(kStepPauseMs);
    return m_bReachable;
}
