// End to end: the main view connected to the simulated amplifier over
// loopback TCP and synchronised; the mixer and the advanced settings run
// modally from the view, driven by mouse and key events inside their loops.
#include "e2e/gui/PageViewFixture.h"
#include "e2e/gui/SyncE2eSupport.h"

#include "pages/input/InputNoiseDlg.h"
#include "pages/input/InputPagesRegistration.h"
#include "pages/input/MixInPutCom.h"
#include "platform/core/IoLock.h"
#include "app/WindowMessages.h"
#include "shell/InputDialogSeam.h"
#include "support/UserInput.h"

#include <QThread>

namespace {

constexpr int kHiMix3 = 266;  // item 33, Hi.3
constexpr int kOptMixL = 274; // item 34, optical left

class InputPagesE2eTest : public PageViewTest {
protected:
    void SetUp() override
    {
        PageViewTest::SetUp();
        RegisterInputPages();
        ModalWatchdog().SetLimit(15000);
    }
    void TearDown() override
    {
        CInputDialogSeam::SetMixer(nullptr);
        CInputDialogSeam::SetAdvanced(nullptr);
        PageViewTest::TearDown();
    }

    // Runs `drive` on the next modal dialog of type T, then closes it with
    // its caption's close button.
    template <class T>
    void OnNextModal(std::function<void(T&)> drive)
    {
        CDialog::SetModalResponder([drive](CDialog& dialog) {
            if (auto* page = dynamic_cast<T*>(&dialog)) {
                drive(*page);
                page->GetWidget()->close();
            }
        });
    }

    int AmpByte(CViewHarness& h, int output, int at) { return AmpOutByte(h.m_amp, output, at); }
    int AmpMaster(CViewHarness& h, int at)
    {
        return h.m_amp.WithModel([&](CAmpModel& m) { return int(m.MasterSettings().at(static_cast<std::size_t>(at))); });
    }
};

} // namespace

TEST_F(InputPagesE2eTest, MixerAndNoiseGateEditsReachTheAmplifier)
{
    CViewHarness h;
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitSynchronised(h.m_amp)); // the progress window no longer holds the view disabled
    {
        IoLockGuard lock(g_ioLock);
        BlockAt(0, TYPE_OUTPUT, 2)[OutBlock::kPaired] = 1;
    }
    view.RefreshOutputStrips();
    ASSERT_EQ(g_outPaired[3], 1);
    view.SetInputSource(1, 1);

    // Row 3 of output index 2 dragged toward the left, then the caption's close.
    int dragged = -1;
    OnNextModal<CMixInPutCom>([&](CMixInPutCom& mixer) {
        CBitmapSlider& fader = mixer.Strip(2).Fader(3);
        const int x = fader.Pos2Pixel(fader.GetPos());
        user::Press(fader, {x, 10});
        for (int step = 1; step <= 4; ++step) {
            user::Move(fader, {x - 6 * step, 10});
            QThread::msleep(60);
            QApplication::processEvents();
        }
        user::Release(fader, {x - 24, 10});
        dragged = fader.GetPos();
    });
    user::Click(*view.GetDlgItem(CQRV410View::IDC_MIXER), {4, 4});
    Pump();
    ASSERT_GT(dragged, 0);
    ASSERT_LT(dragged, 100);

    // Optical source: row 11 typed, committed by the close.
    view.SetInputSource(0, 1);
    OnNextModal<CMixInPutCom>([](CMixInPutCom& mixer) {
        CNumEdit& field = mixer.Strip(2).Field(11);
        user::Click(field, {4, 4});
        user::Type(field, "25");
    });
    user::Click(*view.GetDlgItem(CQRV410View::IDC_MIXER), {4, 4});
    Pump();

    // The settings popup's item 728: the noise gate typed, then Enter.
    OnNextModal<CInputNoiseDlg>([](CInputNoiseDlg& dialog) {
        dialog.SetFocus();
        user::Click(dialog.Field(), {4, 4});
        user::Type(dialog.Field(), "-50");
        user::Key(dialog.Field(), Qt::Key_Return);
        EXPECT_TRUE(dialog.IsWindowVisible());
    });
    CMenu::SetTrackResponder([](const CMenu& menu, CPoint) {
        return menu.IsSelectable(CQRV410View::ID_MENU_ADVANCED) ? UINT(CQRV410View::ID_MENU_ADVANCED) : 0u;
    });
    user::Click(*view.GetDlgItem(CQRV410View::IDC_SETTINGS_MENU), {4, 4});
    Pump();
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED], 70);

    for (int output : {2, 3}) {
        EXPECT_TRUE(WaitUntil([&] { return AmpByte(h, output, kHiMix3) == dragged; })) << output;
        EXPECT_TRUE(WaitUntil([&] { return AmpByte(h, output, kOptMixL) == 25; })) << output;
    }
    EXPECT_TRUE(WaitUntil([&] { return AmpMaster(h, MASTER_ADVANCED) == 70; }));
    EXPECT_EQ(AmpMaster(h, MASTER_ADVANCED_AGREED), 70);
    EXPECT_EQ(view.m_mixLevel[2][10], 25);
}
