// The main view as a window: its keys, the drag of the main window, the loss
// of the link and the clean-up when the frame closes.
#include "e2e/gui/SyncE2eSupport.h"

#include "model/Conversions.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "platform/core/ProcessIdentity.h"
#include "platform/core/SettingsStore.h"
#include "app/SharedTexts.h"
#include "support/PlaceholderPage.h"
#include "support/UserInput.h"

#include "shell/DisplayDlg.h"
#include "shell/SaveData_Dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// Fixture for a view opened with the fake HID device plugged in and, by the harness's default, the
// loopback TCP server started; each test begins with the link online and the first transfer over.
class QRV410ViewWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Open builds the frame, the child frame and the view and runs the initial update, which
        // queues the automatic connect; if any window fails to build, the test stops here.
        ASSERT_TRUE(m_harness.Open());
        // The progress window keeps the view disabled while the first transfer runs.
        ASSERT_TRUE(WaitUntil([] { return g_online == 1 && !g_pProgressDlg->IsWindowVisible(); }, 8000));
        Activate(m_harness.m_frame);
    }

    CQRV410View& View() { return m_harness.View(); }

    // Built as a member, so the harness's destructor runs after every test, even one that failed
    // an assertion; it destroys the view and resets the link and language globals.
    CViewHarness m_harness{{.usbPlugged = true}};
};

} // namespace

TEST_F(QRV410ViewWindowTest, EnterAndEscapeGiveTheViewTheFocusAndEndNothing)
{
    // Return and Escape are checked the same way: each must only move the focus from the mixer
    // button to the view and leave the view shown. The streamed key names the failing pass.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        View().m_btnMixer.SetFocus();
        user::Key(View().m_btnMixer, key);
        EXPECT_EQ(CWnd::GetFocus(), &View()) << key;
        EXPECT_TRUE(View().IsWindowVisible()) << key;
    }
}

TEST_F(QRV410ViewWindowTest, TabRunsTheOutputPagesFocusStep)
{
    // The reference dynamic_cast throws std::bad_cast unless the output page is the placeholder,
    // which the harness registers when no real page was registered; the placeholder records the
    // name of each call it gets.
    auto& calls = dynamic_cast<CPlaceholderPage&>(*View().m_pageOutput).m_calls;
    // Calls made while the view was opened and synchronised are dropped, so only what the Tab
    // press causes is compared.
    calls.clear();
    View().SetFocus();
    user::Key(View(), Qt::Key_Tab);
    // Exactly one call: Tab runs the page's focus step once and nothing else of the page.
    EXPECT_EQ(calls, std::vector<std::string>{"FocusFirstBandEdit"});
}

TEST_F(QRV410ViewWindowTest, PressOnTheBackgroundDragsTheMainWindow)
{
    CRect before;
    m_harness.m_frame.GetWindowRect(&before);
    user::Press(View(), {10, 5});
    EXPECT_EQ(View().m_bDragging, 1);
    user::Move(View(), {50, 35});
    CRect after;
    m_harness.m_frame.GetWindowRect(&after);
    // The frame moves by the mouse's offset from the press, (50, 35) - (10, 5) = (40, 30); only
    // its position changes, not its size.
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(40, 30));
    EXPECT_EQ(after.Size(), before.Size());
    // The release must end the drag and give up the mouse capture; a capture left behind would
    // keep sending later mouse input to the view.
    user::Release(View(), {50, 35});
    EXPECT_EQ(View().m_bDragging, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// The view grew after start-up: a press beyond the client rectangle it had
// then starts no drag, and the release only lets the mouse go.
TEST_F(QRV410ViewWindowTest, PressOutsideTheDragAreaStartsNoDrag)
{
    CRect client;
    View().GetClientRect(&client);
    // SWP_NOMOVE and SWP_NOZORDER keep the position and stacking, so only the width grows. For
    // example, a client 400 pixels wide becomes 500, and the press below at x = 450 falls in the
    // added strip.
    View().SetWindowPos(nullptr, 0, 0, client.Width() + 100, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CRect before;
    m_harness.m_frame.GetWindowRect(&before);
    const QPoint outside(client.right + 50, 5);
    // The press is 50 pixels right of the old right edge but inside the 100 pixels added, so the
    // view does receive it.
    Press(View(), outside);
    EXPECT_EQ(View().m_bDragging, 0);
    Move(View(), outside + QPoint(30, 30));
    Release(View(), outside + QPoint(30, 30));
    CRect after;
    m_harness.m_frame.GetWindowRect(&after);
    // Neither the move nor the release shifted the frame, and the release left no capture behind.
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    Press(View(), QPoint(client.right - 50, 5)); // the same delivery inside does drag
    EXPECT_EQ(View().m_bDragging, 1);
    Release(View(), QPoint(client.right - 50, 5));
}

TEST_F(QRV410ViewWindowTest, UnpluggedAmplifierGivesOneFailureAndAClosedLink)
{
    // The unplug only tests a link loss once the link is up; this wait uses WaitUntil's default
    // limit.
    ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 1; }));
    m_harness.m_amp.Hid().Unplug();
    // Both the view's flag and the global link type must have dropped before the checks below.
    ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 0 && g_linkType == LINK_NONE; }));
    // Pumps the message queue so any box still queued is shown and recorded before counting.
    // Exactly one English connect-failure text must appear.
    Pump();
    EXPECT_EQ(m_harness.Boxes(), std::vector<std::string>{g_strConnectFailEn});
    EXPECT_EQ(g_online, 0);
    // No I/O thread stays behind after the link closed.
    EXPECT_FALSE(View().m_link.m_io.HasThread());
}

