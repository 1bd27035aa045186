// End to end: the program's main view with the output page, connected to the
// simulated amplifier over loopback TCP and synchronised; the strip row,
// the master panel, a pair link and a link group driven by mouse and key
// events, then the amplifier's current image checked.
#include "e2e/gui/PageViewFixture.h"
#include "e2e/gui/SyncE2eSupport.h"

#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "support/UserInput.h"

#include <QThread>

namespace {

class OutputStripsE2eTest : public PageViewTest {
protected:
    static void Click(CWnd& wnd)
    {
        user::Click(wnd, {4, 4});
        Pump();
    }
    // A press, steps every 60 ms (the fader reports a drag every 50 ms) and the release.
    static void Drag(CBitmapSlider& fader, int dy)
    {
        const CPoint start(fader.GetWidget()->width() / 2, fader.Pos2Pixel(fader.GetPos()));
        user::Press(fader, start);
        for (int step = 1; step <= 4; ++step) {
            user::Move(fader, {start.x, start.y + dy * step / 4});
            QThread::msleep(60);
            QApplication::processEvents();
        }
        user::Release(fader, {start.x, start.y + dy});
        Pump();
    }
    // A real click on a link button, reported by the button 200 ms after the
    // press; true once the button shows the output in a group.
    static bool ClickLink(COutRoute_Dlg& strip)
    {
        Click(strip.m_btnLink);
        return WaitUntil([&] { return strip.m_btnLink.GetCheck() == 1; });
    }
};

} // namespace

TEST_F(OutputStripsE2eTest, StripRowPanelsAndLinksReachTheAmplifier)
{
    CViewHarness h;
    ASSERT_TRUE(h.Open());
    CAmpSimulator& amp = h.m_amp;
    ASSERT_TRUE(WaitSynchronised(amp));
    CQRV410View& view = h.View();
    auto* page = dynamic_cast<COutputDlg*>(view.m_pageOutput.get());
    ASSERT_NE(page, nullptr);
    auto strip = [page](int c) -> COutRoute_Dlg& { return page->m_strip[static_cast<std::size_t>(c)]; };
    CKTV_Data& model = *view.m_pModel;
    view.SetInputSource(1, 1);
    Pump();

    // Output index 2: selected, level dragged, delay typed, muted, inverted, route 3 switched.
    Click(strip(2).m_btnName);
    ASSERT_EQ(g_curOutput.load(), 2);
    Drag(strip(2).m_sldLevel, 30);
    const int level = model.GetOutData(2)->GetLevel();
    ASSERT_LT(level, 600);
    Click(strip(2).m_editDelay);
    user::Type(strip(2).m_editDelay, "5");
    user::Key(strip(2).m_editDelay, Qt::Key_Return);
    Pump();
    ASSERT_EQ(model.GetOutData(2)->GetDelay(), 240);
    Click(strip(2).m_btnOn);
    Click(strip(2).m_btnPolarity);
    const int hi3 = model.GetOutData(2)->GetMixHi3();
    Click(strip(2).RouteButton(3));
    ASSERT_NE(model.GetOutData(2)->GetMixHi3(), hi3);

    // The master: fader dragged, then muted.
    Drag(page->m_dlgMaster.m_sldMaster, 25);
    const int master = GetInt16(g_masterSettings.data());
    ASSERT_LT(master, 60);
    Click(page->m_dlgMaster.m_btnMasterMute);
    ASSERT_EQ(g_masterSettings[MASTER_OUTPUT_ON], 0);
    ASSERT_TRUE(WaitIdle(amp));

    // Pair 1/2 linked; outputs 5 and 7 form a group; a band gain of output 5.
    Click(page->PairLinkButton(0));
    ASSERT_TRUE(ClickLink(strip(4)));
    ASSERT_TRUE(ClickLink(strip(6)));
    ASSERT_EQ(g_outLinkGroup[6].load(), 1);
    Click(strip(4).m_btnName);
    user::Click(page->m_editGain[5], {4, 4});
    user::Type(page->m_editGain[5], "3");
    page->SetFocus();
    Pump();
    const int gain = model.GetOutData(4)->GetBand(5)->GetGainIndex();
    ASSERT_EQ(gain, 230);
    ASSERT_TRUE(WaitIdle(amp));

    EXPECT_TRUE(WaitUntil([&] { return AmpOutWord(amp, 2, OutBlock::kLevel) == level; }));
    EXPECT_EQ(AmpOutWord(amp, 2, OutBlock::kDelay), 240);
    EXPECT_EQ(AmpOutByte(amp, 2, OutBlock::kOn), 0);
    EXPECT_EQ(AmpOutByte(amp, 2, OutBlock::kPolarity), 1);
    EXPECT_EQ(AmpOutByte(amp, 2, OutBlock::kHiMix + 2), model.GetOutData(2)->GetMixHi3());
    amp.WithModel([&](CAmpModel& m) {
        EXPECT_EQ(GetInt16(m.MasterSettings().data()), master);
        EXPECT_EQ(m.MasterSettings()[MASTER_OUTPUT_ON], 0);
        const BYTE* first = m.Image(0).data() + OUT_OFFSET;
        const BYTE* second = first + OUT_SIZE;
        EXPECT_TRUE(std::equal(first, first + OutBlock::kPaired, second)) << "output 2 copies output 1";
    });
    for (int output : {0, 1})
        EXPECT_EQ(AmpOutByte(amp, output, OutBlock::kPaired), 1) << output;
    for (int output : {4, 6}) {
        EXPECT_EQ(AmpOutByte(amp, output, OutBlock::kLinkGroup), 1) << output;
        EXPECT_EQ(AmpOutWord(amp, output, 5 * 8 + 2), 400 + gain) << output;
    }
}
