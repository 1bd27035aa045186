// End to end: edits on the output page, with the program online and the
// model's pending scan feeding the device link, reach the simulated
// amplifier over loopback TCP: each step is checked in the amplifier's
// current image before the next.
#include "OutputPageFixture.h"

#include "amp-sim/AmpSimulator.h"
#include "link/DeviceLink.h"
#include "link/LinkState.h"
#include "link/MemoryClaimStore.h"
#include "app/DeviceAddress.h"
#include "platform/core/IoLock.h"
#include "support/MessageRecorder.h"

#include <cstring>

namespace {

constexpr int kItemGain = 2; // bytes 2-3 of an EQ item: 400 + gain index, 600 off
constexpr int kItemFreq = 0;
constexpr int kCrossoverItem = 256; // of the output block

class OutputPageE2eTest : public OutputPageTest {
protected:
    void SetUp() override
    {
        OutputPageTest::SetUp();
        g_linkType = LINK_NONE;
        g_ioPaused = 0;
        g_deviceIp = "127.0.0.1";
        ASSERT_TRUE(m_amp.StartTcp(0));
        g_tcpPort = m_amp.TcpPort();
        m_net.StartPingTimer(); // the reachability check finds the amplifier first
        ASSERT_TRUE(WaitUntil([&] { return m_net.IsReachable() == 1; }));
        m_net.StopPingThread(1);
        g_linkType = LINK_TCP;
        g_tcpConnected = m_net.Connect();
        ASSERT_EQ(g_tcpConnected, 1);
        m_root->InitLinkTable();
        {
            IoLockGuard lock(g_ioLock);
            m_link.SetPendingSource([this] { return m_root->NextDirtyPacket(); });
        }
        m_link.m_io.StartIo();
        g_online = 1;
    }

    void TearDown() override
    {
        m_link.m_io.StopIo(1); // before the model goes
        m_net.StopPingThread(0);
        m_net.Close();
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
        OutputPageTest::TearDown();
    }

    // A 16-bit value of the amplifier's current image: output o's block, byte at.
    int AmpWord(int output, int at)
    {
        return m_amp.WithModel([&](CAmpModel& m) {
            const BYTE* p = m.Image(0).data() + OUT_OFFSET + output * OUT_SIZE + at;
            return p[0] | (p[1] << 8);
        });
    }
    int AmpBandWord(int output, int band, int at) { return AmpWord(output, band * 8 + at); }
    bool AmpHas(int output, int band, int at, int value)
    {
        return WaitUntil([&] { return AmpBandWord(output, band, at) == value; });
    }

    CAmpSimulator m_amp;
    CScopedViewRecorder m_view;
    CMemoryClaimStore m_claims;
    std::atomic<int> m_connected{0};
    CDeviceLink m_link{m_claims, m_connected};
    CNet_Socket& m_net = m_link.m_netLink;
};

TEST_F(OutputPageE2eTest, EditsReachTheAmplifierAndTheLinkPartner)
{
    Link({1, 0, 0, 1}); // outputs 0 and 3 in link group 1

    TypeInto(m_page.m_editGain[5], "6");
    EXPECT_TRUE(AmpHas(0, 5, kItemGain, 400 + 260)) << "typed gain";
    EXPECT_TRUE(AmpHas(3, 5, kItemGain, 400 + 260)) << "typed gain on the link partner";

    CBitmapSlider& fader = m_page.m_sldGain[8];
    const CPoint thumb(fader.GetWidget()->width() / 2, fader.Pos2Pixel(fader.GetPos()));
    user::Move(fader, thumb);
    user::Press(fader, thumb);
    user::Move(fader, thumb - CPoint(0, 10));
    user::Move(fader, thumb - CPoint(0, 20));
    user::Release(fader, thumb - CPoint(0, 20));
    Pump();
    const int faderGain = Band(0, 8).GetGainIndex();
    ASSERT_GT(faderGain, 200);
    EXPECT_TRUE(AmpHas(0, 8, kItemGain, 400 + faderGain)) << "fader drag";
    EXPECT_TRUE(AmpHas(3, 8, kItemGain, 400 + faderGain)) << "fader drag on the link partner";

    Out(0).EditBand(14)->SetGainIndex(230);
    m_page.RefreshFromChannel();
    CCFStatic& graph = m_page.m_graph;
    const Point c = Band(0, 14).GetNodeRect().Center();
    user::Drag(graph, {c.x, c.y}, {{c.x + 60, c.y - 20}, {c.x + 120, c.y - 30}});
    ASSERT_TRUE(WaitUntil([&] { return !graph.m_bReleased; }));
    const int dragFreq = Band(0, 14).GetFreq();
    const int dragGain = Band(0, 14).GetGainIndex();
    ASSERT_GT(dragFreq, 800);
    EXPECT_TRUE(AmpHas(0, 14, kItemFreq, dragFreq)) << "graph drag: the ramp ends on the frequency";
    EXPECT_TRUE(AmpHas(0, 14, kItemGain, 400 + dragGain));
    EXPECT_TRUE(AmpHas(3, 14, kItemFreq, dragFreq)) << "graph drag on the link partner";

    Click(m_page.m_btnBypass[5]);
    EXPECT_TRUE(AmpHas(0, 5, kItemGain, 600)) << "BY";
    EXPECT_TRUE(AmpHas(3, 5, kItemGain, 600)) << "BY on the link partner";

    TypeInto(m_page.m_editHpfFreq, "120");
    EXPECT_TRUE(WaitUntil([&] { return AmpWord(0, kCrossoverItem) == 120; })) << "high-pass frequency";
}

} // namespace
