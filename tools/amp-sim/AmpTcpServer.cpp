/*
 * Serves the simulated amplifier over a loopback TCP socket on a background thread. Start binds
 * the socket and launches Run, which polls the listener and the single client every kPollMs.
 * Accept replaces the current client and resets the frame assembler. Receive feeds bytes to the
 * assembler and has the simulator answer each complete request, applying the response's delay,
 * byte gap, close or restart. Stop sets m_bStop, which Run and Pause both check, then joins the
 * thread and closes the sockets.
 */
#include "amp-sim/AmpTcpServer.h"

#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpSimulator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>

namespace {
constexpr int kPollMs = 20;
constexpr std::size_t kChunk = 400;

// Loops over partial sends. MSG_NOSIGNAL turns a write to a closed peer into an error instead of
// SIGPIPE; a result of zero or an error gives false.
bool SendAll(int fd, const std::vector<BYTE>& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool CAmpTcpServer::Start(std::uint16_t port)
{
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    const int yes = 1;
    // Lets a quick rerun bind the same port while old connections are still in TIME_WAIT.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // getsockname reads back the bound address, so asking for port 0 still leaves the real port in
    // m_port. The backlog is 1.
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listenFd, 1) != 0 ||
        getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_bStop = false;
    m_thread = std::thread(&CAmpTcpServer::Run, this);
    return true;
}

void CAmpTcpServer::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    CloseClient();
    if (m_listenFd >= 0)
        close(m_listenFd);
    m_listenFd = -1;
}

void CAmpTcpServer::Run()
{
    while (!m_bStop) {
        std::array<pollfd, 2> fds = {pollfd{m_listenFd, POLLIN, 0}, pollfd{m_clientFd, POLLIN, 0}};
        // With no client, m_clientFd is -1 and only the listener entry is polled.
        const nfds_t count = m_clientFd >= 0 ? 2 : 1;
        // A timeout or error just loops back to check m_bStop; this is what keeps Stop's wait
        // within one poll period.
        if (poll(fds.data(), count, kPollMs) <= 0)
            continue;
        // The listener is handled first; a client that is also readable is served on the next
        // pass.
        if (fds[0].revents & POLLIN)
            Accept();
        else if (count == 2 && fds[1].revents != 0)
            Receive();
    }
}

void CAmpTcpServer::Accept()
{
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    CloseClient();
    m_clientFd = fd;
    // Without the reset, a partial request left by the old connection would join the new
    // connection's bytes.
    m_assembler.Reset();
}

// Reads one chunk and answers every request completed in it.
void CAmpTcpServer::Receive()
{
    std::array<BYTE, kChunk> chunk{};
    const ssize_t n = recv(m_clientFd, chunk.data(), chunk.size(), 0);
    if (n <= 0) {
        CloseClient();
        return;
    }
    m_sim.Observe(chunk.data(), static_cast<std::size_t>(n));
    std::size_t used = 0;
    while (used < static_cast<std::size_t>(n)) {
        // A chunk may hold several requests or end partway through one. The unfinished tail stays
        // in the assembler until the next Receive.
        used += m_assembler.Feed(chunk.data() + used, static_cast<std::size_t>(n) - used);
        if (!m_assembler.Ready())
            break;
        const SAmpResponse response = m_sim.Respond(m_assembler, EAmpLink::Tcp);
        // The delay comes before anything is sent; if the server stops meanwhile, the reply is
        // dropped.
        if (!Pause(response.delayMs))
            return;
        // Requests still left in this chunk are discarded along with the connection.
        if (response.restartMs >= 0) {
            Restart(response.restartMs);
            return;
        }
        if (!SendReply(response) || response.close) {
            CloseClient();
            return;
        }
    }
}

// The reply at once, or byte by byte with the response's gap; false when the
// connection failed or the server is stopping.
bool CAmpTcpServer::SendReply(const SAmpResponse& response)
{
    if (response.gapMs <= 0)
        return SendAll(m_clientFd, response.reply);
    for (BYTE byte : response.reply)
        if (!SendAll(m_clientFd, {byte}) || !Pause(response.gapMs))
            return false;
    return true;
}

void CAmpTcpServer::CloseClient()
{
    if (m_clientFd >= 0)
        close(m_clientFd);
    m_clientFd = -1;
}

void CAmpTcpServer::Restart(int downMs)
{
    CloseClient();
    // While off the network, pings fail. Pause blocks the server thread, so no connection is
    // accepted until downMs has passed.
    m_sim.Net().SetOffNetwork(true);
    Pause(downMs);
    m_sim.Net().SetOffNetwork(false);
}

bool CAmpTcpServer::Pause(int ms) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (m_bStop)
            return false;
        // Sleeps in slices of at most kPollMs, so a stop is seen within about 20 ms. For example,
        // 300 ms takes 15 slices.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kPollMs)));
    }
    return !m_bStop;
}
