// The edits the view sends for the pages: what each queues, in which order,
// and that without a link the model still changes while nothing is queued.
#include "shell/ViewQueueFixture.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "model/KTVEQ.h"
#include "app/SharedTexts.h"
#include "platform/ui/SystemParameters.h"

namespace {

// Adds helpers that recognise queued output writes, and helpers that move an EQ band away from its
// reset values on every output and check it again.
class QRV410ViewServicesTest : public ViewQueueTest {
protected:
    CKTV_OutData& Out(int i) { return *m_model->GetOutData(i); }

    // Matches a whole-block write for an output channel, with 0 as the last value that Is checks.
    static bool IsBlockWrite(const QueuedPacket& p, int channel) { return p.Is(CMD_WRITE, TYPE_OUTPUT, channel, 0); }
    // Item 31 (basic settings) of an output, and the on flag it carries.
    static bool IsBasicItem(const QueuedPacket& p, int channel)
    {
        return p.command == CMD_WRITE && p.type == TYPE_OUTPUT && p.index == channel && p.payload.size() == ITEM_SIZE;
    }
    // kOn is an offset into the full block, so the start of the basic item, kItemBasic items of
    // ITEM_SIZE bytes, is subtracted to find it in the item's payload.
    static int OnFlagOf(const QueuedPacket& p) { return p.payload[OutBlock::kOn - OutBlock::kItemBasic * ITEM_SIZE]; }

    // A band of every output set away from its reset values.
    void DetuneBands()
    {
        for (int i = 0; i < OUT_COUNT; ++i) {
            // Band 5 of each output goes to 1234 with gain index 250.
            auto band = Out(i).EditBand(5);
            band->SetFreq(1234, 0);
            band->SetGainIndex(250);
        }
    }
    bool BandIsReset(int output)
    {
        const CFilter* band = Out(output).GetBand(5);
        // A reset band has its ISO frequency from g_isoFreqs and gain index 200.
        return band->GetFreq() == g_isoFreqs[5] && band->GetGainIndex() == 200;
    }
};

} // namespace

TEST_F(QRV410ViewServicesTest, BlockRewriteGoesOffBlockThenTheOnFlagAsItWas)
{
    // In both passes the block write is framed by two basic items. The first carries on flag 0, so
    // the output is off while the block lands, and the last restores the flag as it was.
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        Out(4).SetChannelOn(on);
        Out(4).SetLevel(321);
        m_view.SendOutputBlock(4);
        const auto q = Queued();
        ASSERT_EQ(q.size(), 3u);
        EXPECT_TRUE(IsBasicItem(q[0], 4));
        EXPECT_EQ(OnFlagOf(q[0]), 0);
        ASSERT_TRUE(IsBlockWrite(q[1], 4));
        EXPECT_EQ(GetInt16(q[1].payload.data() + OutBlock::kLevel), 321);
        EXPECT_TRUE(IsBasicItem(q[2], 4));
        EXPECT_EQ(OnFlagOf(q[2]), on);
        // The framing leaves the model's flag unchanged, and no basic item stays pending.
        EXPECT_EQ(Out(4).GetChannelOn(), on);
        EXPECT_EQ(Out(4).IsBasicPending(), 0);
    }

    Out(6).SetChannelOn(1);
    // A mute queues one basic item with flag 0 and leaves the model's flag at 1.
    m_view.MuteOutputOnDevice(6);
    const auto muted = Queued();
    ASSERT_EQ(muted.size(), 1u);
    EXPECT_EQ(OnFlagOf(muted[0]), 0);
    EXPECT_EQ(Out(6).GetChannelOn(), 1);

    // Without a connection, neither the locked block send nor a mute queues anything.
    m_view.m_bConnected = 0;
    m_view.SendOutputBlockLocked(4);
    m_view.MuteOutputOnDevice(4);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(QRV410ViewServicesTest, CopiesChangeTheTargetAndQueueItsBlockOnlyWhileConnected)
{
    for (int connected : {1, 0}) {
        SCOPED_TRACE(connected);
        m_view.m_bConnected = connected;
        // The values differ in each pass, so each copy can be told apart; while connected the
        // level is 401.
        Out(2).SetLevel(400 + connected);
        Out(2).EditBand(3)->SetGainIndex(230 + connected);
        m_view.CopyOutputSettings(2, 5);
        m_view.CopyOutputEqAndLimiter(2, 7);
        EXPECT_EQ(Out(5).GetLevel(), 400 + connected);
        EXPECT_EQ(Out(7).GetBand(3)->GetGainIndex(), 230 + connected);
        const auto q = Queued();
        // While connected, each target's block is queued once, in the order of the copies. While
        // disconnected, the models still change but nothing is queued.
        if (connected) {
            ASSERT_EQ(q.size(), 2u);
            EXPECT_TRUE(IsBlockWrite(q[0], 5));
            EXPECT_EQ(GetInt16(q[0].payload.data() + OutBlock::kLevel), 401);
            EXPECT_TRUE(IsBlockWrite(q[1], 7));
        } else {
            EXPECT_TRUE(q.empty());
        }
    }
}

