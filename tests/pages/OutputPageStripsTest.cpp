// The page's handlers of the strips, the master level and delay-unit panels
// and the input source: the stored values, the bridged partner's repeat and
// the pair's panel.
#include "StripPageFixture.h"

#include "model/ImageBytes.h"
#include "app/WindowMessages.h"

#include <functional>

namespace {

// The cases run in order on one fixture, so each inherits what the earlier ones left. For example,
// "route off" starts from the routes the case before switched on.
TEST_F(StripPageTest, StripEditsRepeatOnTheBridgedPartnerAndItsPanel)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"an equal level leaves the output alone yet updates the partner",
         [&] {
             // Output 0 and its strip already hold 450 and the output is off. Posting the same
             // level leaves output 0 off and not pending. Output 1, its partner, still takes 450,
             // is switched on and is marked pending.
             Out(0).SetLevel(450);
             Out(0).SetChannelOn(0);
             Out(1).SetLevel(300);
             Out(0).SetBasicPending(0);
             Strip(0).SetLevel(450); // the strip shows what it posts
             Send(WM_OUTSTRIP_LEVEL, 0, 450);
         },
         [&] {
             EXPECT_EQ(Out(0).IsBasicPending(), 0);
             EXPECT_EQ(Out(0).GetChannelOn(), 0);
             EXPECT_EQ(Out(1).GetLevel(), 450);
             EXPECT_EQ(Out(1).GetChannelOn(), 1);
             EXPECT_EQ(Out(1).IsBasicPending(), 1);
             EXPECT_TRUE(ShowsPicture(Panel(0).m_btnOn, 978));
             // The pair's panel mirrors the first output's strip, so its level text must equal the
             // strip's.
             EXPECT_EQ(Panel(0).m_stcLevel.GetWindowText(), Strip(0).m_editLevel.GetWindowText());
             EXPECT_EQ(Panel(0).m_sldLevel.GetValue(), 450);
         }},
        {"a level change un-mutes the output and its strip",
         [&] {
             Out(2).SetChannelOn(0);
             Strip(2).SetChannelOn(0);
             Send(WM_OUTSTRIP_LEVEL, 2, 300);
         },
         [&] {
             EXPECT_EQ(Out(2).GetLevel(), 300);
             EXPECT_EQ(Out(2).GetChannelOn(), 1);
             EXPECT_EQ(Strip(2).GetOn(), 1);
             EXPECT_TRUE(ShowsPicture(Strip(2).m_btnOn, 526));
             // Output 3 keeps 600, the level it starts with, because only outputs 0 and 1 are
             // paired.
             EXPECT_EQ(Out(3).GetLevel(), 600) << "output 3 is not bridged";
         }},
        {"an equal polarity is still sent to the partner",
         [&] {
             Out(0).SetPolarity(1);
             Out(0).SetBasicPending(0);
             Out(1).SetBasicPending(0);
             // The polarity equals the stored one, so output 0 stays not pending, yet the partner
             // still receives it and is marked pending.
             Send(WM_OUTSTRIP_PHASE, 0, 1);
         },
         [&] {
             EXPECT_EQ(Out(0).IsBasicPending(), 0);
             EXPECT_EQ(Out(1).GetPolarity(), 1);
             EXPECT_EQ(Out(1).IsBasicPending(), 1);
             EXPECT_TRUE(ShowsPicture(Panel(0).m_btnPolarity, 974));
         }},
        {"mute marks the output even unchanged and mutes the partner",
         [&] {
             Out(0).SetBasicPending(0);
             // After the two messages both outputs must end off.
             Send(WM_OUTSTRIP_MUTE, 0, 1);
             Send(WM_OUTSTRIP_MUTE, 0, 0);
         },
         [&] {
             EXPECT_EQ(Out(0).GetChannelOn(), 0);
             EXPECT_EQ(Out(1).GetChannelOn(), 0);
             EXPECT_TRUE(ShowsPicture(Panel(0).m_btnOn, 979));
         }},
        {"route with remembered 0 takes 100, with 45 takes 45, the partner 100",
         [&] {
             // The view remembers mixer levels per output and row. Switching route 3 (index 2) on
             // takes 100 where 0 is remembered and 45 where 45 is. The partner copies output 0's
             // 100.
             m_view.m_mixLevel[0][2] = 0;
             m_view.m_mixLevel[2][2] = 45;
             Out(0).SetMixHi3(0);
             Out(1).SetMixHi3(0);
             Send(WM_OUTSTRIP_ROUTE_1 + 2, 0, 1);
             Send(WM_OUTSTRIP_ROUTE_1 + 2, 2, 1);
         },
         [&] {
             EXPECT_EQ(Out(0).GetMixHi3(), 100);
             EXPECT_EQ(Out(2).GetMixHi3(), 45);
             EXPECT_EQ(Out(1).GetMixHi3(), 100);
             EXPECT_TRUE(ShowsPicture(Panel(0).m_btnRoute[2], 970));
         }},
        {"route off reaches the partner and the panel",
         [&] { Send(WM_OUTSTRIP_ROUTE_1 + 2, 0, 0); },
         [&] {
             EXPECT_EQ(Out(0).GetMixHi3(), 0);
             EXPECT_EQ(Out(1).GetMixHi3(), 0);
             EXPECT_TRUE(ShowsPicture(Panel(0).m_btnRoute[2], 969));
         }},
        {"the source pair's switch follows the source and reads its mixer row",
         [&] {
             // Under source 2, switch 9 reads row index 12 of the remembered table, here 35. Under
             // source 1, switch 10 is expected to give 100.
             g_inputSettings[0] = 2;
             m_view.m_mixLevel[4][12] = 35; // row 13, BLE-L
             Send(WM_OUTSTRIP_ROUTE_1 + 8, 4, 1);
             g_inputSettings[0] = 1;
             Send(WM_OUTSTRIP_ROUTE_1 + 9, 4, 1);
         },
         [&] {
             EXPECT_EQ(Out(4).GetMixBleL(), 35);
             EXPECT_EQ(Out(4).GetMixBleR(), 100) << "high-level source: switch 10 stands for no input";
         }},
        {"an edit of the second output is not repeated on the first",
         [&] {
             // Pairing repeats edits only from the first output of a pair to the second, so output
             // 0's delay stays 0.
             Out(0).SetDelay(0);
             Send(WM_OUTSTRIP_DELAY, 1, 96);
         },
         [&] {
             EXPECT_EQ(Out(1).GetDelay(), 96);
             EXPECT_EQ(Out(0).GetDelay(), 0);
         }},
        {"a delay reaches the partner and the panel's text",
         [&] { Send(WM_OUTSTRIP_DELAY, 0, 480); },
         [&] {
             EXPECT_EQ(Out(1).GetDelay(), 480);
             EXPECT_EQ(Panel(0).m_stcDelay.GetWindowText(), Strip(0).m_editDelay.GetWindowText());
         }},
    };
    // Online with pair 1/2 linked, output index 1 is marked paired before any case runs.
    g_online = 1;
    ClickPairLink(0);
    ASSERT_EQ(g_outPaired[1], 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
    }
}

