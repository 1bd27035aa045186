// Pair links and link groups as scripted gestures: after each script the link
// tables, the group numbers, bytes 286/287 of the blocks, the name buttons,
// the link buttons and the packets queued by the last step, in order.
#include "StripPageFixture.h"

#include "model/BlockLayouts.h"
#include "app/WindowMessages.h"

#include <functional>
#include <string>

namespace {

// kDrain reads and discards the queue, so a scenario's packets are only those queued after its
// last drain.
enum Act { kSingle, kDouble, kRight, kSelect, kEdit, kPair, kDrain };
struct Step {
    Act act;
    int output; // the pair for kPair
};
struct Expect {
    std::array<int, 10> groups;   // g_outLinkGroup and byte 287
    std::array<int, 10> masks;    // g_groupMask by group index
    int formerMembers;            // bit i: g_outLinkState[i].flag
    int names;                    // bit i: name button i checked
    int current;                  // g_curOutput
    std::vector<std::string> packets; // queued by the last step: "on<o>=<flag>" or "block<o>"
};
class LinksTest;
// arrange runs after the fixed set-up and before the steps, check runs after Verify; connected
// sets the view's connection flag.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    Expect expect;
    std::function<void(LinksTest&)> arrange = nullptr;
    std::function<void(LinksTest&)> check = nullptr;
    bool connected = true;
};

// Packets with this sub-code are described by their first payload byte as the output's on flag.
constexpr int kItemBasic = 31;

// For example sub-code 31, index 5, payload 1 gives "on5=1", and sub-code 0, index 5 gives
// "block5"; any other sub-code becomes "item<code>", so an unexpected packet shows up in the
// comparison.
std::string Describe(const QueuedPacket& p)
{
    if (p.subCode == kItemBasic)
        return "on" + std::to_string(p.index) + "=" + std::to_string(p.payload.at(0));
    if (p.subCode == 0)
        return "block" + std::to_string(p.index);
    return "item" + std::to_string(p.subCode);
}

// The using declarations make OutputPageTest's Band and Out public, so the scenarios' arrange and
// check functions, which receive a LinksTest&, can call them.
class LinksTest : public StripPageTest {
public:
    using OutputPageTest::Band;
    using OutputPageTest::Out;

protected:
    // Maps each act to one gesture; kEdit sends the strip a WM_COMMAND carrying its level edit's
    // id, as the edit's notification would.
    void Run(const Step& step)
    {
        switch (step.act) {
        case kSingle: Gesture(step.output, kSingleClick); break;
        case kDouble: Gesture(step.output, kDoubleClick); break;
        case kRight: Gesture(step.output, kRightButton); break;
        case kSelect: Click(Strip(step.output).m_btnName); break;
        case kEdit: Strip(step.output).SendMessage(WM_COMMAND, COutRoute_Dlg::IDC_LEVEL_EDIT, 0); Pump(); break;
        case kPair: ClickPairLink(step.output); break;
        case kDrain: Queued(); break;
        }
    }
    // Each i from 0 to 9 checks output i (group number, the two block bytes, former-member flag,
    // name and link buttons) and group index i (mask, count, used), where group number g is kept
    // at index g-1: groups {1,0,0,0,0,1} give mask[0] = 0x21, count 2.
    void Verify(const Expect& e, const std::vector<std::string>& packets)
    {
        const int russian = g_languageRussian;
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const int group = e.groups[static_cast<std::size_t>(i)];
            EXPECT_EQ(g_outLinkGroup[static_cast<std::size_t>(i)], group);
            EXPECT_EQ(BlockAt(0, TYPE_OUTPUT, i)[OutBlock::kLinkGroup], group);
            EXPECT_EQ(BlockAt(0, TYPE_OUTPUT, i)[OutBlock::kPaired], g_outPaired[i]);
            EXPECT_EQ(g_groupMask[i], e.masks[static_cast<std::size_t>(i)]);
            int members = 0;
            for (int o = 0; o < 10; ++o)
                members += g_outLinkGroup[static_cast<std::size_t>(o)] == i + 1;
            // Count and used are derived from g_outLinkGroup, so they must agree with the group
            // numbers rather than with a listed value.
            EXPECT_EQ(g_groupCount[i], members);
            EXPECT_EQ(g_groupUsed[i], members > 0 ? 1 : 0);
            EXPECT_EQ(g_outLinkState[i].flag, (e.formerMembers >> i) & 1);
            EXPECT_EQ(Strip(i).m_btnName.GetCheck(), (e.names >> i) & 1);
            EXPECT_EQ(Strip(i).m_btnLink.GetCheck(), group != 0 ? 1 : 0);
            // The link picture depends on the group and the language and is only checked on strips
            // that are visible.
            if (group != 0 && Strip(i).IsWindowVisible()) {
                EXPECT_TRUE(ShowsPicture(Strip(i).m_btnLink, m_page.StripLinkPicture(i, group, russian)));
            }
        }
        EXPECT_EQ(g_curOutput.load(), e.current);
        EXPECT_EQ(packets, e.packets);
    }
};

