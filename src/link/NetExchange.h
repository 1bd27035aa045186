#pragma once
// The write cycle over TCP: sends the front packet whole and feeds the reply
// chunk by chunk to the parser. A packet is sent at most twice; the cycle that
// would send it a third time declares the link lost.
#include "link/WriteCycle.h"

#include <atomic>
#include <cstdint>

class CNet_Socket;

class CNetExchange : public CWriteCycle {
public:
    // connected is the view's connected flag (the reader gives up quietly
    // when it is 0).
    CNetExchange(CKTVCommand& command, CNet_Socket& netLink, const std::atomic<int>& connected)
        : CWriteCycle(command), m_netLink(netLink), m_bConnected(connected)
    {
    }

    // NetExchange: one cycle; the write and the reply read run under g_ioLock,
    // a reconnect after them without it.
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

    CNet_Socket& m_netLink;
    const std::atomic<int>& m_bConnected;
    int m_nNetReceived = 0;
    std::int64_t m_ioStartTime = 0;
};