TEST_F(StripPageTest, DelayUnitChangesTextsOnlyAndSourceRelabels)
{
    ClickPairLink(0);
    Out(0).SetDelay(480);
    m_page.RefreshFromChannel();
    const std::string milliseconds = Strip(0).m_editDelay.GetWindowText();
    // The inch unit changes only the delay text: the stored 480 stays and the panel follows the
    // strip's new text.
    Click(m_page.m_dlgDelayUnit.m_btnUnitInch);
    EXPECT_NE(Strip(0).m_editDelay.GetWindowText(), milliseconds);
    EXPECT_EQ(Panel(0).m_stcDelay.GetWindowText(), Strip(0).m_editDelay.GetWindowText());
    EXPECT_EQ(Out(0).GetDelay(), 480);
    EXPECT_EQ(m_page.m_dlgDelayUnit.m_btnUnitInch.GetCheck(), 1);

    Out(1).SetMixAux1(30);
    Out(1).SetMixAux2(0);
    // ApplySourceMode also relies on the stored setting, so the setting is written before the
    // call.
    g_inputSettings[0] = 3; // as the view stores it before it applies it
    m_page.ApplySourceMode(3);
    EXPECT_EQ(Strip(1).RowLabel(9).GetWindowText(), "AUX1");
    EXPECT_EQ(Strip(1).RowLabel(10).GetWindowText(), "AUX2");
    // The strip's rows 9 and 10 show output 1's AUX mixes, 30 and 0.
    EXPECT_EQ(Strip(1).GetRoute(9), 30);
    EXPECT_EQ(Strip(1).GetRoute(10), 0);
    EXPECT_TRUE(Strip(1).RouteButton(9).IsWindowEnabled());
    EXPECT_EQ(Panel(0).RowLabel(9).GetWindowText(), "AUX1");
    EXPECT_TRUE(ShowsPicture(Panel(0).m_btnRoute[8], 970)) << "the panel ends with the second output's levels";
    EXPECT_TRUE(ShowsPicture(Panel(0).m_btnRoute[9], 969));

    g_inputSettings[0] = 1;
    // Under source 1 the AUX labels and the level of 30 stay, but the route button is disabled.
    m_page.ApplySourceMode(1);
    EXPECT_EQ(Strip(1).RowLabel(9).GetWindowText(), "AUX1");
    EXPECT_EQ(Strip(1).GetRoute(9), 30);
    EXPECT_FALSE(Strip(1).RouteButton(9).IsWindowEnabled());
}

TEST_F(StripPageTest, MasterLevelStoresOnlyAChangeAndUnmutes)
{
    m_view.m_bConnected = 1;
    // The master level is the 16-bit value at the start of the master settings: 60 with the master
    // off, so the mute button shows checked.
    PutInt16(g_masterSettings.data(), 60);
    g_masterSettings[MASTER_OUTPUT_ON] = 0;
    m_page.RefreshFromChannel();
    ASSERT_EQ(m_page.m_dlgMaster.m_btnMasterMute.GetCheck(), 1);

    // Posting the stored level must change nothing and request no send.
    Send(WM_GAIN_CHANGED, 0, 60);
    EXPECT_EQ(g_sendMasterPending.load(), 0) << "the stored level sends nothing";
    EXPECT_EQ(g_masterSettings[MASTER_OUTPUT_ON], 0);

    m_page.m_dlgMaster.m_sldMaster.SetValue(49);
    // A new level, 49, is stored, switches the master on, unchecks mute and requests a send.
    Send(WM_GAIN_CHANGED, 0, 49);
    EXPECT_EQ(GetInt16(g_masterSettings.data()), 49);
    EXPECT_EQ(g_masterSettings[MASTER_OUTPUT_ON], 1);
    EXPECT_EQ(m_page.m_dlgMaster.m_btnMasterMute.GetCheck(), 0);
    EXPECT_EQ(g_sendMasterPending.load(), 1);
    // The pending flag is global, so it is cleared for later tests.
    g_sendMasterPending = 0;
}

} // namespace