const std::vector<std::string> kNone;
// The hold, the copied block and the release of a Join of c from s (s < c).
std::vector<std::string> JoinPackets(int s, int c)
{
    const std::string hs = std::to_string(s);
    const std::string hc = std::to_string(c);
    return {"on" + hs + "=0", "on" + hc + "=0", "block" + hc, "on" + hs + "=1", "on" + hc + "=1"};
}

constexpr std::array<int, 10> kFree = {};

// In each Expect, groups and masks list only their leading entries and the rest are zero; the
// first scenario, a double click on output 3, leaves group 1 holding only output 3, mask[0] = 0x8,
// name button 3 checked and output 3 current.
const Scenario kScenarios[] = {
    {"double click starts group 1 and selects the output",
     {{kDouble, 3}},
     {{0, 0, 0, 1}, {0x8}, 0, 1 << 3, 3, kNone},
     nullptr,
     [](LinksTest&) {
         // The double click records output 3 and group index 0 as the link edit under way.
         EXPECT_EQ(g_linkEditActive, 1);
         EXPECT_EQ(g_linkEditOutput, 3);
         EXPECT_EQ(g_linkEditGroup, 0);
     }},
    {"single click joins the selected output's group and takes its equaliser",
     {{kDouble, 0}, {kDrain, 0}, {kSingle, 5}},
     {{1, 0, 0, 0, 0, 1}, {0x21}, 0, 0x21, 0, JoinPackets(0, 5)},
     [](LinksTest& t) { t.Out(0).EditBand(4)->SetGainIndex(260); },
     [](LinksTest& t) {
         // The join copies output 0's band 4 gain of 260 to output 5 and leaves output 5 switched
         // on, as the final on5=1 packet says.
         EXPECT_EQ(t.Band(5, 4).GetGainIndex(), 260);
         EXPECT_EQ(t.Out(5).GetChannelOn(), 1);
         EXPECT_EQ(g_linkChanged.load(), 1);
     }},
    {"a single click on the only member frees the group without remembering it",
     {{kDouble, 2}, {kSingle, 2}},
     {kFree, kFree, 0, 1 << 2, 2, kNone}},
    {"a former member rejoins its group with a current member's equaliser",
     {{kDouble, 0}, {kSingle, 4}, {kSingle, 4}, {kDrain, 0}, {kSingle, 4}},
     {{1, 0, 0, 0, 1}, {0x11}, 0, 0x11, 0, JoinPackets(0, 4)},
     nullptr,
     [](LinksTest& t) { EXPECT_EQ(t.Band(4, 7).GetGainIndex(), 150); }},
    {"after an edit the former member acts as never a member: the selected output's group",
     {{kDouble, 0}, {kSingle, 4}, {kSingle, 4}, {kEdit, 4}, {kDouble, 6}, {kSelect, 0}, {kDrain, 0},
      {kSingle, 4}},
     {{1, 0, 0, 0, 1, 0, 2}, {0x11, 0x40}, 0, 0x11, 0, JoinPackets(0, 4)}},
    {"a group that lost its last member releases its former members",
     {{kDouble, 0}, {kSingle, 4}, {kSingle, 4}, {kRight, 0}, {kDrain, 0}, {kSingle, 4}},
     {{0, 0, 0, 0, 1}, {0x10}, 0, 1 << 0, 0, kNone}},
    {"a former member of an emptied group (after a load) starts a group",
     {{kSingle, 4}},
     {{0, 0, 0, 0, 1}, {0x10}, 0, 1 << 0, 0, kNone},
     [](LinksTest&) {
         // Output 4 is recorded as a former member of group index 2, whose mask holds only bit 4,
         // while its group number stays 0; the click then starts group 1 with mask 0x10.
         g_outLinkState[4] = {1, 2};
         g_groupMask[2] = 0x10;
     },
     nullptr},
    {"a double click moves a member to the lowest free group and selects it",
     {{kDouble, 0}, {kSingle, 5}, {kDouble, 3}, {kDrain, 0}, {kDouble, 5}},
     {{1, 0, 0, 2, 0, 3}, {0x1, 0x8, 0x20}, 0, 1 << 5, 5, kNone}},
    {"a right click outside any group does nothing",
     {{kRight, 6}},
     {kFree, kFree, 0, 1 << 0, 0, kNone}},
    {"the link-edit output's group takes a click while the selected output is in none",
     {{kDouble, 2}, {kSelect, 7}, {kDrain, 0}, {kSingle, 8}},
     {{0, 0, 1, 0, 0, 0, 0, 0, 1}, {0x104}, 0, 1 << 7, 7, JoinPackets(2, 8)}},
    {"a join onto a bridged pair's first output holds and copies both",
     {{kPair, 3}, {kDouble, 0}, {kDrain, 0}, {kSingle, 6}},
     {{1, 0, 0, 0, 0, 0, 1}, {0x41}, 0, 0x41, 0,
      {"on0=0", "on6=0", "on7=0", "block6", "block7", "on0=1", "on6=1", "on7=1"}}},
    {"while disconnected a join copies the records and queues nothing",
     {{kDouble, 0}, {kSingle, 5}},
     {{1, 0, 0, 0, 0, 1}, {0x21}, 0, 0x21, 0, kNone},
     [](LinksTest& t) { t.Out(0).EditBand(4)->SetGainIndex(260); },
     [](LinksTest& t) { EXPECT_EQ(t.Band(5, 4).GetGainIndex(), 260); },
     false},
};