TEST_F(QRV410ViewServicesTest, EqResetCoversTheLinkGroupBetweenTwoMasterWrites)
{
    // Outputs 1, 3 and 7 share link group 2, while output 5 is in another group and must stay
    // untouched.
    g_outLinkGroup[1] = 2;
    g_outLinkGroup[3] = 2;
    g_outLinkGroup[7] = 2;
    g_outLinkGroup[5] = 1;
    // Output 3 is current, so its block goes first and the other members follow, 1 and then 7.
    g_curOutput = 3;
    // With the outputs on, the reset writes the master settings with the outputs off, then the
    // three blocks, then the master settings again with the outputs on.
    g_masterSettings[MASTER_OUTPUT_ON] = 1;
    DetuneBands();
    m_view.ResetOutputEqFrequencies();

    const auto q = Queued();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_ADVANCED));
    EXPECT_EQ(q[0].payload[MASTER_OUTPUT_ON], 0);
    EXPECT_TRUE(IsBlockWrite(q[1], 3));
    EXPECT_TRUE(IsBlockWrite(q[2], 1));
    EXPECT_TRUE(IsBlockWrite(q[3], 7));
    EXPECT_TRUE(IsSystemWrite(q[4], SYS_ADVANCED));
    EXPECT_EQ(q[4].payload[MASTER_OUTPUT_ON], 1);
    for (int i = 0; i < OUT_COUNT; ++i)
        EXPECT_EQ(BandIsReset(i), i == 1 || i == 3 || i == 7) << i;
    // Telling the page to redraw the bands is the last call.
    EXPECT_EQ(m_page->m_calls.back(), "RefreshEqBands");

    // An output in no group alone; without a link the records still reset.
    m_view.m_bConnected = 0;
    DetuneBands();
    g_curOutput = 0;
    m_view.ResetOutputEqFrequencies();
    EXPECT_TRUE(Queued().empty());
    for (int i = 0; i < OUT_COUNT; ++i)
        EXPECT_EQ(BandIsReset(i), i == 0) << i;
    // No master write happened, and the master on flag stays at 1.
    EXPECT_EQ(g_masterSettings[MASTER_OUTPUT_ON], 1);
}

TEST_F(QRV410ViewServicesTest, SystemValuesAndRequestsOnlyWhileConnected)
{
    // Deleting preset 4 writes its name entry, then preset number 0, and sets the current preset
    // to 0.
    m_view.SendPresetDeleted(4);
    auto q = Queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_PRESET_NAME, 4));
    EXPECT_TRUE(IsSystemWrite(q[1], SYS_PRESET_NUMBER));
    EXPECT_EQ(q[1].payload[0], 0);
    EXPECT_EQ(g_curPresetNo, 0);

    // While connected, the request sets the pending flag and can clear it again.
    m_view.RequestMasterSettingsSend(1);
    EXPECT_EQ(g_sendMasterPending, 1);
    m_view.RequestMasterSettingsSend(0);
    EXPECT_EQ(g_sendMasterPending, 0);

    // While disconnected, the request leaves the flag at 0, nothing is queued and the current
    // preset stays at 2.
    m_view.m_bConnected = 0;
    g_curPresetNo = 2;
    m_view.RequestMasterSettingsSend(1);
    EXPECT_EQ(g_sendMasterPending, 0);
    m_view.SendSystemValue(SYS_SETTINGS, 0);
    m_view.SendPresetDeleted(2);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(g_curPresetNo, 2);
}

TEST_F(QRV410ViewServicesTest, WorkAreaChangeSetsTheTitleAgain)
{
    CWnd frame;
    frame.Create(nullptr, CRect(0, 0, 200, 100), 0, WS_POPUP);
    AfxSetMainWnd(&frame);
    // A work-area change or a zero flag sets the title back to g_appCaption, while SPI_GETWORKAREA
    // leaves it alone.
    for (WPARAM flags : {WPARAM{SPI_SETWORKAREA}, WPARAM{0}, WPARAM{SPI_GETWORKAREA}}) {
        SCOPED_TRACE(flags);
        frame.SetWindowText("x");
        m_view.SendMessage(WM_SETTINGCHANGE, flags, 0);
        EXPECT_EQ(frame.GetWindowText(), flags == SPI_GETWORKAREA ? "x" : g_appCaption);
    }
    // Clears the main window so that nothing refers to the local frame after the test.
    AfxSetMainWnd(nullptr);
}
