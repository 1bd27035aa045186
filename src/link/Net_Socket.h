#pragma once
// The TCP link to the amplifier's WiFi module, and the reachability check that
// finds the amplifier: an adapter in its subnet and an answer to ping.
#include "platform/core/TcpSocket.h"

#include <atomic>
#include <memory>
#include <string>

class CPing_Net_Thread;
class CStopSignal;

constexpr int kNetRecvBufSize = 400;
extern unsigned char g_netRecvBuf[kNetRecvBufSize]; // the receive buffer the reply parser reads

class CNet_Socket {
public:
    CNet_Socket(); // starts the reachability thread, timer stopped; not reachable
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;
    ~CNet_Socket();

    // Connects to g_deviceIp:g_tcpPort; refused unless reachable and the
    // amplifier answers a ping now. stop cuts the ping and the connect short.
    int Connect(const CStopSignal* stop = nullptr);
    int Close();
    // Ends a blocking send or receive from another thread; the link is then dead.
    void Shutdown();
    int Send(const unsigned char* data, int length);
    // Receive up to 400 (ReceiveShort: 16) bytes into g_netRecvBuf; the byte
    // count, with the outcome in status.
    int Receive(NetStatus& status);
    int ReceiveShort(NetStatus& status);
    // On failure closes the socket and returns 0.
    int SetReceiveTimeout(int ms);

    bool IsNetworkPresent() const { return FindAdapterInSubnet(); }
    bool FindAdapterInSubnet() const;
    static bool IsDeviceInSubnet(const std::string& adapterAddress, const std::string& adapterMask,
                                 const std::string& deviceIp);
    bool PingDevice(const CStopSignal* stop = nullptr) const;

    // (Re)starts the 500 ms reachability timer; the reachable flag stays.
    void StartPingTimer();
    // The amplifier is known to restart (a firmware update ended): not
    // reachable until a ping answers again, which is then told as any return.
    void LookAgain();
    // Stops the timer; with timerOnly 0 also ends the reachability thread.
    void StopPingThread(int timerOnly);
    // One reachability step; stop is requested while the timer is stopped.
    int CheckLinkStep(const CStopSignal& stop);

    int IsReachable() const { return m_bReachable.load(); }
    // How often a step found the amplifier unreachable (no adapter in its
    // subnet, or no answer to ping): a change tells that it has been away.
    int UnreachableCount() const { return m_nUnreachable.load(); }

private:
    CTcpSocket m_socket;
    std::unique_ptr<CPing_Net_Thread> m_pPingThread;
    std::atomic<int> m_bReachable{0};
    int m_nSendTimeout = 1000;
    int m_nRecvTimeout = 1000;
    std::atomic<int> m_nAppliedRecvTimeout{0}; // on the open connection; 0 before one is set
    int m_bLastPing = 0;
    std::atomic<int> m_nUnreachable{0};
};
