// The TCP link: the subnet rule, the socket's outcomes, ping and the
// reachability thread. Everything talks to 127.0.0.1 only.
#include "link/LinkState.h"
#include "app/DeviceAddress.h"
#include "link/Net_Socket.h"
#include "platform/core/Clock.h"
#include "amp-sim/FakeNetBackend.h"
#include "platform/core/PingProgram.h"
#include "platform/core/StopSignal.h"
#include "app/WindowMessages.h"
#include "support/MessageRecorder.h"
#include "TransportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket on 127.0.0.1 at an ephemeral port.
class CLoopbackListener {
public:
    CLoopbackListener()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_fd, 1);
        socklen_t size = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~CLoopbackListener() { close(m_fd); }
    int Port() const { return m_port; }
    int Accept() { return accept(m_fd, nullptr, nullptr); }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Points the link at a loopback listener and marks the amplifier reachable.
class NetSocketTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_deviceIp = "127.0.0.1";
        g_tcpPort = m_listener.Port();
        g_fwIoStop = 0;
    }

    bool ConnectReachable()
    {
        CStopSignal stop;
        m_link.CheckLinkStep(stop); // pings 127.0.0.1 and sleeps its pause
        return m_link.IsReachable() == 1 && m_link.Connect() == 1;
    }

    CLoopbackListener m_listener;
    CScopedViewRecorder m_view;
    CFakeNetBackend m_amplifier; // on the network until a test takes it off
    CScopedNetBackend m_net{&m_amplifier};
    CNet_Socket m_link;
};

} // namespace

