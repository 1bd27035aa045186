// A firmware update through the main view: the settings popup's item 727,
// the update dialog's Update, the transfer to the simulated amplifier's loader
// over its fake HID device or loopback TCP, the end or the failure, and the
// amplifier found again with the normal handshake.
#include "e2e/gui/SyncE2eSupport.h"

#include "amp-sim/AmpLoader.h"
#include "link/FirmwareProtocol.h"
#include "app/ShellState.h"
#include "shell/UpgradeDlg.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kUpdateLimitMs = 30000;
// Over TCP the reachability check waits 5 s for the amplifier's restart.
constexpr int kReconnectLimitMs = 20000;

std::vector<BYTE> McuFile()
{
    std::vector<BYTE> file{'W', 'M', 'C', 'U', 0x11, 0x22, 0x33, 0x44};
    for (int i = 0; i < 100; ++i)
        file.push_back(static_cast<BYTE>(i * 7 + 3));
    return file;
}

bool IsFirmwareRequest(const SAmpRequest& r)
{
    return r.command == CMD_WRITE && r.type == TYPE_SYSTEM && r.index >= FW_HEX_APPLY && r.index <= FW_DSP_DATA;
}

class QRV410ViewFirmwareE2eTest : public UiTest, public testing::WithParamInterface<ETransport> {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ModalWatchdog().SetLimit(kUpdateLimitMs + 10000);
        m_file = std::filesystem::temp_directory_path() / ("qrv-firmware-" + std::to_string(::getpid()) + ".bin");
        std::ofstream(m_file, std::ios::binary).write(reinterpret_cast<const char*>(m_image.data()),
                                                      static_cast<std::streamsize>(m_image.size()));
    }
    void TearDown() override
    {
        std::filesystem::remove(m_file);
        g_firmwarePath.clear();
        UiTest::TearDown();
    }

    bool Hid() const { return GetParam() == ETransport::Hid; }

    // Synchronised, with the update's waits shortened and the file chosen.
    // Over TCP the restart is long enough for the reachability check to see
    // the amplifier gone.
    void OpenSynchronised(CViewHarness& h)
    {
        h.m_amp.WithLoader([this](CAmpLoader& l) { l.SetRestartMs(Hid() ? 200 : 2000); });
        ASSERT_TRUE(h.Open());
        h.View().m_firmware.SetTimings({200, 900, 300}, {200, 900, 300});
        g_firmwarePath = m_file.string(); // after the settings were read at start
        ASSERT_TRUE(WaitSynchronised(h.m_amp));
    }

    // Item 727 of the settings popup; in the dialog, Update over the
    // transport (the popup, when shown, answered with it), then `inside`
    // until it returns, then Quit.
    void RunUpdate(CQRV410View& view, const std::function<void(CUpgradeDlg&)>& inside)
    {
        const UINT way = Hid() ? CUpgradeDlg::ID_MENU_USB : CUpgradeDlg::ID_MENU_NETWORK;
        bool ran = false;
        CDialog::SetModalResponder([&](CDialog& dialog) {
            auto* update = dynamic_cast<CUpgradeDlg*>(&dialog);
            if (!update)
                return;
            ran = true;
            CMenu::SetTrackResponder([way](const CMenu&, CPoint) { return way; });
            user::Click(*update->GetDlgItem(CUpgradeDlg::IDC_UPDATE), {4, 4});
            inside(*update);
            user::Click(*update->GetDlgItem(CUpgradeDlg::IDC_QUIT), {4, 4});
            Pump();
        });
        CMenu::SetTrackResponder([](const CMenu&, CPoint) { return UINT(CQRV410View::ID_MENU_FIRMWARE); });
        user::Click(*view.GetDlgItem(CQRV410View::IDC_SETTINGS_MENU), {4, 4});
        Pump();
        CDialog::SetModalResponder(nullptr);
        CMenu::SetTrackResponder(nullptr);
        EXPECT_TRUE(ran);
    }

    static int Count(const std::vector<std::string>& boxes, const std::string& text)
    {
        return static_cast<int>(std::count(boxes.begin(), boxes.end(), text));
    }

    // The link open again and in step, opened after the update's last packet
    // with the handshake and the version read.
    static void ExpectFoundAgain(CViewHarness& h)
    {
        EXPECT_TRUE(WaitUntil([&] { return h.View().m_bConnected == 1 && g_online == 1; }, kReconnectLimitMs));
        const std::vector<SAmpRequest> requests = h.m_amp.Requests();
        const auto lastFirmware = std::find_if(requests.rbegin(), requests.rend(), IsFirmwareRequest).base();
        ASSERT_NE(lastFirmware, requests.begin());
        const auto handshake = std::find_if(lastFirmware, requests.end(), [](const SAmpRequest& r) {
            return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_HANDSHAKE);
        });
        ASSERT_LT(handshake + 1, requests.end());
        EXPECT_TRUE(IsRequest(*(handshake + 1), CMD_READ, TYPE_SYSTEM, SYS_VERSION));
    }

    const std::vector<BYTE> m_image = McuFile();
    std::filesystem::path m_file;
};

} // namespace