// The parameter indexes kScenarios.
class LinksScenarioTest : public LinksTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LinksScenarioTest, GesturesBuildGroupsAndCopiesBetweenHolds)
{
    const Scenario& s = kScenarios[GetParam()];
    SCOPED_TRACE(s.name);
    // A scenario with connected false expects the join to copy the records without queuing
    // packets.
    m_view.m_bConnected = s.connected ? 1 : 0;
    // Set for every scenario; the rejoin scenario checks output 4 gets this gain of 150 from the
    // group.
    Out(0).EditBand(7)->SetGainIndex(150);
    if (s.arrange)
        s.arrange(*this);
    for (const Step& step : s.steps)
        Run(step);
    // Collects whatever was queued since the last kDrain, or since the start if there was none.
    std::vector<std::string> packets;
    for (const QueuedPacket& p : Queued())
        packets.push_back(Describe(p));
    Verify(s.expect, packets);
    if (s.check)
        s.check(*this);
}

// One test per scenario, indexes 0 to one less than the table's size.
INSTANTIATE_TEST_SUITE_P(Scripts, LinksScenarioTest, ::testing::Range<std::size_t>(0, std::size(kScenarios)));

TEST_F(LinksTest, PairLinkCopiesToTheSecondOutputAndUnlinkRestoresItsStrip)
{
    m_view.m_bConnected = 1;
    Out(2).SetLevel(300);
    Out(2).SetPolarity(1);
    Out(2).SetMixHi5(70);
    Out(3).SetChannelOn(0);
    Run({kDouble, 2});
    // Outputs 2 and 3 end in groups 1 and 2, and the second double click makes output 3 current.
    Run({kDouble, 3}); // output 4 selected, both outputs in groups
    // Drains the group packets, so only those of the pair link remain to be read.
    Queued();

    ClickPairLink(1);
    std::vector<std::string> packets;
    for (const QueuedPacket& p : Queued())
        packets.push_back(Describe(p));
    // The same order as JoinPackets(2, 3): output 3 receives output 2's block between the holds.
    EXPECT_EQ(packets, (std::vector<std::string>{"on2=0", "on3=0", "block3", "on2=1", "on3=1"}))
        << "the second output sounds as the first did";
    // The pair link frees both groups and makes output 2 current; the packets were checked just
    // above, so they are passed as their own expectation.
    Verify({kFree, kFree, 0, 1 << 2, 2, packets}, packets);
    EXPECT_EQ(g_outPaired[2] + g_outPaired[3], 2);
    EXPECT_EQ(Out(3).GetLevel(), 300);
    EXPECT_EQ(Out(3).GetPolarity(), 1);
    EXPECT_EQ(Out(3).GetChannelOn(), 1);
    EXPECT_FALSE(Strip(3).IsWindowVisible());
    // The second output's strip is hidden and the pair's panel shown in its place, mirroring
    // output 2's level text, route and polarity pictures.
    EXPECT_TRUE(Panel(1).IsWindowVisible());
    EXPECT_EQ(m_page.PairLinkButton(1).GetCheck(), 1);
    EXPECT_TRUE(ShowsPicture(Panel(1).m_btnRoute[4], 970));
    EXPECT_TRUE(ShowsPicture(Panel(1).m_btnPolarity, 974));
    EXPECT_EQ(Panel(1).m_stcLevel.GetWindowText(), Strip(2).m_editLevel.GetWindowText());
    EXPECT_EQ(Out(2).IsLimiterPending() + Out(3).IsLimiterPending(), 2);
    EXPECT_EQ(FindFreeLinkGroup(), 0) << "both groups freed";

    // A second click unlinks: output 3's strip returns with polarity 0 while the level of 300 it
    // received stays.
    ClickPairLink(1);
    EXPECT_EQ(g_outPaired[2] + g_outPaired[3], 0);
    EXPECT_EQ(BlockAt(0, TYPE_OUTPUT, 2)[OutBlock::kPaired], 0);
    EXPECT_TRUE(Strip(3).IsWindowVisible());
    EXPECT_FALSE(Panel(1).IsWindowVisible());
    EXPECT_EQ(Out(3).GetPolarity(), 0);
    EXPECT_EQ(Strip(3).GetPolarity(), 0);
    EXPECT_EQ(Out(3).GetLevel(), 300) << "the second output keeps what it received";
    EXPECT_EQ(g_curOutput.load(), 2);
}

} // namespace

