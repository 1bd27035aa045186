#pragma once
// What the USB and the TCP write cycles share: the command layer whose front
// packet they write and whose parser they feed, the source of the next packet
// when the queue is empty, and the report of a lost link.
#include "link/IoCycle.h"
#include "model/SendData.h"
#include "platform/core/MessageTarget.h"

#include <functional>
#include <memory>

class CKTVCommand;

// The model's pending-item scan (CKTV_Data::NextDirtyPacket): the next pending
// item framed as a packet, the status poll when nothing is pending, or null.
// Called on the I/O thread under g_ioLock.
using PendingSource = std::function<std::unique_ptr<CSendData>()>;

class CWriteCycle : public CIoCycle {
public:
    explicit CWriteCycle(CKTVCommand& command) : m_command(command) {}

    // Without a source the cycle queues the status poll.
    void SetPendingSource(PendingSource source) { m_nextPending = std::move(source); }

protected:
    // When the queue is empty: queues the next pending packet, which this
    // cycle then writes. The packet to write, or null when there is none.
    CSendData* FrontOrNextPending();

    // The front packet as the read begins, with its refused mark cleared.
    CSendData* BeginReply();
    // True when the amplifier refused the packet during this read: it is to
    // be written again in the next cycle rather than waited for.
    bool WasRefused(const CSendData* packet) const;

    // Posts WM_LINK_LOST (0, lParam) to the main view, unless the I/O is being
    // stopped (the view is closing the link anyway).
    static void PostLinkLost(const CStopSignal& stop, LPARAM lParam);

    CKTVCommand& m_command;

private:
    PendingSource m_nextPending;
};
