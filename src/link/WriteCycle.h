#pragma once
// What the USB and the TCP write cycles share: the command layer whose front
// packet they write and whose parser they feed, the source of the next packet
// when the queue is empty, and the report of a lost link. A cycle holds
// g_ioLock to take its packet from the queue and to parse, never while it
// waits for the transport; only the I/O thread touches the packet in flight.
#include "link/IoCycle.h"
#include "model/SendData.h"
#include "platform/core/IoLock.h"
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

    // A new I/O thread runs for a new connection: nothing of an earlier
    // reply is taken for its bytes.
    void OnIoStart() override;

protected:
    // When the queue is empty: queues the next pending packet, which this
    // cycle then writes. The packet to write, or null when there is none.
    CSendData* FrontOrNextPending();

    // A packet is written at most twice: a refused one is written again at
    // once, and an amplifier that took neither write is lost. Only a write
    // that starts from the frame's first byte counts; a cycle that resumes a
    // frame part-way or only reads its reply is no new write. Counts the write
    // about to start, under g_ioLock; false when it would be a third, and the
    // link is then reported lost (the transport posts that once per run).
    bool MayWrite(CSendData& packet, const CStopSignal& stop);
    // Posts WM_LINK_LOST (0, 0) as the transport does.
    virtual void ReportLinkLost(const CStopSignal& stop) = 0;

    // The front packet as the read begins, with its refused mark cleared.
    // Takes g_ioLock.
    CSendData* BeginReply();
    // Runs one step of the reply parser under g_ioLock. True when it ended the
    // read: a reply completed, or the amplifier refused the packet, which is
    // then written again in the next cycle (MayWrite) rather than waited for.
    template <class Parse> bool ReplyEnded(const CSendData* packet, Parse parse)
    {
        IoLockGuard lock(g_ioLock);
        return parse() == 1 || WasRefused(packet);
    }

    // Posts WM_LINK_LOST (0, lParam) to the main view, unless the I/O is being
    // stopped (the view is closing the link anyway).
    static void PostLinkLost(const CStopSignal& stop, LPARAM lParam);

    CKTVCommand& m_command;

private:
    bool WasRefused(const CSendData* packet) const;

    PendingSource m_nextPending;
};
