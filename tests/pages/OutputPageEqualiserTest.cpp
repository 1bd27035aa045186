/*
 * Tests the output page's equaliser controls on output 0 as a user would drive them: gain edits,
 * bypass and all-bypass, drop-list choices, questions answered in message boxes, EQ mode and
 * crossover limits. Link sets the link groups and pairs, Band and Out read the model directly, and
 * g_outEdited and IsBandPending show what an action marked for sending. The gain index is 200 + 10
 * × dB: 4.5 dB is 245 and 8.0 dB is 280.
 */
#include "OutputPageFixture.h"

#include "model/KTVEQ.h"
#include "platform/ui/MessageBoxRoute.h"
#include "app/WindowMessages.h"

namespace {

// Typing 0 turns band 3 off and checks its bypass. A band at 0.0 dB cannot then be turned back on
// with the bypass button.
TEST_F(OutputPageTest, GainZeroSwitchesTheBandOffAndBypassKeepsItOff)
{
    Out(0).EditBand(3)->SetGainIndex(250);
    m_page.RefreshFromChannel();
    TypeInto(m_page.m_editGain[3], "0");
    EXPECT_TRUE(Band(0, 3).IsOff());
    EXPECT_EQ(m_page.m_btnBypass[3].GetCheck(), 1);
    EXPECT_EQ(m_page.m_editGain[3].GetWindowText(), "0.0");
    EXPECT_EQ(g_outEdited[0], 1);

    Click(m_page.m_btnBypass[3]);
    EXPECT_TRUE(Band(0, 3).IsOff()) << "a 0.0 dB band cannot be switched on";
    EXPECT_EQ(m_page.m_btnBypass[3].GetCheck(), 1);
}

// The edit reaches group members 2 and 5 and pair partner 3 of output 0, and marks each band
// pending; outputs 1, 4 and 6 keep the band off.
TEST_F(OutputPageTest, GainEditReachesPartnersAndMarksPending)
{
    g_online = 1;
    Link({1, 0, 1, 0, 0, 1}, {2, 3});
    TypeInto(m_page.m_editGain[7], "4.5");
    for (int o : {0, 2, 3, 5}) {
        EXPECT_EQ(Band(o, 7).GetGainIndex(), 245) << "output " << o;
        EXPECT_EQ(Out(o).IsBandPending(7), 1) << "output " << o;
    }
    for (int o : {1, 4, 6})
        EXPECT_TRUE(Band(o, 7).IsOff()) << "output " << o;
    EXPECT_EQ(m_page.m_sldGain[7].GetValue(), 245);
    EXPECT_EQ(m_page.m_btnBypass[7].GetCheck(), 0);
}

// A gain typed into any band while all-bypass is checked turns that band on and unchecks
// all-bypass.
TEST_F(OutputPageTest, GainOnAllBypassedBandUnchecksAllBypass)
{
    Out(0).EditBand(2)->SetGainIndex(260);
    m_page.RefreshFromChannel();
    ASSERT_EQ(m_page.m_btnAllBypass.GetCheck(), 0);
    Click(m_page.m_btnAllBypass);
    ASSERT_EQ(m_page.m_btnAllBypass.GetCheck(), 1);
    EXPECT_TRUE(Band(0, 2).IsOff());
    EXPECT_EQ(m_page.m_editGain[2].GetWindowText(), "0.0");

    TypeInto(m_page.m_editGain[5], "-3");
    EXPECT_FALSE(Band(0, 5).IsOff());
    EXPECT_EQ(m_page.m_btnBypass[5].GetCheck(), 0);
    EXPECT_EQ(m_page.m_btnAllBypass.GetCheck(), 0);
}

// Clicking all-bypass when every band is already off changes nothing, so no output is marked
// edited and no band pending.
TEST_F(OutputPageTest, AllBypassStaysCheckedWhenEveryBandIsOffByItself)
{
    g_online = 1;
    ASSERT_EQ(m_page.m_btnAllBypass.GetCheck(), 1) << "a fresh output has every band off";
    Click(m_page.m_btnAllBypass);
    EXPECT_EQ(m_page.m_btnAllBypass.GetCheck(), 1);
    EXPECT_EQ(g_outEdited[0], 0);
    for (int b = 0; b < COutputDlg::kBands; ++b)
        EXPECT_EQ(Out(0).IsBandPending(b), 0);
}

// The second all-bypass click restores the saved 280 (8.0 dB) on output 0 and its pair partner 1.
TEST_F(OutputPageTest, AllBypassRestoresBandsAndRepeatsOnPartners)
{
    Link({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1});
    Out(0).EditBand(9)->SetGainIndex(280);
    Out(1).EditBand(9)->SetGainIndex(280);
    m_page.RefreshFromChannel();
    Click(m_page.m_btnAllBypass);
    EXPECT_TRUE(Band(1, 9).IsOff());
    Click(m_page.m_btnAllBypass);
    EXPECT_FALSE(Band(0, 9).IsOff());
    EXPECT_FALSE(Band(1, 9).IsOff());
    EXPECT_EQ(m_page.m_editGain[9].GetWindowText(), "8.0");
    EXPECT_EQ(m_page.m_sldGain[9].GetValue(), 280);
    EXPECT_EQ(g_outEdited[0], 1);
}

TEST_F(OutputPageTest, BypassClickRepeatsOnPairPartner)
{
    Link({}, {2, 3});
    Out(2).EditBand(7)->SetGainIndex(230);
    Out(3).EditBand(7)->SetGainIndex(230);
    // Selects output 2 the way a strip's name button does, so the bypass then acts on output 2 and
    // its partner 3.
    m_page.SendMessage(WM_OUTSTRIP_SELECT, 2, 0);
    Click(m_page.m_btnBypass[7]);
    EXPECT_TRUE(Band(2, 7).IsOff());
    EXPECT_TRUE(Band(3, 7).IsOff());
    EXPECT_EQ(m_page.m_editGain[7].GetWindowText(), "0.0");
    EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[7]);
}

