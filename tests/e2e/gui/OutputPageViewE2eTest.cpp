// End to end through the main view: the real output page on the view's tab,
// the program connected to the simulated amplifier over loopback TCP and
// synchronised. Output 0 (shown at start) and output 4 form link group 1, and
// outputs 4 and 5 are a bridged pair, all as the amplifier's image says; mouse
// and key events on the page must reach the amplifier on output 0 and on both
// partners. Each step is checked in the amplifier's image before the next, as
// "ALLBYPASS" and the mode switch overwrite every band.
#include "e2e/gui/PageViewFixture.h"
#include "e2e/gui/SyncE2eSupport.h"

#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "support/UserInput.h"

#include <memory>

namespace {

constexpr int kCurrent = 0;
constexpr int kGroupMember = 4; // link group 1 with the current output
constexpr int kPairPartner = 5; // bridged with the group member

constexpr int kItemFreq = 0; // of an EQ item (band b at byte 8 b of the block)
constexpr int kItemGain = 2; // 400 + gain index, 600 off
constexpr int kItemBandwidth = 4;
constexpr int kOffGain = 600;
constexpr int kResetBandwidth = 52; // 0.57 octave

class OutputPageViewE2eTest : public PageViewTest {
protected:
    void SetUp() override
    {
        PageViewTest::SetUp();
        m_harness = std::make_unique<CViewHarness>();
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_asked.push_back(request.text);
            return request.type == MB_YESNO ? IDYES : IDOK;
        });
        m_harness->m_amp.WithModel([](CAmpModel& m) {
            BYTE* image = m.Image(0).data();
            image[OUT_OFFSET + kCurrent * OUT_SIZE + OutBlock::kLinkGroup] = 1;
            image[OUT_OFFSET + kGroupMember * OUT_SIZE + OutBlock::kLinkGroup] = 1;
            image[OUT_OFFSET + kGroupMember * OUT_SIZE + OutBlock::kPaired] = 1;
        });
        ASSERT_TRUE(m_harness->Open());
        ASSERT_TRUE(WaitSynchronised(Amp()));
        ASSERT_TRUE(WaitIdle(Amp()));
        m_page = dynamic_cast<COutputDlg*>(m_harness->View().m_pageOutput.get());
        ASSERT_NE(m_page, nullptr);
        ASSERT_TRUE(m_page->IsWindowVisible());
        ASSERT_EQ(g_curOutput, kCurrent);
        ASSERT_EQ(g_outLinkGroup[kGroupMember], 1) << "from the amplifier's image";
        ASSERT_EQ(g_outPaired[kGroupMember], 1);
        ASSERT_EQ(g_outPaired[kPairPartner], 1);
        Activate(*m_page);
        user::Move(*m_page, {1198, 2}); // off the graph and the controls
    }

    void TearDown() override
    {
        m_harness.reset();
        PageViewTest::TearDown();
    }

    CAmpSimulator& Amp() { return m_harness->m_amp; }
    COutputDlg& Page() { return *m_page; }
    CKTV_OutData& Out(int output) { return *m_harness->View().m_pModel->GetOutData(output); }
    const CFilter& Band(int output, int b) { return *Out(output).GetBand(b); }

    int AmpWord(int output, int at) { return AmpOutWord(Amp(), output, at); }
    int AmpByte(int output, int at) { return AmpOutByte(Amp(), output, at); }
    bool AmpBandHas(int output, int band, int at, int value)
    {
        return WaitUntil([&] { return AmpWord(output, band * 8 + at) == value; });
    }
    // On the current output and on both partners.
    void ExpectEverywhere(int band, int at, int value, const char* step)
    {
        for (int output : {kCurrent, kGroupMember, kPairPartner})
            EXPECT_TRUE(AmpBandHas(output, band, at, value))
                << step << ": output " << output << " has " << AmpWord(output, band * 8 + at);
    }

    void TypeInto(CNumEdit& edit, const QString& text)
    {
        user::Click(edit, {4, 4});
        user::Type(edit, text);
        user::Key(edit, Qt::Key_Tab);
        Pump();
    }
    void Click(CWnd& wnd)
    {
        user::Click(wnd, {4, 4});
        Pump();
    }

    std::unique_ptr<CViewHarness> m_harness;
    COutputDlg* m_page = nullptr;
    std::vector<std::string> m_asked;
};

} // namespace

