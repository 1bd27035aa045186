// The output strips after an image arrives (bridged pairs, link groups) and
// the input mixer's route changes mirrored on strips and bridged-pair panels.
#include "shell/ViewQueueFixture.h"

#include "model/BlockLayouts.h"
#include "model/LinkTables.h"
#include "app/ShellState.h"
#include "app/WindowMessages.h"

namespace {

// The fixture's helpers write a pair's bridge flag into the output image and read the page's
// strips and panels by index.
class QRV410ViewStripsTest : public ViewQueueTest {
protected:
    // The flag lives in the even output block of the pair, so pair k writes block 2k; pair 2
    // writes block 4.
    static void SetPairFlag(int pair, BYTE flag)
    {
        BlockAt(0, TYPE_OUTPUT, 2 * pair)[OutBlock::kPaired] = flag;
    }
    const CPlaceholderPage::Strip& Strip(int i) const { return m_page->m_strips[static_cast<std::size_t>(i)]; }
    const CPlaceholderPage::Panel& Panel(int k) const { return m_page->m_panels[static_cast<std::size_t>(k)]; }
};

} // namespace

TEST_F(QRV410ViewStripsTest, BridgedPairShowsItsPanelInPlaceOfTheOddStrip)
{
    SetPairFlag(2, 1);
    m_view.RefreshOutputStrips();
    // Five pairs cover the ten outputs, pair k holding strips 2k and 2k+1; only pair 2 was
    // flagged.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const bool paired = k == 2;
        EXPECT_EQ(Panel(k).shown, paired);
        EXPECT_EQ(Panel(k).pairLinkCheck, paired);
        // A bridged pair hides its odd strip, which its panel replaces, while the even strip stays
        // shown.
        EXPECT_EQ(Strip(2 * k + 1).shown, !paired);
        EXPECT_EQ(Strip(2 * k).shown, 1);
        // g_outPaired is set on both outputs of a bridged pair and on neither otherwise, so the
        // sum is 2 or 0.
        EXPECT_EQ(g_outPaired[2 * k] + g_outPaired[2 * k + 1], paired ? 2 : 0);
    }
    EXPECT_NE(std::find(m_page->m_calls.begin(), m_page->m_calls.end(), "RefreshBTLPanel(2)"), m_page->m_calls.end());

    // Clearing the flag and refreshing again undoes it all: strip 5 returns, panel 2 hides and
    // both g_outPaired entries drop to zero.
    SetPairFlag(2, 0);
    m_view.RefreshOutputStrips();
    EXPECT_EQ(Strip(5).shown, 1);
    EXPECT_EQ(Panel(2).shown, 0);
    EXPECT_EQ(Panel(2).pairLinkCheck, 0);
    EXPECT_EQ(g_outPaired[4] + g_outPaired[5], 0);
}

TEST_F(QRV410ViewStripsTest, LinkGroupSelectsItsMembersAndFillsTheBookkeeping)
{
    // Outputs 1, 3 and 7 join link group 2; with output 3 current, exactly those are selected.
    for (int i : {1, 3, 7})
        g_outLinkGroup[static_cast<std::size_t>(i)] = 2;
    g_outLinkGroup[9] = 11; // outside 1..10: no group
    g_curOutput = 3;
    // Both languages run the same checks; only the link picture depends on language, and it is
    // compared with the page's own StripLinkPicture for group 2 or for none.
    for (int russian : {0, 1}) {
        SCOPED_TRACE(russian);
        g_languageRussian = russian;
        m_view.RefreshOutputStrips();
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const bool member = i == 1 || i == 3 || i == 7;
            EXPECT_EQ(Strip(i).selected, member);
            EXPECT_EQ(Strip(i).linkCheck, member);
            EXPECT_EQ(Strip(i).linkPicture, m_page->StripLinkPicture(i, member ? 2 : 0, russian));
            // The link mask is the strip's own bit, whether or not the strip is in a group.
            EXPECT_EQ(Strip(i).linkMask, 1 << i);
        }
        // Group 2 is kept at index 1: bits 1, 3 and 7 give 0x02 + 0x08 + 0x80 = 0x8A, with a count
        // of 3.
        EXPECT_EQ(g_groupMask[1], 0x8A);
        EXPECT_EQ(g_groupCount[1], 3);
        EXPECT_EQ(g_groupUsed[1], 1);
        EXPECT_EQ(g_outLinkState[7].groupIndex, 1);
        // Index 0 (group 1) and index 9 (group 10) stay unused; output 9's value 11 fills no slot.
        EXPECT_EQ(g_groupUsed[0] + g_groupUsed[9], 0);
        EXPECT_EQ(g_linkEditActive, 1);
        EXPECT_EQ(m_page->m_calls.back(), "RedrawGraph(-1)");
    }

    g_curOutput = 0; // in no group: only itself selected
    m_view.RefreshOutputStrips();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Strip(i).selected, i == 0) << i;
    // With the current output in no group, link editing is switched off.
    EXPECT_EQ(g_linkEditActive, 0);
}