TEST(NetSubnet, CountsOnlyFullMaskOctets)
{
    struct Case {
        const char* address;
        const char* mask;
        const char* device;
        bool inSubnet;
    } cases[] = {
        {"192.168.1.5", "255.255.255.0", "192.168.1.254", true},
        {"192.168.1.5", "255.255.255.0", "192.168.2.1", false},
        {"192.168.1.5", "255.255.255.128", "192.168.1.254", true}, // 128 is ignored
        {"192.168.1.5", "0.0.0.0", "192.168.1.5", false},
        {"127.0.0.1", "255.0.0.0", "127.0.0.1", true},
        {"10.0.0.2", "255.255.254.0", "10.0.1.9", true},
        {"192.168.1.5", "255.255.255.0", "not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNet_Socket::IsDeviceInSubnet(c.address, c.mask, c.device), c.inSubnet)
            << c.address << " " << c.mask << " " << c.device;
}

TEST(NetPing, LoopbackAnswersAndOddAddressesAreRefusedUnrun)
{
    std::string output;
    ASSERT_TRUE(RunPing("127.0.0.1", 3000, nullptr, output));
    EXPECT_NE(output.find("ttl="), std::string::npos);
    for (const char* bad : {"-f", "127.0.0.1; echo TTL=", "", "localhost"}) {
        EXPECT_FALSE(RunPing(bad, 3000, nullptr, output)) << bad;
        EXPECT_TRUE(output.empty());
    }
    CStopSignal stopped; // loopback would answer: false means the ping was given up
    stopped.Request();
    EXPECT_FALSE(RunPing("127.0.0.1", 3000, &stopped, output));
}

TEST_F(NetSocketTest, ConnectNeedsReachabilityThenReportsEachReceiveOutcome)
{
    EXPECT_EQ(m_link.Connect(), 0); // not reachable yet
    ASSERT_TRUE(ConnectReachable());
    int peer = m_listener.Accept();
    ASSERT_GE(peer, 0);

    const unsigned char frame[] = {1, 2, 3};
    ASSERT_EQ(m_link.Send(frame, 3), 1);
    unsigned char echo[3];
    ASSERT_EQ(recv(peer, echo, 3, MSG_WAITALL), 3);
    ASSERT_EQ(send(peer, echo, 3, 0), 3);
    NetStatus status;
    EXPECT_EQ(m_link.Receive(status), 3);
    EXPECT_EQ(status, NetStatus::Ok);
    EXPECT_EQ(g_netRecvBuf[2], 3);

    ASSERT_EQ(m_link.SetReceiveTimeout(50), 1);
    EXPECT_EQ(m_link.Receive(status), 0);
    EXPECT_EQ(status, NetStatus::TimedOut);

    close(peer);
    EXPECT_EQ(m_link.Receive(status), 0);
    EXPECT_EQ(status, NetStatus::Closed);
    m_link.Close();
    EXPECT_EQ(m_link.Send(frame, 3), 0);
}

TEST_F(NetSocketTest, ShutdownEndsABlockingReceiveAtOnce)
{
    ASSERT_TRUE(ConnectReachable());
    int peer = m_listener.Accept();
    NetStatus status = NetStatus::Ok;
    std::thread reader([&] { m_link.Receive(status); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_link.Shutdown();
    reader.join();
    EXPECT_EQ(status, NetStatus::Closed); // not TimedOut: the receive's limit is 1 s
    close(peer);
}

// The view connects as soon as it is told, and a connection needs the flag:
// it is set before the notice goes out.
TEST_F(NetSocketTest, TheAmplifierCountsAsReachableWhenTheNoticeIsPosted)
{
    struct CReachableAtPost : CMessageRecorder {
        explicit CReachableAtPost(const CNet_Socket& link) : m_link(link) {}
        void PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_NET_REACHABLE)
                m_reachableAtPost = m_link.IsReachable();
            CMessageRecorder::PostMessage(message, wParam, lParam);
        }
        const CNet_Socket& m_link;
        std::atomic<int> m_reachableAtPost{-1};
    } view(m_link);
    g_pViewWnd.store(&view);
    CStopSignal stop;
    m_link.CheckLinkStep(stop);
    g_pViewWnd.store(&m_view);
    ASSERT_EQ(view.Count(WM_NET_REACHABLE), 1);
    EXPECT_EQ(view.m_reachableAtPost, 1);
}

// Told when the amplifier becomes reachable: at the first answer and after it
// has been away (no adapter in its subnet, no answer to ping), not when the
// timer starts again, as it does after every stop of the I/O.
TEST_F(NetSocketTest, ReachabilityIsToldOnlyWhenTheAmplifierBecomesReachable)
{
    m_link.StartPingTimer();
    ASSERT_TRUE(m_view.WaitFor(WM_NET_REACHABLE, 1, std::chrono::seconds(4)));
    EXPECT_TRUE(Eventually([&] { return m_link.IsReachable() == 1; }));
    CStopwatch watch;
    m_link.StopPingThread(1);
    EXPECT_LT(watch.ElapsedMs(), 500.0); // the step's pause is cut short

    m_link.StartPingTimer();
    EXPECT_EQ(m_link.IsReachable(), 1);
    m_link.StopPingThread(1);
    CStopSignal stop;
    const int away = m_link.UnreachableCount();
    EXPECT_EQ(m_link.CheckLinkStep(stop), 1);
    EXPECT_EQ(m_view.Count(WM_NET_REACHABLE), 1);

    m_amplifier.SetOffNetwork(true);
    EXPECT_EQ(m_link.CheckLinkStep(stop), 0);
    EXPECT_EQ(m_link.UnreachableCount(), away + 1);
    EXPECT_EQ(m_link.Connect(), 0);
    m_amplifier.SetOffNetwork(false);
    EXPECT_EQ(m_link.CheckLinkStep(stop), 1);
    EXPECT_EQ(m_view.Count(WM_NET_REACHABLE), 2);

    // An amplifier known to restart is looked for again.
    m_link.LookAgain();
    EXPECT_EQ(m_link.IsReachable(), 0);
    EXPECT_TRUE(m_view.WaitFor(WM_NET_REACHABLE, 3, std::chrono::seconds(4)));
    m_link.StopPingThread(0);
}

// The firmware cycle sets the receive time-out before every reply and the
// link skips a value already set; a new connection gets its own 1000 ms even
// when the last one ended with that value.
TEST_F(NetSocketTest, EveryConnectionStartsWithItsOwnReceiveTimeOut)
{
    ASSERT_TRUE(ConnectReachable());
    int peer = m_listener.Accept();
    ASSERT_EQ(m_link.SetReceiveTimeout(1000), 1);
    m_link.Close();
    close(peer);

    ASSERT_EQ(m_link.Connect(), 1);
    peer = m_listener.Accept();
    CStopSignal received;
    std::thread watchdog([&] {
        if (received.SleepFor(4000))
            m_link.Shutdown(); // a receive without a time-out
    });
    NetStatus status = NetStatus::Ok;
    EXPECT_EQ(m_link.Receive(status), 0);
    received.Request();
    watchdog.join();
    EXPECT_EQ(status, NetStatus::TimedOut);
    close(peer);
}
