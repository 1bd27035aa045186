// The I/O thread and the transports against the simulated amplifier, over
// loopback TCP and over its fake HID device.
#include "amp-sim/AmpSimulator.h"

#include "link/DeviceLink.h"
#include "link/LinkState.h"
#include "link/MemoryClaimStore.h"
#include "app/DeviceAddress.h"
#include "link/TransportTestSupport.h"
#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/WindowMessages.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

enum class ETransport { Tcp, Hid };

bool IsStatusPoll(const SAmpRequest& r)
{
    return r.command == CMD_READ && r.type == TYPE_SYSTEM && r.index == SYS_STATUS;
}

bool IsSettingsWrite(const SAmpRequest& r)
{
    return r.command == CMD_WRITE && r.type == TYPE_SYSTEM && r.index == SYS_SETTINGS;
}

int RequestCount(const CAmpSimulator& amp, bool (*which)(const SAmpRequest&))
{
    auto requests = amp.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), which));
}

bool KeepsPolling(const CAmpSimulator& amp, int polls = 5, int limitMs = 3000)
{
    const int before = RequestCount(amp, IsStatusPoll);
    return Eventually([&] { return RequestCount(amp, IsStatusPoll) >= before + polls; }, limitMs);
}

class TransportE2eTest : public testing::TestWithParam<ETransport> {
protected:
    void SetUp() override
    {
        InitAllData(); // as at start-up, before any link opens
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
        g_ioPaused = 0;
        g_fwUpdateMode = 0;
        g_versionHandshake = 0;
        g_deviceIp = "127.0.0.1";
        if (GetParam() == ETransport::Tcp) {
            ASSERT_TRUE(m_amp.StartTcp(0));
            g_tcpPort = m_amp.TcpPort();
        }
        ASSERT_TRUE(Open());
        m_io.StartIo();
    }

    void TearDown() override
    {
        m_io.StopIo(1);
        m_net.StopPingThread(0);
        m_usb.CloseHidDevice();
        m_net.Close();
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
    }

    // Opens the transport as the connection manager does.
    bool Open()
    {
        if (GetParam() == ETransport::Hid) {
            g_linkType = LINK_USB;
            return m_usb.PickHidDevice() && m_usb.OpenHidDevice();
        }
        if (!m_net.IsReachable()) { // the reachability check finds the amplifier first
            m_net.StartPingTimer();
            bool found = Eventually([&] { return m_net.IsReachable() == 1; });
            m_net.StopPingThread(1);
            if (!found)
                return false;
        }
        g_linkType = LINK_TCP;
        g_tcpConnected = m_net.Connect();
        return g_tcpConnected == 1;
    }

    int CountRequests(bool (*which)(const SAmpRequest&)) const { return RequestCount(m_amp, which); }

    bool KeepsPolling(int polls = 5, int limitMs = 3000) const { return ::KeepsPolling(m_amp, polls, limitMs); }

    // After StopIo, as the view closes the link and connects again: the queue
    // is cleared (and with it the reply parser) and the transport opened anew.
    void ReconnectAsTheView()
    {
        m_usb.CloseHidDevice();
        m_usb.ReleaseHidPath();
        m_net.Close();
        {
            IoLockGuard lock(g_ioLock);
            m_command.ClearQueue();
        }
        m_amp.ClearFaults();
        m_amp.Hid().Plug();
        ASSERT_TRUE(Open());
        m_io.StartIo();
    }

    // An edit as the view queues it: input settings byte 0 changes and the
    // write of system value 2 is queued.
    void QueueSettingsEdit(BYTE value)
    {
        IoLockGuard lock(g_ioLock);
        g_inputSettings[0] = value;
        m_command.PushPacket(BuildSystemWritePacket(SYS_SETTINGS, 0));
    }

    bool AmpHasSetting(BYTE value)
    {
        return Eventually([&] { return m_amp.WithModel([](CAmpModel& m) { return m.InputSettings()[0]; }) == value; });
    }

    CAmpSimulator m_amp;
    CScopedHidBackend m_hid{&m_amp.Hid()};
    CScopedViewRecorder m_view;
    CMemoryClaimStore m_claims;
    std::atomic<int> m_connected{0};
    CDeviceLink m_link{m_claims, m_connected};
    CKTVCommand& m_command = m_link.m_command;
    CNet_Socket& m_net = m_link.m_netLink;
    CUsbLink& m_usb = m_link.m_usb;
    CDeviceIo& m_io = m_link.m_io;
};

} // namespace