// Mixer inputs 1..8 reach switches 1..8; the pairs 9/10 (AUX), 11/12
// (Optical) and 13/14 (Bluetooth) reach switches 9/10 only while their source plays.
TEST_F(QRV410ViewStripsTest, MixRouteChangesFollowTheInputSource)
{
    struct Case {
        int output, input, source, level;
        int routeSwitch; // 0: nothing changes on the page
    };
    // By these cases inputs 9/10 route under source 3, 11/12 under source 0 and 13/14 under source
    // 2; for example {4, 12, 3, 70, 0} leaves the page alone.
    const Case cases[] = {
        {0, 1, 3, 80, 1},  {4, 8, 0, 0, 8},  {5, 9, 3, 60, 9},   {5, 10, 3, 60, 10}, {4, 12, 3, 70, 0},
        {4, 11, 0, 70, 9}, {4, 12, 0, 0, 10}, {2, 13, 2, 50, 9}, {2, 14, 2, 50, 10}, {2, 14, 1, 50, 0},
    };
    // Pair 2 is bridged, so outputs 4 and 5 also update their panel.
    SetPairFlag(2, 1);
    m_view.RefreshOutputStrips();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output << "/" << c.input << " source " << c.source);
        g_inputSettings[0] = static_cast<BYTE>(c.source);
        // The call log, routes and pictures are reset before each message so a case sees only its
        // own changes.
        m_page->m_calls.clear();
        for (auto& strip : m_page->m_strips)
            strip.route.fill(-1);
        for (auto& panel : m_page->m_panels)
            panel.sourcePicture.fill(0);
        // EncodeMixRoute packs the output and the 1-based input into wParam; the level travels in
        // lParam.
        m_view.SendMessage(WM_MIX_ROUTE_CHANGED, CQRV410View::EncodeMixRoute(c.output, c.input), c.level);
        // The level is stored even when the source blocks the route.
        EXPECT_EQ(m_view.m_mixLevel[c.output][c.input - 1], c.level);
        if (c.routeSwitch == 0) {
            EXPECT_TRUE(m_page->m_calls.empty());
            continue;
        }
        EXPECT_EQ(Strip(c.output).route[static_cast<std::size_t>(c.routeSwitch)], c.level != 0);
        const bool paired = c.output / 2 == 2;
        // Only pair 2's panel gets a picture, chosen by whether the level is nonzero; the other
        // panels stay 0.
        const UINT picture = paired ? (c.level != 0 ? 970u : 969u) : 0u;
        EXPECT_EQ(Panel(c.output / 2).sourcePicture[static_cast<std::size_t>(c.routeSwitch)], picture);
    }

    int output = -1, input = -1;
    CQRV410View::DecodeMixRoute(CQRV410View::EncodeMixRoute(9, 14), output, input);
    EXPECT_EQ(output, 9);
    EXPECT_EQ(input, 14);
    m_page->m_calls.clear();
    // Output 10 and input 15 lie outside 0..9 and 1..14, so nothing reaches the page.
    m_view.OnMixRouteChanged(CQRV410View::EncodeMixRoute(10, 1), 50);
    m_view.OnMixRouteChanged(CQRV410View::EncodeMixRoute(0, 15), 50);
    EXPECT_TRUE(m_page->m_calls.empty());
}
