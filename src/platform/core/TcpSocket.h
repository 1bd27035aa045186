#pragma once
// A TCP client socket over IPv4 with blocking sends and receives bounded by
// time-outs. Shutdown may be called from any thread to end a blocking call.
#include <atomic>
#include <mutex>
#include <string>

class CStopSignal;

enum class NetStatus {
    Ok,       // bytes were transferred
    TimedOut, // nothing arrived within the receive time-out
    Closed,   // the peer closed the connection (or it was shut down here)
    Failed,   // any other socket error
};

class CTcpSocket {
public:
    CTcpSocket() = default;
    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;
    ~CTcpSocket() { Close(); }

    // Connects to a dotted IPv4 address. Gives up after connectTimeoutMs, or
    // early when stop is requested. Replaces any open connection.
    bool Connect(const std::string& ip, int port, int connectTimeoutMs, const CStopSignal* stop = nullptr);
    bool SetSendTimeout(int ms);
    bool SetReceiveTimeout(int ms);

    // Sends all bytes; false when the connection cannot take them.
    bool Send(const unsigned char* data, int length);
    // Receives up to capacity bytes; returns the count (0 unless status is Ok).
    int Receive(unsigned char* buffer, int capacity, NetStatus& status);

    void Shutdown();
    void Close();
    bool IsOpen() const { return m_fd.load() >= 0; }

private:
    bool SetTimeout(int option, int ms);

    std::mutex m_mutex; // guards opening, shutting down and closing the descriptor
    std::atomic<int> m_fd{-1};
};
