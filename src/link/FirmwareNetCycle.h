#pragma once
// NetFirmwareExchange: one firmware cycle over the TCP link. Packets go out
// as 65-byte blocks (a zero, then the frame, as the USB reports carry it);
// the wake-up pattern is sent for a while without a reply; HEXEnd is not
// answered over the network, so the update ends once it was sent. A packet
// is sent at most twice; a broken connection is made again meanwhile.
#include "link/FirmwareCycle.h"

class CNet_Socket;

class CFirmwareNetCycle : public CFirmwareCycle {
public:
    CFirmwareNetCycle(CKTVCommand& command, CFirmwareTransfer& transfer, CNet_Socket& net)
        : CFirmwareCycle(command, transfer, {4000}), m_net(net)
    {
    }
    void RunCycle(const CStopSignal& stop) override;
    void Unblock() override;

private:
    bool NetWritePacket(const CStopSignal& stop);
    void SendWakeup(const CStopSignal& stop);
    void NetReadReply(const CStopSignal& stop);
    // Closes the socket, waits and connects again; false when the amplifier
    // is no longer reachable or the connect failed.
    bool Reconnect(const CStopSignal& stop, int pauseMs);

    CNet_Socket& m_net;
};