TEST_P(TransportE2eTest, PollsContinuouslyAndDeliversEdits)
{
    EXPECT_TRUE(KeepsPolling());
    QueueSettingsEdit(3);
    EXPECT_TRUE(AmpHasSetting(3));

    // An edit through the model's pending-item scan.
    std::atomic<int> pending{1};
    PendingSource scan = [&]() -> std::unique_ptr<CSendData> {
        if (pending.exchange(0) == 0)
            return BuildItemWritePacket(ITEM_STATUS_POLL, 0, 0);
        g_inputSettings[0] = 2;
        return BuildSystemWritePacket(SYS_SETTINGS, 0);
    };
    {
        IoLockGuard lock(g_ioLock);
        m_link.SetPendingSource(scan);
    }
    EXPECT_TRUE(AmpHasSetting(2));
    EXPECT_TRUE(KeepsPolling());
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0);
    m_io.StopIo(1); // before the scan's state goes
}

TEST_P(TransportE2eTest, ALevelSetOnTheChannelTreeReachesTheAmplifier)
{
    CKTV_Data tree;
    tree.InitLinkTable();
    {
        IoLockGuard lock(g_ioLock);
        m_link.SetPendingSource([&tree] { return tree.NextDirtyPacket(); });
    }
    g_online = 1;
    tree.GetOutData(3)->SetLevel(432);
    const auto ampLevel = [&] {
        return m_amp.WithModel([](CAmpModel& m) { return GetInt16(m.Image(0).data() + OUT_OFFSET + 3 * OUT_SIZE + OutBlock::kLevel); });
    };
    EXPECT_TRUE(Eventually([&] { return ampLevel() == 432; }));
    EXPECT_TRUE(KeepsPolling());
    m_io.StopIo(1); // before the tree goes
    g_online = 0;
}

// A refused packet is written once more; refused again, it is not written a
// third time: the link is lost, reported once, the packet marked refused.
TEST_P(TransportE2eTest, RefusedPacketIsSentOnceMore)
{
    const SAmpMatch settingsWrite = {CMD_WRITE, TYPE_SYSTEM, SYS_SETTINGS, -1};
    m_amp.Inject({EAmpFault::Refuse, 0, settingsWrite, 1});
    QueueSettingsEdit(5);
    EXPECT_TRUE(AmpHasSetting(5));
    EXPECT_EQ(CountRequests(IsSettingsWrite), 2);
    EXPECT_TRUE(KeepsPolling());
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0);

    m_amp.Inject({EAmpFault::Refuse, 0, settingsWrite, -1});
    QueueSettingsEdit(6);
    ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::milliseconds(5000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // cycles that could write it again
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1);
    EXPECT_EQ(m_view.Messages().back().lParam, 0);
    EXPECT_EQ(CountRequests(IsSettingsWrite), 4);
    IoLockGuard lock(g_ioLock);
    ASSERT_NE(m_command.FrontPacket(), nullptr);
    EXPECT_EQ(m_command.FrontPacket()->IsRefused(), 1);
}

TEST_P(TransportE2eTest, LostConnectionIsReportedOnceAndStopIsBounded)
{
    m_amp.Inject({EAmpFault::Close, 0, {CMD_READ, TYPE_SYSTEM, SYS_STATUS, -1}, 1});
    ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::milliseconds(1000))); // at once, not after time-outs
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1);
    EXPECT_EQ(m_view.Messages().back().lParam, 0);

    CStopwatch watch;
    EXPECT_EQ(m_io.StopIo(1), 1);
    EXPECT_LT(watch.ElapsedMs(), 1500.0);
    EXPECT_EQ(m_connected, 0);
}

