// The firmware update dialog over a scripted view: its texts and size, the
// poller while the amplifier cannot be reached, and what Update, Quit, Enter
// and Esc do in each state.
#include "support/UiTestHelpers.h"

#include "link/FirmwareTransfer.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "app/AppState.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/UpgradeDlg.h"
#include "shell/UpgradeHost.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The scripted host answers the dialog's calls from its fields and counts loads, reconnect tries
// and aborts.
class CScriptedHost : public CUpgradeHost {
public:
    bool BrowseFirmwareFile() override { return false; }
    // Each load begins the transfer with the same nine-byte image, so PacketTotal is fixed for the
    // test.
    bool LoadFirmwareFile() override
    {
        ++loads;
        CFirmwareImage image;
        image.Load(std::vector<std::uint8_t>{'W', 'M', 'C', 'U', 1, 2, 3, 4, 5});
        transfer.Begin(image);
        return true;
    }
    void DisconnectForUpdate() override {}
    bool ConnectUsbForUpdate(const std::string&) override { return usbAtOnce; }
    // Success comes only on the try whose count equals succeedAtTry; with the default 0 none does.
    bool ReconnectAfterUpdate(int retry) override
    {
        lastRetry = retry;
        return ++tries == succeedAtTry;
    }
    // Aborting clears g_fwUpdateMode as well as counting.
    void AbortFirmwareUpdate() override
    {
        ++aborts;
        g_fwUpdateMode = 0;
    }
    std::vector<std::string> EnumerateUpdatePaths() override { return paths; }
    bool IsNetworkReachable() const override { return false; }
    std::string DeviceAddress() const override { return "127.0.0.1"; }
    CFirmwareTransfer& Transfer() override { return transfer; }

    CKTVCommand command;
    CFirmwareTransfer transfer{command};
    std::vector<std::string> paths{"/dev/hidraw-ampsim0"};
    bool usbAtOnce = false;
    int succeedAtTry = 0;
    // tries and lastRetry are atomic because WaitUntil reads them while reconnect tries go on.
    std::atomic<int> tries{0};
    std::atomic<int> lastRetry{-1};
    int loads = 0;
    int aborts = 0;
};

void Click(CWnd& button)
{
    Press(button, {5, 5});
    Release(button, {5, 5});
}

class UpgradeDlgTest : public UiTest {
protected:
    // Message boxes go to a responder that records each text and answers with m_answer, IDNO
    // unless a test changes it.
    void SetUp() override
    {
        UiTest::SetUp();
        g_fwUpdateMode = 0;
        g_fwReconnectWait = 0;
        g_linkType = LINK_NONE;
        SetMessageBoxResponder([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return m_answer;
        });
    }
    void TearDown() override
    {
        g_languageRussian = 0;
        g_fwUpdateMode = 0;
        g_linkType = LINK_NONE;
        UiTest::TearDown();
    }

    // Runs the dialog; `inside` drives it and returns whether it should be closed by the test.
    void Run(const std::function<void(CUpgradeDlg&)>& inside)
    {
        CUpgradeDlg dialog(m_host);
        CDialog::SetModalResponder([&](CDialog& box) {
            Activate(box);
            inside(dialog);
            // If the dialog is still shown after inside returns, it is ended with IDABORT so
            // DoModal returns.
            if (dialog.IsWindow() && dialog.GetWidget()->isVisible())
                dialog.EndDialog(IDABORT);
        });
        dialog.DoModal();
    }

    CScriptedHost m_host;
    std::vector<std::string> m_boxes;
    int m_answer = IDNO;
};

TEST_F(UpgradeDlgTest, TextsAndSizeInEachLanguage)
{
    for (int russian : {0, 1}) {
        g_languageRussian = russian;
        Run([&](CUpgradeDlg& dlg) {
            EXPECT_EQ(dlg.GetWindowText(), russian ? "Обновление ПО" : "Device Firmware Update");
            EXPECT_EQ(dlg.GetDlgItem(CUpgradeDlg::IDC_QUIT)->GetWindowText(), russian ? "Выйт. " : "Quit");
            EXPECT_EQ(dlg.GetDlgItem(CUpgradeDlg::IDC_BROWSE)->GetWindowText(), russian ? "Просмотр файл. " : "Browse file");
            // the size the dialog gives itself (the layer's window rect adds its frame)
            EXPECT_EQ(dlg.GetWidget()->size(), QSize(CUpgradeDlg::kWidth, CUpgradeDlg::kHeight));
        });
    }
}

TEST_F(UpgradeDlgTest, PollerFindsTheDeviceAtTheFifthTry)
{
    // The fifth reconnect try succeeds.
    m_host.succeedAtTry = 5;
    Run([&](CUpgradeDlg& dlg) {
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_UPDATE));
        // Without an immediate USB connection, Update starts the poller and raises
        // g_fwReconnectWait.
        EXPECT_EQ(g_fwReconnectWait.load(), 1);
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_UPDATE)); // ignored while waiting
        // Enter and Esc also leave the waiting dialog open.
        SendKey(dlg, Qt::Key_Return);
        SendKey(dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.GetWidget()->isVisible());
        // Waits, with a limit of 8000, for the poller to clear the flag; then the firmware was
        // loaded once and the progress range matches its packets.
        ASSERT_TRUE(WaitUntil([&] { return g_fwReconnectWait == 0; }, 8000));
        EXPECT_EQ(m_host.tries.load(), 5);
        EXPECT_EQ(m_host.loads, 1);
        EXPECT_EQ(dlg.Progress().GetUpper(), m_host.transfer.PacketTotal());
        EXPECT_EQ(dlg.TipText(), "Connected Usb");
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(UpgradeDlgTest, QuitWhileWaitingEndsThePollerWithoutAQuestion)
{
    Run([&](CUpgradeDlg& dlg) {
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_UPDATE));
        // Quit after two tries stops the poller and clears the wait flag without asking.
        ASSERT_TRUE(WaitUntil([&] { return m_host.tries >= 2; }));
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_QUIT));
        EXPECT_FALSE(dlg.Poller()->IsRunning());
        EXPECT_EQ(g_fwReconnectWait.load(), 0);
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(UpgradeDlgTest, QuitDuringAnUpdateAsksFirst)
{
    // USB connects at once, so Update loads the firmware without waiting.
    m_host.usbAtOnce = true;
    Run([&](CUpgradeDlg& dlg) {
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_UPDATE));
        g_fwUpdateMode = 1; // the view opened the link in update mode
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_UPDATE)); // ignored while updating
        EXPECT_EQ(m_host.loads, 1);
        // Answering NO keeps the dialog open and aborts nothing; YES then aborts once.
        m_answer = IDNO;
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_QUIT));
        EXPECT_TRUE(dlg.GetWidget()->isVisible());
        EXPECT_EQ(m_host.aborts, 0);
        m_answer = IDYES;
        Click(*dlg.GetDlgItem(CUpgradeDlg::IDC_QUIT));
        EXPECT_EQ(m_host.aborts, 1);
    });
    // Each of the two Quit clicks asked one question.
    ASSERT_EQ(m_boxes.size(), 2u);
}

} // namespace