namespace {

// The view's strip refresh after an image, with this page behind it.
TEST_F(StripPageTest, ViewRefreshRebuildsPairsAndGroupsFromTheImage)
{
    // The page is kept by reference and then moved into the view, so the view's refresh works on
    // this page and the reference stays valid.
    auto owned = std::make_unique<COutputDlg>();
    COutputDlg& page = *owned;
    ASSERT_TRUE(page.CreatePage(&m_host));
    page.AttachData(m_root.get());
    page.SetLanguageTexts();
    page.ShowPage(SW_SHOW);
    m_view.m_pageOutput = std::move(owned);

    for (int i = 0; i < 10; ++i) {
        BYTE* block = BlockAt(0, TYPE_OUTPUT, i);
        // Outputs 1, 3 and 7 carry group 2, output 5 carries 200 and outputs 4 and 5 are paired;
        // LoadFromDevice reads each block into its output.
        block[OutBlock::kLinkGroup] = i == 1 || i == 3 || i == 7 ? 2 : i == 5 ? 200 : 0;
        block[OutBlock::kPaired] = i == 4 || i == 5 ? 1 : 0;
        Out(i).LoadFromDevice(block);
    }
    g_curOutput = 3;
    m_view.RefreshOutputStrips();
    Pump();

    EXPECT_TRUE(page.m_dlgBridge[2].IsWindowVisible());
    EXPECT_FALSE(page.m_strip[5].IsWindowVisible());
    EXPECT_EQ(page.PairLinkButton(2).GetCheck(), 1);
    // Group 2 is kept at index 1 and its mask holds bits 1, 3 and 7: 0x02 + 0x08 + 0x80 = 0x8A,
    // three members.
    EXPECT_EQ(g_groupMask[1], 0x8A);
    EXPECT_EQ(g_groupCount[1], 3);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool member = i == 1 || i == 3 || i == 7;
        EXPECT_EQ(page.m_strip[static_cast<std::size_t>(i)].m_btnName.GetCheck(), member ? 1 : 0);
        EXPECT_EQ(page.m_strip[static_cast<std::size_t>(i)].m_btnLink.GetCheck(), member ? 1 : 0);
        // Each strip's own link mask holds only its own bit, 1 << i, in or out of a group.
        EXPECT_EQ(page.m_strip[static_cast<std::size_t>(i)].m_linkMask, 1 << i);
    }
    // 200 is not taken as a group number, so output 5 ends in no group.
    EXPECT_EQ(g_outLinkGroup[5].load(), 0) << "byte 287 = 200 is no group";
    EXPECT_TRUE(ShowsPicture(page.m_strip[7].m_btnLink, 948));
    EXPECT_TRUE(ShowsPicture(page.m_strip[6].m_btnLink, 892));
    EXPECT_EQ(g_linkEditActive, 1);
}

} // namespace