// Answering No leaves mode, frequency and the edited flag alone. Each question is asked as
// MB_YESNO, in English with kind -3 and in Russian with kind -2 once g_languageRussian is set.
TEST_F(OutputPageTest, QuestionsAnsweredNoChangeNothing)
{
    std::vector<MessageBoxRequest> asked;
    SetMessageBoxResponder([&asked](const MessageBoxRequest& r) { return asked.push_back(r), IDNO; });
    Out(0).EditBand(4)->SetFreq(300, 0);
    Click(m_page.m_btnEqMode);
    Click(m_page.m_btnEqReset);
    g_languageRussian = 1;
    Click(m_page.m_btnEqMode);
    Click(m_page.m_btnEqReset);
    EXPECT_EQ(Out(0).GetEqMode(), 0);
    EXPECT_EQ(m_page.m_btnEqMode.GetCheck(), 0);
    EXPECT_EQ(Band(0, 4).GetFreq(), 300);
    EXPECT_EQ(g_outEdited[0], 0);
    ASSERT_EQ(asked.size(), 4u);
    const std::pair<const char*, int> expected[] = {{"Switch the Parametric EQ to Grafic EQ?", -3},
                                                    {"Whether Reset EQ of Selected Channels?", -3},
                                                    {"Преобразовать?", -2},
                                                    {"Удалить настройки эквалайзера?", -2}};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].text, expected[i].first);
        EXPECT_EQ(static_cast<int>(asked[i].kind), expected[i].second);
        EXPECT_EQ(asked[i].type, MB_YESNO);
    }
}

// Yes switches output 0 and its group partner 3 to graphic mode and disables frequency edit 12,
// yet marks nothing edited.
TEST_F(OutputPageTest, ModeSwitchAnsweredYesTurnsGraphic)
{
    SetMessageBoxResponder([](const MessageBoxRequest&) { return IDYES; });
    Link({2, 0, 0, 2});
    Click(m_page.m_btnEqMode);
    EXPECT_EQ(m_page.m_btnEqMode.GetCheck(), 1);
    EXPECT_EQ(Out(0).GetEqMode(), 1);
    EXPECT_EQ(Out(3).GetEqMode(), 1) << "the link group takes the mode";
    EXPECT_FALSE(m_page.m_editFreq[12].IsWindowEnabled());
    EXPECT_EQ(g_outEdited[0], 0);
}