TEST_P(TransportE2eTest, StopWhileWaitingForAReplyIsBoundedAndARestartRunsAFreshThread)
{
    m_amp.Inject({EAmpFault::Delay, 1500, {CMD_READ, TYPE_SYSTEM, SYS_STATUS, -1}, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the reply is overdue now
    CStopwatch watch;
    m_io.StopIo(1);
    EXPECT_LT(watch.ElapsedMs(), 1500.0);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0);

    // The simulator takes the new connection once its delayed reply is out;
    // the link meanwhile connects again by itself.
    ReconnectAsTheView();
    EXPECT_TRUE(KeepsPolling(5, 6000));
    QueueSettingsEdit(7);
    EXPECT_TRUE(AmpHasSetting(7));
}

// Bytes that start a frame announcing `length` payload bytes.
std::vector<BYTE> FalseStart(int length)
{
    return {FRAME_SYNC, FRAME_SYNC, FRAME_SYNC, FRAME_START, REPLY_DATA, 0, 0, TYPE_SYSTEM, SYS_STATUS, 0, 0, 0,
            static_cast<BYTE>(length & 0xFF), static_cast<BYTE>(length >> 8)};
}

TEST_P(TransportE2eTest, ABadReplyInFrontOfAGoodOneLosesNothing)
{
    const SAmpMatch settingsWrite{CMD_WRITE, TYPE_SYSTEM, SYS_SETTINGS, -1};
    struct Case {
        const char* name;
        SAmpFault fault;
        int sends;    // of the edit's packet
        bool tcpOnly; // over USB a reply that stops coming is a lost link
    };
    const std::vector<Case> cases = {
        {"false start announcing 300 bytes", {EAmpFault::Garble, 0, settingsWrite, 1, FalseStart(300)}, 1, false},
        {"length field 0xFFFF", {EAmpFault::Garble, 0, settingsWrite, 1, FalseStart(0xFFFF)}, 1, false},
        {"half a reply once", {EAmpFault::Cut, 0, settingsWrite, 1}, 2, true}, // the reconnect sends it again
    };
    BYTE value = 10;
    for (const Case& c : cases) {
        if (c.tcpOnly && GetParam() != ETransport::Tcp)
            continue;
        const int before = CountRequests(IsSettingsWrite);
        m_amp.Inject(c.fault);
        QueueSettingsEdit(++value);
        EXPECT_TRUE(AmpHasSetting(value)) << c.name;
        EXPECT_TRUE(KeepsPolling(3, 6000)) << c.name;
        EXPECT_EQ(CountRequests(IsSettingsWrite) - before, c.sends) << c.name;
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0) << c.name;
    }
}

TEST_P(TransportE2eTest, ClosingMidFrameIsLostOnceAndTheViewsReconnectStartsClean)
{
    m_amp.Inject({EAmpFault::CutAndClose, 0, {CMD_READ, TYPE_SYSTEM, SYS_STATUS, -1}, 1});
    ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::milliseconds(3000)));
    m_io.StopIo(1);
    ReconnectAsTheView();
    EXPECT_TRUE(KeepsPolling());
    QueueSettingsEdit(9);
    EXPECT_TRUE(AmpHasSetting(9));
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1);
}

