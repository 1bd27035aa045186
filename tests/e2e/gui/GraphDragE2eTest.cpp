// End to end: a band dragged on the response graph, with the program online,
// reaches the simulated amplifier over loopback TCP as that band's EQ item.
#include "amp-sim/AmpSimulator.h"

#include "controls/CFStatic.h"
#include "link/DeviceLink.h"
#include "link/LinkState.h"
#include "link/MemoryClaimStore.h"
#include "link/TransportTestSupport.h"
#include "model/BlockLayouts.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/core/IoLock.h"
#include "support/MessageRecorder.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kOutput = 2;
constexpr int kBand = 14; // 500 Hz

class GraphDragE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitAllData();
        g_linkType = LINK_NONE;
        g_ioPaused = 0;
        g_deviceIp = "127.0.0.1";
        // Port 0 is passed to the simulator, and the port it actually listens on is read back
        // through TcpPort into g_tcpPort.
        ASSERT_TRUE(m_amp.StartTcp(0));
        g_tcpPort = m_amp.TcpPort();
        m_net.StartPingTimer(); // the reachability check finds the amplifier first
        ASSERT_TRUE(Eventually([&] { return m_net.IsReachable() == 1; }));
        m_net.StopPingThread(1);
        g_linkType = LINK_TCP;
        g_tcpConnected = m_net.Connect();
        ASSERT_EQ(g_tcpConnected, 1);

        m_tree.InitLinkTable();
        {
            IoLockGuard lock(g_ioLock);
            // The source is installed under g_ioLock before StartIo, so the link sends the packets
            // that NextDirtyPacket returns for m_tree's edited items.
            m_link.SetPendingSource([this] { return m_tree.NextDirtyPacket(); });
        }
        m_link.m_io.StartIo();
        g_online = 1;

        m_page.Create(nullptr, CRect(0, 0, 960, 240), 0, WS_POPUP | WS_VISIBLE);
        m_graph.Create(&m_page, CRect(10, 10, 915, 194), 4000, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER);
        m_graph.SetNotifyWnd(&m_page);
        m_graph.SetDataSource(&m_tree, 4);
        m_graph.SelectOutput(kOutput);
        m_graph.SetKind(4);
        Activate(m_page);
    }

    void TearDown() override
    {
        m_link.m_io.StopIo(1); // before the tree goes
        m_net.StopPingThread(0);
        m_net.Close();
        g_online = 0;
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
    }

    EqItem AmpBandItem()
    {
        // The copy is done inside WithModel, reading band kBand's item in output kOutput's block
        // of image 0: with kOutput 2 and kBand 14, that is byte 14 * 8 = 112 of the third output
        // block.
        return m_amp.WithModel([](CAmpModel& m) {
            EqItem item{};
            std::memcpy(item.data(), m.Image(0).data() + OUT_OFFSET + kOutput * OUT_SIZE + kBand * 8, item.size());
            return item;
        });
    }

    CAmpSimulator m_amp;
    CScopedViewRecorder m_view;
    CMemoryClaimStore m_claims;
    std::atomic<int> m_connected{0};
    CDeviceLink m_link{m_claims, m_connected};
    // This is a reference into m_link, so it has to stay declared after m_link.
    CNet_Socket& m_net = m_link.m_netLink;
    // m_tree is declared after m_link, so it is destroyed before m_link, while the pending-source
    // lambda still calls it. That is why TearDown stops the I/O first.
    CKTV_Data m_tree;
    CRecordingWnd m_page;
    CCFStatic m_graph;
};

} // namespace

TEST_F(GraphDragE2eTest, DraggedBandReachesTheAmplifierAsItsItem)
{
    const CFilter& band = *m_tree.GetOutData(kOutput)->GetBand(kBand);
    const Point c = band.GetNodeRect().Center();
    // The pointer first hovers over the node centre, then presses there.
    user::Move(m_graph, {c.x, c.y});
    user::Press(m_graph, {c.x, c.y});
    // Moving right raises the frequency and moving up (smaller y) raises the gain. Two steps of 60
    // px right take the band from 500 Hz to above 1000.
    user::Move(m_graph, {c.x + 60, c.y - 40});
    user::Move(m_graph, {c.x + 120, c.y - 50});
    user::Release(m_graph, {c.x + 120, c.y - 50});

    ASSERT_GT(band.GetFreq(), 1000);
    ASSERT_FALSE(band.IsOff());
    const EqItem expected = m_tree.GetOutData(kOutput)->GetEQ().GetItem(kBand);
    // The check polls because the write reaches the amplifier asynchronously after the release.
    EXPECT_TRUE(Eventually([&] { return AmpBandItem() == expected; }))
        << "the frequency ramp ends on the dragged frequency and gain";
    const auto requests = m_amp.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const SAmpRequest& r) {
        // At least one request must be a write addressed to output 2, band 14.
        return r.command == CMD_WRITE && r.type == TYPE_OUTPUT && r.index == kOutput && r.subCode == kBand;
    }));
    // Once the amplifier holds the item, no send may still be pending for that band.
    EXPECT_FALSE(m_tree.GetOutData(kOutput)->IsBandPending(kBand));
}
