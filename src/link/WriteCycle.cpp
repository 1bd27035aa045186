/*
 * Carries out the steps that the USB and TCP write cycles share. These are filling an empty queue
 * with the next pending packet or a status poll, counting the writes that start at a frame's first
 * byte, and clearing and testing a packet's refused mark under g_ioLock.
 */
#include "link/WriteCycle.h"

#include "link/KTVCommand.h"
#include "model/FrameBuilder.h"
#include "platform/core/StopSignal.h"
#include "app/WindowMessages.h"

void CWriteCycle::OnIoStart()
{
    IoLockGuard lock(g_ioLock);
    m_command.ResetParser();
}

CSendData* CWriteCycle::FrontOrNextPending()
{
    // With no source set, a status-poll item is built; the front is then read again, so the caller
    // gets whatever the queue now holds first.
    if (!m_command.FrontPacket())
        m_command.PushPacket(m_nextPending ? m_nextPending() : BuildItemWritePacket(ITEM_STATUS_POLL, 0, 0));
    return m_command.FrontPacket();
}

bool CWriteCycle::MayWrite(CSendData& packet, const CStopSignal& stop)
{
    constexpr int kMaxWrites = 2;
    if (!packet.IsAtFrameStart())
        return true;
    // A worked count: the first write from the frame start moves the count from 0 to 1, and the
    // rewrite after a refusal moves it from 1 to 2. A third start finds 2, so it reports the link
    // lost and is refused.
    if (packet.GetRetryCount() >= kMaxWrites) {
        ReportLinkLost(stop);
        return false;
    }
    packet.SetRetryCount(packet.GetRetryCount() + 1);
    return true;
}

CSendData* CWriteCycle::BeginReply()
{
    IoLockGuard lock(g_ioLock);
    CSendData* front = m_command.FrontPacket();
    if (front)
        front->SetRefused(0);
    return front;
}

bool CWriteCycle::WasRefused(const CSendData* packet) const
{
    // Compared with the current front, so a packet popped or replaced since BeginReply is not
    // taken as refused.
    return packet && packet == m_command.FrontPacket() && packet->IsRefused();
}

void CWriteCycle::PostLinkLost(const CStopSignal& stop, LPARAM lParam)
{
    if (!stop.IsRequested())
        PostToView(WM_LINK_LOST, 0, lParam);
}