// Another thread, such as the user-interface thread building a packet, never
// waits long for g_ioLock while the I/O thread waits for the amplifier: held
// across that wait, the lock would be held 400 ms and more.
TEST_P(TransportE2eTest, AStalledOrTricklingPeerNeverKeepsOthersFromTheIoLock)
{
    const SAmpMatch poll{CMD_READ, TYPE_SYSTEM, SYS_STATUS, -1};
    struct Case {
        const char* name;
        SAmpFault fault;
    };
    const std::vector<Case> cases = {
        {"stalled", {EAmpFault::Drop, 0, poll, 1}},
        {"trickling a byte every 400 ms", {EAmpFault::Trickle, 400, poll, 1}},
    };
    for (const Case& c : cases) {
        m_amp.Inject(c.fault);
        double longest = 0;
        for (const std::int64_t end = MonotonicMs() + 2500; MonotonicMs() < end;) {
            CStopwatch wait;
            {
                IoLockGuard lock(g_ioLock);
            }
            longest = std::max(longest, wait.ElapsedMs());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LT(longest, 200.0) << c.name;
        CStopwatch stop;
        m_io.StopIo(1);
        EXPECT_LT(stop.ElapsedMs(), 1500.0) << c.name;
        ReconnectAsTheView();
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, TransportE2eTest, testing::Values(ETransport::Tcp, ETransport::Hid),
                         [](const testing::TestParamInfo<ETransport>& p) { return p.param == ETransport::Tcp ? "Tcp" : "Hid"; });

namespace {

// The USB half of the link over the simulated amplifier's fake HID device,
// the I/O thread not started yet.
class TransportE2eHid : public testing::Test {
protected:
    void SetUp() override { g_linkType = LINK_USB; }
    void TearDown() override
    {
        m_io.StopIo(1);
        m_usb.CloseHidDevice();
        g_linkType = LINK_NONE;
    }

    CAmpSimulator m_amp;
    CScopedHidBackend m_hid{&m_amp.Hid()};
    CScopedViewRecorder m_view;
    CMemoryClaimStore m_claims;
    CKTVCommand m_command;
    std::atomic<int> m_connected{0};
    CUsbLink m_usb{m_command, m_claims};
    CDeviceIo m_io{m_connected, &m_usb, nullptr};
};

} // namespace

TEST_F(TransportE2eHid, EnumeratingDuringTheLinkKeepsItAndAVanishedDeviceIsLost)
{
    ASSERT_TRUE(m_usb.PickHidDevice() && m_usb.OpenHidDevice());
    m_io.StartIo();

    EXPECT_EQ(m_usb.EnumerateHidDevices(), 1); // another device went away: the list is rebuilt
    const int before = static_cast<int>(m_amp.Requests().size());
    EXPECT_TRUE(Eventually([&] { return static_cast<int>(m_amp.Requests().size()) >= before + 5; }));
    EXPECT_TRUE(m_usb.IsOpen());

    m_amp.Hid().Unplug();
    ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::seconds(3)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1);
    CStopwatch watch;
    m_io.StopIo(1);
    EXPECT_LT(watch.ElapsedMs(), 1500.0);
}

// The device was closed while the I/O stood still, and the front packet,
// part-way through its reports, had gone past the write limit. The I/O started
// again on the same queue opens the device, and the packet, counted anew, is
// written again from its first byte: taken, or lost once when refused twice.
TEST_F(TransportE2eHid, AReopenedDeviceWritesTheFrontPacketAgainFromItsFirstByte)
{
    struct Case {
        const char* name;
        bool refused; // every write of the packet
        int writes;   // of the packet, as the amplifier saw them
        int losses;
    };
    const Case cases[] = {
        {"taken", false, 1, 0},
        {"refused every time", true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_amp.ClearFaults();
        if (c.refused)
            m_amp.Inject({EAmpFault::Refuse, 0, {CMD_WRITE, TYPE_SYSTEM, SYS_SETTINGS, -1}, -1});
        ASSERT_TRUE(m_usb.PickHidDevice() && m_usb.OpenHidDevice());
        m_usb.CloseHidDevice();
        auto packet = BuildSystemWritePacket(SYS_SETTINGS, 0);
        packet->SetRetryCount(3);
        packet->NextHidReport();
        m_command.ClearQueue();
        m_command.PushPacket(std::move(packet));
        const int before = RequestCount(m_amp, IsSettingsWrite);
        m_view.Clear();

        m_io.StartIo();
        if (c.losses)
            ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, c.losses, std::chrono::seconds(5)));
        else
            EXPECT_TRUE(KeepsPolling(m_amp));
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // cycles that could write it again
        EXPECT_EQ(RequestCount(m_amp, IsSettingsWrite) - before, c.writes);
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), c.losses);
        m_io.StopIo(1);
    }
}

// The amplifier stops taking reports and the kernel holds the write: the
// cycle waits no longer than the write's limit, reads for the reply that does
// not come, and the read's limit reports the link lost (before the held write
// fails with the kernel's time-out); stopping the I/O and closing the device
// do not wait for the write either.
TEST_F(TransportE2eHid, AWriteTheDeviceDoesNotTakeIsLostByTheReadsLimit)
{
    ASSERT_TRUE(m_usb.PickHidDevice() && m_usb.OpenHidDevice());
    m_io.StartIo();
    ASSERT_TRUE(KeepsPolling(m_amp, 2));
    CFakeHidBackend& device = m_amp.Hid();
    device.HoldWrites(true);
    ASSERT_TRUE(Eventually([&] { return device.HeldWrites() > 0; }));

    ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::seconds(5)));
    EXPECT_GT(device.HeldWrites(), 0);
    m_io.StopIo(1);
    m_usb.CloseHidDevice();
    EXPECT_GT(device.HeldWrites(), 0);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1);
    device.HoldWrites(false);
}