// 9000 typed for the high-pass is clamped to output 0's own low-pass, 8000. Partner 1 takes 8000
// even though its low-pass is 500, which stays. A low-pass of 50 then stops at the high-pass
// value, 8000.
TEST_F(OutputPageTest, CrossoverFrequenciesKeepTheirOrder)
{
    Link({1, 1});
    Out(1).EditBand(COutputDlg::kLowPass)->SetFreq(500, 0);
    Out(0).EditBand(COutputDlg::kLowPass)->SetFreq(8000, 0);
    Out(0).EditBand(COutputDlg::kHighPass)->SetFreq(100, 0);
    m_page.RefreshFromChannel();

    TypeInto(m_page.m_editHpfFreq, "9000");
    EXPECT_EQ(Band(0, COutputDlg::kHighPass).GetFreq(), 8000);
    EXPECT_EQ(m_page.m_editHpfFreq.GetWindowText(), "8000Hz");
    EXPECT_EQ(Band(1, COutputDlg::kHighPass).GetFreq(), 8000) << "a partner takes the value beyond its own limit";
    EXPECT_EQ(Band(1, COutputDlg::kLowPass).GetFreq(), 500);

    TypeInto(m_page.m_editLpfFreq, "50");
    EXPECT_EQ(Band(0, COutputDlg::kLowPass).GetFreq(), 8000) << "equal to the high-pass frequency";
    EXPECT_EQ(g_outEdited[0], 1);
}

} // namespace

namespace {

// A list entry chosen as the drop list reports it.
void Choose(COutputDlg& page, CComBoxBtn& list, UINT notifyId, int index)
{
    // Sets the list, then sends the notify the drop list would send.
    list.SetCurSel(index);
    page.SendMessage(WM_DROPLIST_SELECT, notifyId, index);
}

// Slope 5 reaches outputs 0, 2, 3 and 5; outputs 1 and 4 keep equal slopes that differ from 5. The
// graph's current filter becomes output 0's high-pass.
TEST_F(OutputPageTest, SlopeChoiceReachesEveryLinkPartner)
{
    g_online = 1;
    Link({1, 0, 1, 0, 0, 1}, {2, 3});
    Choose(m_page, m_page.m_cbHpfSlope, COutputDlg::NOTIFY_HPF_SLOPE, 5);
    for (int o : {0, 2, 3, 5})
        EXPECT_EQ(Band(o, COutputDlg::kHighPass).GetSlope(), 5) << "output " << o;
    EXPECT_EQ(Band(1, COutputDlg::kHighPass).GetSlope(), Band(4, COutputDlg::kHighPass).GetSlope());
    EXPECT_NE(Band(1, COutputDlg::kHighPass).GetSlope(), 5);
    EXPECT_EQ(m_page.m_graph.m_pCurFilter, Out(0).GetHighPass());

    Choose(m_page, m_page.m_cbLpfType, COutputDlg::NOTIFY_LPF_TYPE, 1);
    for (int o : {0, 2, 3, 5})
        EXPECT_EQ(Band(o, COutputDlg::kLowPass).GetType(), 1) << "output " << o;
}

// Choosing the slope already shown leaves the band unchanged and not pending, but selects the
// low-pass handle on the graph and still marks output 0 edited.
TEST_F(OutputPageTest, ShownEntryChosenAgainSelectsTheHandleOnly)
{
    g_online = 1;
    const int slope = Band(0, COutputDlg::kLowPass).GetSlope();
    m_page.m_graph.Redraw(3);
    Choose(m_page, m_page.m_cbLpfSlope, COutputDlg::NOTIFY_LPF_SLOPE, slope);
    EXPECT_EQ(Band(0, COutputDlg::kLowPass).GetSlope(), slope);
    EXPECT_EQ(Out(0).IsBandPending(COutputDlg::kLowPass), 0);
    EXPECT_EQ(m_page.m_graph.m_pCurFilter, Out(0).GetLowPass());
    EXPECT_EQ(g_outEdited[0], 1);
}

} // namespace