TEST_F(QRV410ViewWindowTest, ClosingTheFrameStopsTheIoAndReleasesTheClaim)
{
    ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 1; }));
    // The claim is a settings entry under g_usbClaimKey, named by the device's path and read up to
    // 4096 characters. It must exist while the link is up.
    const std::string path = View().m_link.m_usb.DevicePath();
    CSettingsStore store;
    ASSERT_TRUE(store.ReadString(g_usbClaimKey, path, 4096).has_value());
    // Only the frame is destroyed. The view object stays alive in the harness, so its I/O can
    // still be inspected, and the claim entry must be gone.
    m_harness.m_frame.DestroyWindow();
    EXPECT_FALSE(View().m_link.m_io.HasThread());
    EXPECT_FALSE(store.ReadString(g_usbClaimKey, path, 4096).has_value());
}

namespace {

// Answers the exit prompt with its button and the save dialog with `savePath`
// (nothing: Cancel).
void AnswerExit(UINT button, std::optional<std::string> savePath = std::nullopt)
{
    // Only the save-data prompt is answered, by sending the chosen button's command to it as a
    // click would; this responder leaves any other modal dialog unanswered.
    CDialog::SetModalResponder([button](CDialog& dialog) {
        if (dialog.GetTemplateId() == CSaveData_Dlg::IDD)
            dialog.SendMessage(WM_COMMAND, button, 0);
    });
    // Every file dialog returns `savePath`; an empty optional stands for the user cancelling.
    CFileDialog::SetResponder([savePath](const CFileDialog&) { return savePath; });
}

struct ExitCase {
    const char* name;
    UINT button;
    std::optional<std::string> savePath;
    // Whether the program is expected to exit; every expectation of the test turns on it.
    bool closes;
};

// The fixture holds no state: each case builds its own harness, because a closing case destroys
// the frame.
class QRV410ViewExitTest : public testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(QRV410ViewExitTest, PromptDecidesWhetherTheProgramCloses)
{
    const ExitCase c = GetParam();
    CViewHarness harness({.usbPlugged = true});
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();
    ASSERT_TRUE(WaitUntil([&] { return view.m_bConnected == 1; }));
    AnswerExit(c.button, c.savePath);
    // The Exit button's BN_CLICKED notification starts the prompt that the responders answer.
    view.m_btnExit.NotifyParent(BN_CLICKED);
    Pump();
    // The responders are global; clearing them keeps this case's answers from reaching later
    // tests' dialogs.
    CDialog::SetModalResponder(nullptr);
    CFileDialog::SetResponder(nullptr);

