#include "link/NetExchange.h"

#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/StopSignal.h"

namespace {

constexpr int kReplyLimitMs = 4000;   // a cycle without a complete reply
constexpr int kReconnectPauseMs = 2000;
constexpr LPARAM kLostNoReply = 2;    // lParam of WM_LINK_LOST after the reply limit

} // namespace

void CNetExchange::RunCycle(const CStopSignal& stop)
{
    m_ioStartTime = MonotonicMs();
    Next next = NetWritePacket(stop);
    if (next == Next::ReadReply)
        next = NetReadReply(stop);
    if (next == Next::Reconnect)
        Reconnect(stop);
}

void CNetExchange::Unblock()
{
    m_netLink.Shutdown();
}

void CNetExchange::OnIoStopped()
{
    m_netLink.StartPingTimer();
}

// The frame is copied under g_ioLock and sent without it.
CNetExchange::Next CNetExchange::NetWritePacket(const CStopSignal& stop)
{
    {
        IoLockGuard lock(g_ioLock);
        CSendData* packet = FrontOrNextPending();
        if (!packet || packet->GetCommand() != 0) // a firmware packet: the firmware cycle sends it
            return Next::Done;
        packet->ResetChunks(); // a whole frame from its first byte
        if (!MayWrite(*packet, stop))
            return Next::Done;
        m_frame.assign(packet->GetBuffer(), packet->GetBuffer() + packet->GetLength());
    }
    return m_netLink.Send(m_frame.data(), static_cast<int>(m_frame.size())) ? Next::ReadReply : Next::Reconnect;
}

CNetExchange::Next CNetExchange::NetReadReply(const CStopSignal& stop)
{
    const CSendData* packet = BeginReply();
    for (;;) {
        NetStatus status;
        m_nNetReceived = m_netLink.Receive(status);
        if (stop.IsRequested())
            return Next::Done;
        if (status == NetStatus::TimedOut) {
            // The reply wait is over: a frame still incomplete was cut or false.
            if (ReplyEnded(packet, [this] { return m_command.OnReplyWaitOver(); }))
                return Next::Done;
            if (m_netLink.IsNetworkPresent())
                return Next::Reconnect;
            LinkLost(stop, 0);
            return Next::Done;
        }
        if (status != NetStatus::Ok) { // closed by the peer or broken: lost at once
            LinkLost(stop, 0);
            return Next::Done;
        }
        if (ReplyEnded(packet, [this] { return m_command.OnNetBytes(g_netRecvBuf, m_nNetReceived); }))
            return Next::Done;
        if (MonotonicMs() - m_ioStartTime >= kReplyLimitMs) {
            if (m_bConnected == 0)
                return Next::Done;
            if (m_netLink.IsNetworkPresent())
                return Next::Reconnect;
            LinkLost(stop, kLostNoReply);
            return Next::Done;
        }
    }
}

void CNetExchange::Reconnect(const CStopSignal& stop)
{
    m_netLink.Close();
    {
        IoLockGuard lock(g_ioLock);
        m_command.ResetParser(); // nothing of the old connection is taken for the new one's bytes
    }
    if (stop.SleepFor(kReconnectPauseMs))
        m_netLink.Connect(&stop);
}

void CNetExchange::ReportLinkLost(const CStopSignal& stop)
{
    LinkLost(stop, 0);
}

void CNetExchange::LinkLost(const CStopSignal& stop, LPARAM lParam)
{
    g_tcpConnected = 0;
    PostLinkLost(stop, lParam);
}
