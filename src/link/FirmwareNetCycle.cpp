/*
 * Runs one TCP firmware cycle: the front packet goes out as a block, then replies feed the parser
 * until the packet leaves the front, is refused or the connection fails. The wake-up block is
 * resent in a loop with no reply read. HEXEnd ends the update as soon as it is sent. A failed
 * reconnect reports the link lost.
 */
#include "link/FirmwareNetCycle.h"

#include "link/FirmwareProtocol.h"
#include "link/FirmwareTransfer.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/StopSignal.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kUnreachablePauseMs = 100;
constexpr int kSendRetryPauseMs = 1000;
constexpr int kWakeupGapMs = 5;
constexpr int kMaxSends = 2;
constexpr int kBlockSize = 65;

} // namespace

void CFirmwareNetCycle::RunCycle(const CStopSignal& stop)
{
    // When idle or unreachable, the cycle only pauses, so the I/O thread does not spin.
    if (IsIdle() || m_net.IsReachable() != 1) {
        stop.SleepFor(kUnreachablePauseMs);
        return;
    }
    m_startMs = MonotonicMs();
    if (NetWritePacket(stop))
        NetReadReply(stop);
}

void CFirmwareNetCycle::Unblock()
{
    m_net.Shutdown();
}

bool CFirmwareNetCycle::Reconnect(const CStopSignal& stop, int pauseMs)
{
    m_net.Close();
    if (!stop.SleepFor(pauseMs) || m_net.IsReachable() != 1)
        return false;
    if (m_net.Connect(&stop) != 1)
        return false;
    IoLockGuard lock(g_ioLock);
    // The parser is reset under g_ioLock after a good connect, so it holds nothing from the old
    // connection's stream.
    m_command.ResetParser();
    return true;
}

bool CFirmwareNetCycle::NetWritePacket(const CStopSignal& stop)
{
    m_packet = TakePacket(stop, kMaxSends, kMaxSends);
    if (!m_packet)
        return false;
    if (m_nKind == FW_WAKEUP) {
        SendWakeup(stop);
        // Nothing answers the wake-up block, so no read follows it.
        return false;
    }
    while (m_net.Send(m_block.data(), kBlockSize) != 1) {
        if (stop.IsRequested())
            return false;
        // After a 1 s pause and a new connection, the same block is sent again.
        if (!Reconnect(stop, kSendRetryPauseMs)) {
            LinkLost(stop);
            return false;
        }
    }
    return true;
}

void CFirmwareNetCycle::SendWakeup(const CStopSignal& stop)
{
    m_transfer.ShowStatus(EFirmwareText::ConnectedNet);
    while (!stop.IsRequested() && m_net.IsReachable() == 1) {
        if (m_net.Send(m_block.data(), kBlockSize) != 1)
            Reconnect(stop, m_timings.reconnectMs);
        else
            stop.SleepFor(kWakeupGapMs);
        if (WakeupDone())
            return;
    }
}

void CFirmwareNetCycle::NetReadReply(const CStopSignal& stop)
{
    if (m_nKind == FW_HEX_END) {
        IoLockGuard lock(g_ioLock);
        // The update finishes only while this packet is still at the front.
        if (m_command.FrontPacket() == m_packet)
            m_transfer.FinishFirmwareUpdate();
        return;
    }
    if (const int timeout = NetReceiveTimeoutMs(m_nKind))
        m_net.SetReceiveTimeout(timeout);
    if (m_nKind == FW_DSP_REQUEST_INFO)
        m_transfer.ShowStatus(EFirmwareText::Erasing);
    for (;;) {
        if (stop.IsRequested() || g_fwAbort == 1)
            return;
        NetStatus status = NetStatus::Ok;
        const int n = m_net.ReceiveShort(status);
        if (stop.IsRequested())
            return;
        if (status == NetStatus::Ok && n > 0) {
            IoLockGuard lock(g_ioLock);
            if (g_fwAbort == 1)
                return;
            m_command.OnNetBytes(g_netRecvBuf, n);
            // A changed front means the parser took the acknowledgement. A refused packet stays
            // queued for the next cycle to send again.
            if (m_command.FrontPacket() != m_packet || m_packet->IsRefused())
                return; // acknowledged, or sent again by the next cycle
            continue;
        }
        // Timed out, closed or broken: connect again and let the next cycle
        // send the packet again.
        const int pause = status == NetStatus::TimedOut ? 0 : m_timings.reconnectMs;
        if (!Reconnect(stop, pause))
            LinkLost(stop);
        return;
    }
}