TEST_F(OutputPageViewE2eTest, BandAndCrossoverEditsReachTheAmplifierAndThePartners)
{
    TypeInto(Page().m_editGain[5], "6");
    ASSERT_EQ(Band(kCurrent, 5).GetGainIndex(), 260);
    ExpectEverywhere(5, kItemGain, 400 + 260, "typed gain");

    // A band dragged on the graph: up and to the right.
    CCFStatic& graph = Page().m_graph;
    const Point c = Band(kCurrent, 14).GetNodeRect().Center();
    user::Drag(graph, {c.x, c.y}, {{c.x + 60, c.y - 20}, {c.x + 120, c.y - 30}});
    ASSERT_TRUE(WaitUntil([&] { return !graph.m_bReleased; }));
    const int dragFreq = Band(kCurrent, 14).GetFreq();
    const int dragGain = Band(kCurrent, 14).GetGainIndex();
    ASSERT_GT(dragFreq, 800);
    ASSERT_GT(dragGain, 200);
    ExpectEverywhere(14, kItemFreq, dragFreq, "graph drag, once the ramp arrived");
    ExpectEverywhere(14, kItemGain, 400 + dragGain, "graph drag");

    // The high-pass slope list: a click opens it, a click on an entry chooses.
    CComBoxBtn& slopes = Page().m_cbHpfSlope;
    user::Move(slopes, {8, 6});
    user::Click(slopes, {8, 6});
    CDropListBox& list = *slopes.GetDropList()->GetList();
    ASSERT_TRUE(slopes.GetDropList()->IsWindowVisible());
    CRect item;
    list.GetItemRect(4, &item);
    const CPoint onItem(item.left + item.Width() / 2, item.top + item.Height() / 2);
    user::Move(list, onItem);
    user::Click(list, onItem);
    Pump();
    EXPECT_FALSE(slopes.GetDropList()->IsWindowVisible());
    EXPECT_EQ(slopes.GetWindowText(), "36dB/Oct");
    ASSERT_EQ(Out(kCurrent).GetHighPass()->GetSlope(), 4);
    for (int output : {kCurrent, kGroupMember, kPairPartner})
        EXPECT_TRUE(WaitUntil([&] { return AmpByte(output, OutBlock::kHighPassSlope) == 4; })) << output;

    Click(Page().m_btnBypass[5]);
    ASSERT_TRUE(Band(kCurrent, 5).IsOff());
    ExpectEverywhere(5, kItemGain, kOffGain, "BY");
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(OutputPageViewE2eTest, AllBypassAndTheModeSwitchSendWholeBlocks)
{
    TypeInto(Page().m_editGain[9], "4");
    ExpectEverywhere(9, kItemGain, 400 + 240, "typed gain");

    Click(Page().m_btnAllBypass);
    EXPECT_EQ(Page().m_btnAllBypass.GetCheck(), 1);
    for (int b = 0; b < COutputDlg::kBands; ++b)
        ExpectEverywhere(b, kItemGain, kOffGain, "ALLBYPASS");

    Click(Page().m_btnAllBypass);
    ExpectEverywhere(9, kItemGain, 400 + 240, "ALLBYPASS released");

    for (int output : {kCurrent, kPairPartner}) {
        Out(output).EditBand(3)->SetFreq(47, 1);
        ASSERT_TRUE(AmpBandHas(output, 3, kItemFreq, 47)) << "moved off its centre: " << output;
    }
    Click(Page().m_btnEqMode);
    ASSERT_EQ(m_asked, std::vector<std::string>{"Switch the Parametric EQ to Grafic EQ?"});
    EXPECT_EQ(Page().m_btnEqMode.GetCheck(), 1);
    for (int output : {kCurrent, kGroupMember}) {
        EXPECT_TRUE(WaitUntil([&] { return AmpByte(output, OutBlock::kEqMode) == 1; })) << output;
        for (int b = 0; b < COutputDlg::kBands; ++b) {
            EXPECT_TRUE(AmpBandHas(output, b, kItemFreq, g_isoFreqs[static_cast<std::size_t>(b)]))
                << "output " << output << " band " << b;
            EXPECT_EQ(AmpWord(output, b * 8 + kItemGain), kOffGain) << "output " << output << " band " << b;
            EXPECT_EQ(AmpWord(output, b * 8 + kItemBandwidth), kResetBandwidth) << "output " << output << " band " << b;
        }
    }
    EXPECT_TRUE(WaitIdle(Amp()));
    EXPECT_EQ(AmpByte(kPairPartner, OutBlock::kEqMode), 0) << "the pair partner keeps its mode";
    EXPECT_EQ(AmpWord(kPairPartner, 3 * 8 + kItemFreq), 47) << "and its bands";
}
