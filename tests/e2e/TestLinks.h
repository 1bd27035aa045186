#pragma once
// Minimal loopback links for driving the command layer against the simulated
// amplifier: write the front packet, feed the reply to the parser (or, over
// TCP, hand back the reply's payload as it came).
#include "link/FrameAssembler.h"
#include "link/KTVCommand.h"
#include "platform/core/HidBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CTestLink {
public:
    virtual ~CTestLink() = default;
    // Writes the front packet and reads until the parser ends the read; false
    // when nothing ended it within the limit or the link failed.
    virtual bool Exchange(CKTVCommand& command, int limitMs) = 0;

protected:
    using Clock = std::chrono::steady_clock;
    static int MsLeft(Clock::time_point deadline)
    {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    }
};

class CTcpTestLink : public CTestLink {
public:
    explicit CTcpTestLink(std::uint16_t port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_fd);
            m_fd = -1;
        }
        const timeval slice{0, 50 * 1000};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &slice, sizeof slice);
    }
    ~CTcpTestLink() override
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool IsOpen() const { return m_fd >= 0; }

    bool Exchange(CKTVCommand& command, int limitMs) override
    {
        const CSendData* front = command.FrontPacket();
        return front && Send(*front) &&
               ReceiveUntil(limitMs, [&](const BYTE* chunk, int n) { return command.OnNetBytes(chunk, n) != 0; });
    }

    // Sends the request and returns the payload of the reply frame; nothing
    // when no whole frame came within the limit.
    std::optional<std::vector<BYTE>> Ask(const CSendData& request, int limitMs)
    {
        CFrameAssembler reply;
        const auto ready = [&](const BYTE* chunk, int n) {
            reply.Feed(chunk, static_cast<std::size_t>(n));
            return reply.Ready();
        };
        if (!Send(request) || !ReceiveUntil(limitMs, ready))
            return std::nullopt;
        return std::vector<BYTE>(reply.Payload(), reply.Payload() + reply.PayloadLength());
    }

private:
    bool Send(const CSendData& request) const
    {
        return m_fd >= 0 && send(m_fd, request.GetBuffer(), static_cast<std::size_t>(request.GetLength()),
                                 MSG_NOSIGNAL) == request.GetLength();
    }
    // Feeds what arrives to done until it says the reply is complete; false
    // when the limit passed or the amplifier closed the connection.
    template <class Done> bool ReceiveUntil(int limitMs, Done done) const
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
        BYTE chunk[400];
        while (MsLeft(deadline) > 0) {
            const ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
            if (n == 0)
                return false; // closed by the amplifier
            if (n > 0 && done(chunk, static_cast<int>(n)))
                return true;
        }
        return false;
    }

    int m_fd = -1;
};

class CHidTestLink : public CTestLink {
public:
    // Opens the first matching device of the installed backend.
    CHidTestLink()
    {
        CHidBackend* backend = g_pHidBackend.load();
        const auto devices = backend ? backend->Enumerate(0x0483, 0x5750) : std::vector<HidDeviceInfo>{};
        if (!devices.empty())
            m_device = backend->Open(devices.front().path);
    }
    bool IsOpen() const { return m_device != nullptr; }

    bool Exchange(CKTVCommand& command, int limitMs) override
    {
        CSendData* front = command.FrontPacket();
        if (!front || !m_device)
            return false;
        while (front->NextHidReport())
            if (m_device->Write(g_hidOutReport.data(), 20) != static_cast<int>(HID_OUT_REPORT_SIZE))
                return false;
        const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
        std::array<BYTE, HID_OUT_REPORT_SIZE> report{}; // report id 0, then the 64 bytes read
        while (MsLeft(deadline) > 0) {
            const int n = m_device->Read(report.data() + 1, MsLeft(deadline));
            if (n < 0)
                return false;
            if (n > 0 && command.OnHidReport(report.data(), static_cast<int>(report.size())))
                return true;
        }
        return false;
    }

private:
    std::unique_ptr<CHidDevice> m_device;
};
