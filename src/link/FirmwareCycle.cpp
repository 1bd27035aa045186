/*
 * Chooses reply waits per firmware command kind from a table, with separate USB and network values
 * and defaults for unlisted kinds. A firmware cycle takes the front packet of the command queue
 * under g_ioLock, asking the transfer to queue its next step when the queue is empty. It then
 * counts the attempt and copies the packet into the send block. Running out of attempts reports
 * the link lost only once for each cycle object.
 */
#include "link/FirmwareCycle.h"

#include <algorithm>

#include "link/FirmwareProtocol.h"
#include "link/FirmwareTransfer.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/StopSignal.h"

namespace {

constexpr int kNothingToSendMs = 50;

struct SReplyWait {
    int kind;
    int usbMs;
    int netMs;
};
constexpr SReplyWait kReplyWaits[] = {
    {FW_HEX_APPLY, 3000, 10000},
    {FW_HEX_START, 8000, 8000},
    {FW_HEX_DATA, 2000, 2000},
    {FW_HEX_END, 2000, 0},
    {FW_DSP_REQUEST_INFO, 40000, 50000},
    {FW_DSP_DATA, 10000, 10000},
};

const SReplyWait* FindReplyWait(int kind)
{
    for (const SReplyWait& wait : kReplyWaits)
        if (wait.kind == kind)
            return &wait;
    return nullptr;
}

} // namespace

int UsbReplyBudgetMs(int kind)
{
    const SReplyWait* wait = FindReplyWait(kind);
    // Unlisted kinds wait 2000 ms on USB; on the network they get 0.
    return wait ? wait->usbMs : 2000;
}

int NetReceiveTimeoutMs(int kind)
{
    const SReplyWait* wait = FindReplyWait(kind);
    return wait ? wait->netMs : 0;
}

CSendData* CFirmwareCycle::TakePacket(const CStopSignal& stop, int maxAttempts58, int maxAttempts)
{
    CSendData* packet = nullptr;
    bool exhausted = false;
    {
        IoLockGuard lock(g_ioLock);
        if (!m_command.FrontPacket())
            m_transfer.QueueNextFirmwareStep();
        packet = m_command.FrontPacket();
        if (packet) {
            m_nKind = packet->GetCommand();
            m_transfer.SetLastCommandCode(m_nKind);
            packet->SetRetryCount(packet->GetRetryCount() + 1);
            packet->SetRefused(0);
            packet->ResetChunks();
            // The DSP info request has its own attempt limit. For example, with a limit of 3, the
            // fourth take finds the count at 4 and gives up.
            const int limit = m_nKind == FW_DSP_REQUEST_INFO ? maxAttempts58 : maxAttempts;
            exhausted = packet->GetRetryCount() > limit;
            // The wakeup packet goes in at offset 0; every other packet starts one byte in.
            CopyBlock(*packet, m_nKind == FW_WAKEUP ? 0 : 1);
        }
    }
    if (exhausted) {
        LinkLost(stop);
        return nullptr;
    }
    if (!packet)
        stop.SleepFor(kNothingToSendMs);
    return packet;
}

void CFirmwareCycle::CopyBlock(const CSendData& packet, int at)
{
    m_block.fill(0);
    // Copies at most what fits after the offset; the rest of the zeroed block stays 0.
    const int n = std::min(packet.GetLength(), static_cast<int>(m_block.size()) - at);
    std::copy_n(packet.GetBuffer(), n, m_block.begin() + at);
}

bool CFirmwareCycle::WakeupDone()
{
    if (MonotonicMs() - m_startMs <= m_timings.wakeupMs)
        return false;
    IoLockGuard lock(g_ioLock);
    // Pops only if the front packet is still this cycle's packet, so a queue that changed in the
    // meantime is left alone.
    if (m_command.FrontPacket() == m_packet)
        m_command.PopPacket();
    return true;
}

void CFirmwareCycle::LinkLost(const CStopSignal& stop)
{
    if (!stop.IsRequested() && !m_bLost.exchange(true))
        m_transfer.PostLinkLost();
}

bool CFirmwareCycle::IsIdle() const
{
    return m_bLost || g_fwAbort == 1;
}