    // Each expectation flips with `closes`. A closing program sets its exiting flag, stops the I/O
    // thread, destroys the frame and nulls the progress window pointer; a program that stays open
    // leaves all four as they were.
    EXPECT_EQ(view.m_bExiting, c.closes ? 1 : 0) << c.name;
    EXPECT_EQ(view.m_link.m_io.HasThread(), !c.closes) << c.name;
    EXPECT_EQ(harness.m_frame.IsWindow(), !c.closes) << c.name;
    EXPECT_EQ(g_pProgressDlg == nullptr, c.closes) << c.name;
}

// Cancel keeps the program. No closes without saving. Yes followed by a cancelled file dialog
// still closes, and Yes saved to a temporary file closes. Yes with a path in a folder that does
// not exist fails to save, and the program stays open.
INSTANTIATE_TEST_SUITE_P(
    Answers, QRV410ViewExitTest,
    testing::Values(ExitCase{"Cancel", IDCANCEL, std::nullopt, false},
                    ExitCase{"No", CSaveData_Dlg::IDC_NO, std::nullopt, true},
                    ExitCase{"YesSaveCancelled", IDOK, std::nullopt, true},
                    ExitCase{"YesSaved", IDOK, (std::filesystem::temp_directory_path() / "qrv410-exit.vnqs").string(),
                             true},
                    ExitCase{"YesSaveFailed", IDOK, std::string("/nonexistent-folder/exit.vnqs"), false}));

// NO while all presets are being written: the I/O stops before the progress
// window goes, nothing is reported, the program closes.
TEST(QRV410ViewExitDuringTransferTest, ExitStopsTheTransferSilently)
{
    // Only HID is offered: with startTcp false the harness points TCP at the discard port, where
    // nothing listens.
    CViewHarness harness({.usbPlugged = true, .startTcp = false});
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();
    // Allows up to 8000 ms for the first transfer to end, so the transfer started below is the
    // only one running.
    ASSERT_TRUE(WaitUntil([] { return g_online == 1 && g_transferBusy == 0; }, 8000));
    view.WriteAllPresets();
    // WriteAllPresets must mark the transfer busy before it returns; otherwise the exit would not
    // meet a running transfer.
    ASSERT_EQ(g_transferBusy, 1);
    AnswerExit(CSaveData_Dlg::IDC_NO);
    view.m_btnExit.NotifyParent(BN_CLICKED);
    Pump();
    CDialog::SetModalResponder(nullptr);
    CFileDialog::SetResponder(nullptr);

    EXPECT_EQ(view.m_bExiting, 1);
    EXPECT_FALSE(view.m_link.m_io.HasThread());
    EXPECT_FALSE(harness.m_frame.IsWindow());
    EXPECT_EQ(g_pProgressDlg, nullptr);
    // Besides the progress window, the transfer's progress object must also be released.
    EXPECT_EQ(g_pTransferProgress, nullptr);
    // A second pump lets any message still queued from the stopped I/O arrive; even then no box
    // may have been shown.
    Pump();
    EXPECT_TRUE(harness.Boxes().empty());
}

// Once the amplifier accepted the reset, the view reads it again: the records
// and the preset name are the amplifier's defaults.
TEST(QRV410ViewFactoryResetTest, ConfirmedResetShowsTheDefaultsOrSaysNoConnection)
{
    // A level written into the amplifier's image 0, which the reset must replace with the default
    // one.
    constexpr int kEditedLevel = 333;
    // Each pass builds its own harness. The first is connected over HID; the second has neither
    // HID nor TCP, so the reset cannot reach an amplifier.
    for (bool connected : {true, false}) {
        CViewHarness harness({.usbPlugged = connected, .startTcp = false});
        // A freshly built model supplies the default values the view must show after the reset.
        CAmpModel defaults;
        // The amplifier is edited before the program starts, so the first synchronisation reads
        // level 333 and the name Mine.
        harness.m_amp.WithModel([&](CAmpModel& m) {
            PutInt16(m.Image(0).data() + OUT_OFFSET + OutBlock::kLevel, kEditedLevel);
            StringToCharArray(m.Image(0).data() + NAME_OFFSET, NAME_SIZE, "Mine");
            m.SetPresetNumber(0);
        });
        ASSERT_TRUE(harness.Open());
        CQRV410View& view = harness.View();
        if (connected) {
            ASSERT_TRUE(WaitSynchronised(harness.m_amp));
            ASSERT_EQ(view.m_pModel->GetOutData(0)->GetLevel(), kEditedLevel);
            ASSERT_EQ(view.m_btnPresetName.GetWindowText(), "Mine");
        }
        // Every modal dialog is answered with OK, which confirms the reset.
        CDialog::SetModalResponder([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
        view.SendMessage(WM_COMMAND, CQRV410View::ID_MENU_FACTORY_RESET, 0);
        CDialog::SetModalResponder(nullptr);
        if (connected) {
            // Two reads of the current image's last output block are expected: one from the
            // start-up synchronisation and one from the re-read after the amplifier accepted the
            // reset.
            ASSERT_TRUE(WaitUntil([&] { return CountRequests(harness.m_amp, IsCurrentImageEnd) == 2; }));
            ASSERT_TRUE(WaitSynchronised(harness.m_amp));
            EXPECT_EQ(view.m_pModel->GetOutData(0)->GetLevel(),
                      GetInt16(defaults.Image(0).data() + OUT_OFFSET + OutBlock::kLevel));
            EXPECT_EQ(g_curPresetNo, defaults.PresetNumber());
            EXPECT_EQ(view.m_btnPresetName.GetWindowText(), "Preset:" + NameOf(defaults.Image(0)));
            EXPECT_TRUE(harness.Boxes().empty());
        } else {
            // Without a transport, the reset ends in a single box, recorded once the queue is
            // pumped.
            Pump();
            EXPECT_EQ(harness.Boxes(), std::vector<std::string>{"No connection can be opened"});
        }
    }
}
