/*
 * Opens an IPv4 TCP connection with a non-blocking connect that is polled in short slices, so a
 * deadline or a stop request can end it, then makes the socket blocking again and publishes the
 * descriptor. Send and Receive load the atomic descriptor without the mutex and block up to the
 * time-outs set on the socket. Shutdown and Close take the mutex, and Close swaps in -1.
 */
#include "platform/core/TcpSocket.h"

#include "platform/core/Clock.h"
#include "platform/core/StopSignal.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kConnectPollSliceMs = 20;

bool SetBlocking(int fd, bool blocking)
{
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for a non-blocking connect to finish; true when it succeeded.
bool FinishConnect(int fd, int timeoutMs, const CStopSignal* stop)
{
    const std::int64_t deadline = MonotonicMs() + timeoutMs;
    for (;;) {
        if (stop && stop->IsRequested())
            return false;
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        // Polls at most kConnectPollSliceMs at a time so that a stop is seen soon: with 45 ms left
        // it waits 20, 20, then 5.
        int ready = poll(&pfd, 1, static_cast<int>(std::min<std::int64_t>(left, kConnectPollSliceMs)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0) {
            int error = 0;
            socklen_t size = sizeof error;
            // Writable means the connect has ended; SO_ERROR tells success from failure.
            return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
}

} // namespace

bool CTcpSocket::Connect(const std::string& ip, int port, int connectTimeoutMs, const CStopSignal* stop)
{
    // Any earlier connection is closed first, even when the arguments below are refused.
    Close();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1)
        return false;

    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one); // every frame goes out at once
    bool connected = SetBlocking(fd, false);
    if (connected && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        connected = errno == EINPROGRESS && FinishConnect(fd, connectTimeoutMs, stop);
    if (!connected || !SetBlocking(fd, true)) {
        close(fd);
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_fd.store(fd);
    return true;
}

bool CTcpSocket::SetTimeout(int option, int ms)
{
    // 2500 ms becomes 2 s and 500000 µs.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    int fd = m_fd.load();
    return fd >= 0 && setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

bool CTcpSocket::SetSendTimeout(int ms)
{
    return SetTimeout(SO_SNDTIMEO, ms);
}

bool CTcpSocket::SetReceiveTimeout(int ms)
{
    return SetTimeout(SO_RCVTIMEO, ms);
}

bool CTcpSocket::Send(const unsigned char* data, int length)
{
    int fd = m_fd.load();
    int sent = 0;
    while (fd >= 0 && sent < length) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE; a partial send loops for the rest.
        ssize_t n = send(fd, data + sent, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<int>(n);
    }
    // A length of zero on an open socket gives true.
    return fd >= 0;
}

int CTcpSocket::Receive(unsigned char* buffer, int capacity, NetStatus& status)
{
    int fd = m_fd.load();
    if (fd < 0) {
        status = NetStatus::Failed;
        return 0;
    }
    for (;;) {
        ssize_t n = recv(fd, buffer, static_cast<std::size_t>(capacity), 0);
        if (n > 0) {
            status = NetStatus::Ok;
            return static_cast<int>(n);
        }
        if (n == 0)
            status = NetStatus::Closed;
        else if (errno == EINTR)
            continue;
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            status = NetStatus::TimedOut;
        else
            status = NetStatus::Failed;
        return 0;
    }
}

void CTcpSocket::Shutdown()
{
    std::lock_guard lock(m_mutex);
    if (int fd = m_fd.load(); fd >= 0)
        shutdown(fd, SHUT_RDWR);
}

void CTcpSocket::Close()
{
    std::lock_guard lock(m_mutex);
    // The exchange lets only one caller close a given descriptor.
    if (int fd = m_fd.exchange(-1); fd >= 0)
        close(fd);
}
