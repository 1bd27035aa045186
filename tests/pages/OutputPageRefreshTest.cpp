/*
 * Checks that refreshing the output page copies the selected output's stored EQ values into its
 * controls. Shown values are held to each control's range without a message box, and the model
 * keeps what it holds. Selecting an output with WM_OUTSTRIP_SELECT shows that output's bands. A
 * page that was never given output data must ignore every model operation. The grey-thumb helper
 * grabs a fader and looks for one pixel sampled from picture 612.
 */
#include "OutputPageFixture.h"

#include "model/KTVEQ.h"
#include "platform/ui/MessageBoxRoute.h"
#include "app/WindowMessages.h"

namespace {

// The thumb of a fader is drawn grey (picture 612) rather than normal (611).
bool HasGreyThumb(CBitmapSlider& fader)
{
    const QImage shot = fader.GetWidget()->grab().toImage();
    CBitmap picture;
    picture.LoadBitmap(612);
    const QImage& grey = picture.Image();
    // The helper samples one pixel at the middle of the picture's width, row 2, and returns true
    // as soon as any pixel of the grab has that colour.
    const QRgb body = grey.pixel(grey.width() / 2, 2);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == body)
                return true;
    return false;
}

TEST_F(OutputPageTest, RefreshShowsStoredValuesClampedWithoutMessageBox)
{
    int boxes = 0;
    SetMessageBoxResponder([&boxes](const MessageBoxRequest&) { return ++boxes, IDOK; });
    CKTV_OutData& out = Out(0);
    out.EditBand(4)->SetGainIndex(260); // +6 dB, then off by its own flag
    out.EditBand(4)->SetBypass(1);
    // By these expectations index 200 shows 0.0 and each 10 steps add 1.0 (230 shows 3.0). So 400
    // would be 20.0; it is shown at the 12.0 bound with the slider at 320.
    out.EditBand(5)->SetGainIndex(400); // kept raw above +12 dB
    out.EditBand(6)->SetBandwidthIndex(300);
    out.EditBand(7)->SetFreq(25000, 0);
    // In EQ mode 1 the high- and low-pass frequencies set here, 80 and 8000, decide which bands
    // get a grey thumb; see the loop below.
    out.SetEqMode(1);
    out.EditBand(COutputDlg::kHighPass)->SetFreq(80, 0);
    out.EditBand(COutputDlg::kLowPass)->SetFreq(8000, 0);

    m_page.RefreshFromChannel();
    // The refresh's repaints are pumped before the controls and grabs are read.
    Pump();

    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(m_page.m_editGain[4].GetWindowText(), "0.0");
    EXPECT_EQ(m_page.m_sldGain[4].GetValue(), 200);
    EXPECT_EQ(m_page.m_btnBypass[4].GetCheck(), 1);
    EXPECT_EQ(m_page.m_editGain[5].GetWindowText(), "12.0");
    EXPECT_EQ(m_page.m_sldGain[5].GetValue(), 320);
    // Q index 300 is shown at the spin's top, 295, and frequency 25000 at 20000.
    EXPECT_EQ(m_page.m_spinQ[6].GetPos(), 295);
    EXPECT_EQ(m_page.m_editFreq[7].GetWindowText(), "20000");
    EXPECT_EQ(out.GetBand(5)->GetGainIndex(), 400) << "the model keeps what it holds";
    EXPECT_EQ(m_page.m_btnEqMode.GetCheck(), 1);
    // In mode 1 band 0's frequency and Q edits are disabled while its gain edit stays enabled.
    EXPECT_FALSE(m_page.m_editFreq[0].IsWindowEnabled());
    EXPECT_FALSE(m_page.m_editQ[0].IsWindowEnabled());
    EXPECT_TRUE(m_page.m_editGain[0].IsWindowEnabled());
    for (int b = 0; b < COutputDlg::kBands; ++b) {
        const int centre = g_isoFreqs[static_cast<std::size_t>(b)];
        EXPECT_EQ(HasGreyThumb(m_page.m_sldGain[static_cast<std::size_t>(b)]), centre < 80 || centre > 8000)
            << "band at " << centre << " Hz";
    }

    // Back in mode 0 a refresh must clear every grey thumb.
    out.SetEqMode(0);
    m_page.RefreshFromChannel();
    for (auto& fader : m_page.m_sldGain)
        EXPECT_FALSE(HasGreyThumb(fader));
}

TEST_F(OutputPageTest, SelectingAnOutputShowsItOnTheGraphAndBands)
{
    Out(3).EditBand(10)->SetGainIndex(230);
    m_page.SendMessage(WM_OUTSTRIP_SELECT, 3, 0);
    EXPECT_EQ(g_curOutput.load(), 3);
    EXPECT_EQ(m_page.m_editGain[10].GetWindowText(), "3.0");
    EXPECT_EQ(m_page.m_btnBypass[10].GetCheck(), 0);
    // Band 11 of output 3 is expected to show bypassed, while band 10, with its gain set, is not.
    EXPECT_EQ(m_page.m_btnBypass[11].GetCheck(), 1);
    // Selecting output 0 again replaces band 10's text with that output's own value.
    m_page.SendMessage(WM_OUTSTRIP_SELECT, 0, 0);
    EXPECT_EQ(m_page.m_editGain[10].GetWindowText(), "0.0");
}

TEST(OutputPageBeforeData, ModelOperationsDoNothing)
{
    CreateSharedFonts();
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 1204, 699), 0, WS_POPUP));
    COutputDlg page;
    ASSERT_TRUE(page.CreatePage(&host));
    // The page is created but never given output data, so each call below must return without
    // touching a model, and m_pOutData stays null.
    page.RefreshFromChannel();
    page.OnBandGain(3);
    page.OnAllBypass();
    page.OnHighPassFreq();
    page.SendMessage(WM_GRAPH_CHANGED, 3, 0);
    page.SendMessage(WM_SLIDER_CHANGED, 5103, 0);
    page.LoadMixFromImage();
    EXPECT_EQ(page.m_pOutData, nullptr);
}

} // namespace