TEST_P(QRV410ViewFirmwareE2eTest, UpdateSucceedsOnceAndTheAmplifierIsFoundAgain)
{
    CViewHarness h(OptionsFor(GetParam()));
    OpenSynchronised(h);
    CQRV410View& view = h.View();
    const int away = view.m_netLink.UnreachableCount();
    RunUpdate(view, [&](CUpgradeDlg& dialog) {
        ASSERT_TRUE(WaitUntil([&] { return Count(h.Boxes(), "Update successfully") > 0; }, kUpdateLimitMs));
        EXPECT_TRUE(WaitUntil([&] { return dialog.TipText() == "Update successfully"; }));
        EXPECT_EQ(dialog.Progress().GetPos(), dialog.Progress().GetUpper());
    });
    EXPECT_EQ(g_fwUpdateMode, 0);
    h.m_amp.WithLoader([&](CAmpLoader& l) {
        EXPECT_EQ(l.CheckOutcome(), CAmpLoader::ECheck::Matched);
        const std::vector<BYTE> mcu = l.Mcu();
        ASSERT_GE(mcu.size(), m_image.size() - 4);
        EXPECT_TRUE(std::equal(m_image.begin() + 4, m_image.end(), mcu.begin()));
    });
    ExpectFoundAgain(h);
    EXPECT_EQ(h.Boxes(), std::vector<std::string>{"Update successfully"});
    if (!Hid()) { // found again after it was seen gone
        EXPECT_GT(view.m_netLink.UnreachableCount(), away);
    }
}

TEST_P(QRV410ViewFirmwareE2eTest, FailedUpdateSaysSoAndTheAmplifierIsFoundAgain)
{
    CViewHarness h(OptionsFor(GetParam()));
    OpenSynchronised(h);
    CQRV410View& view = h.View();
    h.m_amp.Inject({.kind = EAmpFault::Refuse, .match = {.type = TYPE_SYSTEM, .index = FW_HEX_DATA}, .count = -1});
    RunUpdate(view, [&](CUpgradeDlg& dialog) {
        ASSERT_TRUE(WaitUntil([&] { return Count(h.Boxes(), "The firmware update failed") > 0; }, kUpdateLimitMs));
        h.m_amp.ClearFaults();
        EXPECT_TRUE(WaitUntil([&] { return dialog.TipText() == "The firmware update failed"; }));
    });
    EXPECT_EQ(g_fwUpdateMode, 0);
    ExpectFoundAgain(h);
    // One message, the update's failure; never success.
    EXPECT_EQ(h.Boxes(), std::vector<std::string>{"The firmware update failed"});
}

TEST_P(QRV410ViewFirmwareE2eTest, RefusedFileLeavesTheLinkAsItWas)
{
    CViewHarness h(OptionsFor(GetParam()));
    OpenSynchronised(h);
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << "WXYZ1234";
    RunUpdate(h.View(), [](CUpgradeDlg&) { Pump(); });
    EXPECT_EQ(h.Boxes(), std::vector<std::string>{"Update file error!"});
    EXPECT_EQ(h.View().m_bConnected, 1);
    EXPECT_EQ(g_online, 1);
    EXPECT_EQ(g_fwUpdateMode, 0);
    EXPECT_EQ(CountRequests(h.m_amp, IsFirmwareRequest), 0);
}

class QRV410ViewFirmwareTcpE2eTest : public QRV410ViewFirmwareE2eTest {};

// The amplifier leaves the network as the update starts; Quit while the
// poller waits for it: the program is free to connect and does so when the
// amplifier is back.
TEST_P(QRV410ViewFirmwareTcpE2eTest, QuitWhileWaitingForTheAmplifierConnectsWhenItIsBack)
{
    CViewHarness h(OptionsFor(GetParam()));
    OpenSynchronised(h);
    CQRV410View& view = h.View();
    h.m_amp.Net().SetOffNetwork(true);
    RunUpdate(view, [&](CUpgradeDlg&) { ASSERT_TRUE(WaitUntil([] { return g_fwReconnectWait == 1; })); });
    EXPECT_EQ(view.m_bConnected, 0);
    EXPECT_EQ(g_linkType, LINK_NONE);
    h.m_amp.Net().SetOffNetwork(false);
    EXPECT_TRUE(WaitUntil([&] { return view.m_bConnected == 1 && g_online == 1; }, kReconnectLimitMs));
    EXPECT_EQ(CountRequests(h.m_amp, IsFirmwareRequest), 0);
}

INSTANTIATE_TEST_SUITE_P(Tcp, QRV410ViewFirmwareTcpE2eTest, testing::Values(ETransport::Tcp), TransportName);

INSTANTIATE_TEST_SUITE_P(Transports, QRV410ViewFirmwareE2eTest, testing::Values(ETransport::Hid, ETransport::Tcp),
                         TransportName);
