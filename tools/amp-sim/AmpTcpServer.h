#pragma once
// The simulated amplifier's WiFi module: one TCP connection at a time on
// 127.0.0.1, requests read chunk by chunk, one reply per request. A new
// connection replaces the previous one.
#include "link/FrameAssembler.h"

#include <atomic>
#include <cstdint>
#include <thread>

class CAmpSimulator;
struct SAmpResponse;

class CAmpTcpServer {
public:
    explicit CAmpTcpServer(CAmpSimulator& sim) : m_sim(sim) {}
    ~CAmpTcpServer() { Stop(); }
    CAmpTcpServer(const CAmpTcpServer&) = delete;
    CAmpTcpServer& operator=(const CAmpTcpServer&) = delete;

    // Listens on 127.0.0.1 at the port (0 picks a free one) and serves on a
    // thread of its own. False when the port cannot be had.
    bool Start(std::uint16_t port);
    std::uint16_t Port() const { return m_port; }
    // A connection is open.
    bool HasClient() const { return m_clientFd >= 0; }
    // Closes the connection and the listener; returns within a poll period.
    void Stop();

private:
    void Run();
    void Accept();
    void Receive();
    bool SendReply(const SAmpResponse& response);
    void CloseClient();
    // The amplifier restarts: the connection goes, and the amplifier is off
    // the network (no ping answers) for downMs.
    void Restart(int downMs);
    // Sleeps up to ms; false when the server is stopping.
    bool Pause(int ms) const;

    CAmpSimulator& m_sim;
    int m_listenFd = -1;
    std::atomic<int> m_clientFd{-1};
    std::uint16_t m_port = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
    CFrameAssembler m_assembler;
};
