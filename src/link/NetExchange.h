#pragma once
// The write cycle over TCP: sends the front packet whole and feeds the reply
// chunk by chunk to the parser. A packet is sent at most twice; the cycle that
// would send it a third time declares the link lost.
#include "link/WriteCycle.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CNet_Socket;

class CNetExchange : public CWriteCycle {
public:
    // connected is the view's connected flag (the reader gives up quietly
    // when it is 0).
    CNetExchange(CKTVCommand& command, CNet_Socket& netLink, const std::atomic<int>& connected)
        : CWriteCycle(command), m_netLink(netLink), m_bConnected(connected)
    {
    }

    // NetExchange: one cycle. g_ioLock is held to take the frame from the
    // queue and to parse each chunk, not while sending, receiving or
    // reconnecting.
    void RunCycle(const CStopSignal& stop) override;
    void Unblock() override;
    // The reachability check looks for the amplifier again.
    void OnIoStopped() override;

private:
    enum class Next { Done, ReadReply, Reconnect };

    Next NetWritePacket(const CStopSignal& stop);
    Next NetReadReply(const CStopSignal& stop);
    // Close, pause 2000 ms, connect again; the packet stays at the front.
    void Reconnect(const CStopSignal& stop);
    // The connection is gone: no more cycles until the view reconnects.
    void LinkLost(const CStopSignal& stop, LPARAM lParam);
    void ReportLinkLost(const CStopSignal& stop) override;

    CNet_Socket& m_netLink;
    const std::atomic<int>& m_bConnected;
    std::vector<unsigned char> m_frame; // the frame being sent
    int m_nNetReceived = 0;
    std::int64_t m_ioStartTime = 0;
};
