// The connection manager end to end: the connect button's choices by free
// devices and reachability, device arrival and removal, and an amplifier
// whose firmware answers a data read without data.
#include "e2e/gui/SyncE2eSupport.h"

#include "link/SettingsClaimStore.h"
#include "platform/core/ProcessIdentity.h"
#include "app/SharedTexts.h"
#include "platform/core/StopSignal.h"
#include "app/WindowMessages.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Several simulated amplifiers behind one HID backend, each under a path of
// its own; the first `plugged` are plugged in, the others when a test says so.
class CHidBench : public CHidBackend {
public:
    explicit CHidBench(int count, int plugged = 0)
    {
        for (int i = 0; i < count; ++i) {
            auto& amp = *m_amps.emplace_back(std::make_unique<CAmpSimulator>());
            HidDeviceInfo info = amp.Hid().DeviceInfo();
            info.path = "/dev/hidraw-bench" + std::to_string(i);
            amp.Hid().SetDeviceInfo(info);
            if (i >= plugged)
                amp.Hid().Unplug();
        }
    }
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override
    {
        std::vector<HidDeviceInfo> all;
        for (auto& amp : m_amps)
            for (const HidDeviceInfo& info : amp->Hid().Enumerate(vendorId, productId))
                all.push_back(info);
        return all;
    }
    std::unique_ptr<CHidDevice> Open(const std::string& path) override
    {
        for (auto& amp : m_amps)
            if (amp->Hid().DeviceInfo().path == path)
                return amp->Hid().Open(path);
        return nullptr;
    }
    void SetChangeHandler(ChangeHandler handler) override
    {
        for (auto& amp : m_amps)
            amp->Hid().SetChangeHandler(handler);
    }
    CAmpSimulator& Amp(int i) { return *m_amps.at(static_cast<std::size_t>(i)); }
    CFakeHidBackend& Device(int i) { return Amp(i).Hid(); }
    std::string Path(int i) { return Device(i).DeviceInfo().path; }

private:
    std::vector<std::unique_ptr<CAmpSimulator>> m_amps;
};

// A device that took a device number the amplifier had: it opens and takes
// every report, and never answers.
class CStrangerDevice : public CHidDevice {
public:
    explicit CStrangerDevice(std::atomic<int>& written) : m_written(written) {}
    int Write(const std::uint8_t*, int) override
    {
        m_written += static_cast<int>(HID_OUT_REPORT_SIZE);
        return static_cast<int>(HID_OUT_REPORT_SIZE);
    }
    int Read(std::uint8_t*, int) override { return 0; }

private:
    std::atomic<int>& m_written;
};

// The amplifier's fake device, whose old path another device takes once the
// amplifier is unplugged; the removal's notice never comes (udev may tell it
// late), arrivals do.
class CReusedPathBackend : public CHidBackend {
public:
    explicit CReusedPathBackend(CFakeHidBackend& amplifier) : m_amplifier(amplifier) {}
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override
    {
        return m_amplifier.Enumerate(vendorId, productId);
    }
    std::unique_ptr<CHidDevice> Open(const std::string& path) override
    {
        if (path == TakenPath()) {
            ++m_strangerOpens;
            return std::make_unique<CStrangerDevice>(m_strangerWritten);
        }
        return m_amplifier.Open(path);
    }
    void SetChangeHandler(ChangeHandler handler) override
    {
        m_amplifier.SetChangeHandler(handler ? [handler](EHidChange change, const std::string& path) {
            if (change == EHidChange::Arrived)
                handler(change, path);
        } : ChangeHandler());
    }
    // Unplugs the amplifier; its path now opens to a stranger.
    void UnplugAndReuse()
    {
        {
            std::lock_guard lock(m_mutex);
            m_takenPath = m_amplifier.DeviceInfo().path;
        }
        m_amplifier.Unplug();
    }
    // The amplifier comes back under another path.
    void PlugAs(const std::string& path)
    {
        HidDeviceInfo info = m_amplifier.DeviceInfo();
        info.path = path;
        m_amplifier.SetDeviceInfo(info);
        m_amplifier.Plug();
    }

    std::atomic<int> m_strangerOpens{0};
    std::atomic<int> m_strangerWritten{0};

private:
    std::string TakenPath() const
    {
        std::lock_guard lock(m_mutex);
        return m_takenPath;
    }

    CFakeHidBackend& m_amplifier;
    mutable std::mutex m_mutex;
    std::string m_takenPath;
};

bool IsHandshake(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_HANDSHAKE);
}

int Handshakes(CAmpSimulator& amp)
{
    return CountRequests(amp, IsHandshake);
}

// A popup as the view showed it: its items' texts in order.
struct ShownPopup {
    std::vector<std::string> texts;
    std::vector<UINT> ids;
};

ShownPopup Read(const CMenu& menu)
{
    ShownPopup popup;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT id = menu.GetMenuItemID(i);
        popup.ids.push_back(id);
        popup.texts.push_back(menu.GetMenuString(id, MF_BYCOMMAND));
    }
    return popup;
}

bool ConnectedOver(CQRV410View& view, int linkType)
{
    return view.m_bConnected == 1 && g_linkType == linkType;
}

// Automatic attempts out of a test's way: the first comes after an hour.
constexpr ViewHarnessOptions kNoAutomaticAttempt = {.reconnectFirstMs = 3600000, .reconnectLimitMs = 3600000};

class QRV410ViewConnectE2eTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CWnd::SetPostedObserver([this](const CWnd& wnd, UINT message) {
            if (message == WM_NET_REACHABLE)
                ++m_reachableNotices[wnd.m_hWnd];
        });
    }

    void TearDown() override
    {
        CSettingsClaimStore().ReleaseValue(m_claimedPath, CurrentProcessIdentity());
        UiTest::TearDown();
    }

    // The view open and closed, no reachability timer, no device notices and
    // (with kNoAutomaticAttempt) no automatic attempt, so that plugging in
    // opens nothing by itself; the bench's first `plugged` devices present,
    // and the network reachable when asked.
    void OpenClosed(CViewHarness& h, CHidBench& bench, int plugged, bool reachable)
    {
        ASSERT_TRUE(h.Open());
        Pump();
        CQRV410View& view = h.View();
        view.m_netLink.StopPingThread(1);
        view.m_link.m_usb.StopDeviceWatch();
        ASSERT_EQ(view.m_bConnected, 0);
        for (int i = 0; i < plugged; ++i)
            bench.Device(i).Plug();
        if (reachable)
            MakeReachable(view);
        ASSERT_EQ(view.m_netLink.IsReachable(), reachable ? 1 : 0);
    }

    // One reachability step with nobody to tell: the flag set, no connect.
    static void MakeReachable(CQRV410View& view)
    {
        CMessageTarget* saved = g_pViewWnd.exchange(nullptr);
        CStopSignal stop;
        view.m_netLink.CheckLinkStep(stop);
        g_pViewWnd = saved;
    }

    // Online over USB, and the reachability notice of 127.0.0.1 handled: a late
    // one would start a network connect in the middle of the test. The notice
    // is posted just after the flag is set.
    bool WaitUsbSettled(CQRV410View& view)
    {
        const bool settled = WaitUntil(
            [&] {
                return ConnectedOver(view, LINK_USB) && g_online == 1 && view.m_netLink.IsReachable() == 1 &&
                       m_reachableNotices[view.m_hWnd] > 0;
            },
            8000);
        return settled && ConnectedOver(view, LINK_USB);
    }

    // Another running copy holds this path.
    void ClaimElsewhere(const std::string& path)
    {
        m_claimedPath = path;
        CSettingsClaimStore().ClaimValue(path, CurrentProcessIdentity(), [](const std::string&) { return true; });
    }

    // Clicks the connect button; a popup is read and answered with `choose`.
    ShownPopup ClickConnect(CQRV410View& view, UINT choose = 0)
    {
        ShownPopup shown;
        CMenu::SetTrackResponder([&](const CMenu& menu, CPoint) {
            shown = Read(menu);
            return choose;
        });
        user::Click(*view.GetDlgItem(CQRV410View::IDC_CONNECT), {4, 4});
        Pump();
        CMenu::SetTrackResponder(nullptr);
        return shown;
    }

    std::string m_claimedPath = "none";
    std::map<HWND, int> m_reachableNotices; // by view; a handle is never reused
};

} // namespace

TEST_F(QRV410ViewConnectE2eTest, ConnectButtonOffersWhatIsFreeAndReachable)
{
    enum class EOutcome { Popup, Usb, Network, NoConnection };
    struct Case {
        const char* name;
        int plugged;
        bool claimSecond;
        bool reachable;
        EOutcome outcome;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"nothing", 0, false, false, EOutcome::NoConnection, {}},
        {"network only", 0, false, true, EOutcome::Network, {}},
        {"one device", 1, false, false, EOutcome::Usb, {}},
        {"one device and the network", 1, false, true, EOutcome::Popup, {"USB", "WIFI"}},
        {"three devices", 3, false, false, EOutcome::Popup, {"USB1", "USB2", "USB3"}},
        {"three devices and the network", 3, false, true, EOutcome::Popup, {"USB1", "USB2", "USB3", "127.0.0.1"}},
        {"two devices, one claimed elsewhere", 2, true, false, EOutcome::Usb, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHidBench bench(3); // outlives the view, whose I/O may hold one of its devices
        CViewHarness h(kNoAutomaticAttempt);
        CScopedHidBackend scope(&bench);
        OpenClosed(h, bench, c.plugged, c.reachable);
        if (c.claimSecond)
            ClaimElsewhere(bench.Path(1));
        CQRV410View& view = h.View();

        const ShownPopup shown = ClickConnect(view);
        EXPECT_EQ(shown.texts, c.items);
        switch (c.outcome) {
        case EOutcome::Popup: EXPECT_EQ(view.m_bConnected, 0); break;
        case EOutcome::Usb:
            EXPECT_TRUE(ConnectedOver(view, LINK_USB));
            EXPECT_EQ(view.m_link.m_usb.DevicePath(), bench.Path(0));
            break;
        case EOutcome::Network: EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_TCP); })); break;
        case EOutcome::NoConnection:
            EXPECT_EQ(h.Boxes(), std::vector<std::string>{"No connection can be opened"});
            EXPECT_EQ(g_linkType, LINK_NONE);
            break;
        }
        if (c.outcome != EOutcome::NoConnection) {
            EXPECT_TRUE(h.Boxes().empty());
        }
        CSettingsClaimStore().ReleaseValue(m_claimedPath, CurrentProcessIdentity());
    }
}

TEST_F(QRV410ViewConnectE2eTest, PopupItemsConnectTheChosenDevice)
{
    CHidBench bench(3);
    CViewHarness h(kNoAutomaticAttempt);
    CScopedHidBackend scope(&bench);
    OpenClosed(h, bench, 3, false);
    CQRV410View& view = h.View();
    ClickConnect(view, CQRV410View::ID_MENU_USB_FIRST + 2);
    EXPECT_TRUE(ConnectedOver(view, LINK_USB));
    EXPECT_EQ(view.m_link.m_usb.DevicePath(), bench.Path(2));
    EXPECT_TRUE(WaitUntil([] { return g_online == 1; }, 8000));
}

TEST_F(QRV410ViewConnectE2eTest, FailedUsbChoiceLeavesTheNetworkOpen)
{
    CHidBench bench(1);
    CViewHarness h(kNoAutomaticAttempt);
    CScopedHidBackend scope(&bench);
    OpenClosed(h, bench, 1, true);
    CQRV410View& view = h.View();

    // The device goes while the popup is open.
    CMenu::SetTrackResponder([&](const CMenu&, CPoint) {
        bench.Device(0).Unplug();
        return UINT(CQRV410View::ID_MENU_USB);
    });
    user::Click(*view.GetDlgItem(CQRV410View::IDC_CONNECT), {4, 4});
    Pump();
    EXPECT_EQ(h.Boxes(), std::vector<std::string>{g_strConnectFailEn});
    EXPECT_EQ(g_linkType, LINK_NONE);

    view.SendMessage(WM_COMMAND, CQRV410View::ID_MENU_NETWORK, 0);
    EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_TCP); }));
}

// The amplifier also answers over the network: the USB link closed by the
// button does not come back over it.
TEST_F(QRV410ViewConnectE2eTest, ButtonWhileConnectedClosesTheLinkAndTheLabelBlinks)
{
    CViewHarness h({.usbPlugged = true, .startTcp = true});
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitUsbSettled(view));
    EXPECT_EQ(view.m_staticLink.GetWindowText(), "Connected device");
    EXPECT_FALSE(view.m_staticLink.IsWindowVisible());

    ClickConnect(view);
    EXPECT_EQ(view.m_bConnected, 0);
    EXPECT_EQ(g_linkType, LINK_NONE);
    EXPECT_EQ(g_online, 0);
    EXPECT_EQ(view.m_staticLink.GetWindowText(), "Not connected devices");
    EXPECT_TRUE(view.m_staticLink.IsBlinking());
    EXPECT_FALSE(WaitUntil([&] { return g_linkType != LINK_NONE; }, 2000));
}

TEST_F(QRV410ViewConnectE2eTest, DeviceInUseUnpluggedOnceAndReplugged)
{
    CViewHarness h({.usbPlugged = true, .startTcp = false});
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitUsbSettled(view));
    const std::string path = view.m_link.m_usb.DevicePath();
    ASSERT_TRUE(view.m_usbClaims.ReadValue(path).has_value());

    h.m_amp.Hid().Unplug();
    ASSERT_TRUE(WaitUntil([&] { return view.m_bConnected == 0 && !h.Boxes().empty(); }));
    Pump();
    EXPECT_EQ(h.Boxes().front(), g_strConnectFailEn);
    EXPECT_FALSE(view.m_usbClaims.ReadValue(path).has_value());
    EXPECT_NE(g_linkType, LINK_USB); // the automatic reconnection may be trying the network

    h.m_amp.Hid().Plug();
    EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_USB) && g_online == 1; }, 8000));
    const std::vector<std::string> boxes = h.Boxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), g_strConnectFailEn), 1);
}

TEST_F(QRV410ViewConnectE2eTest, AnotherDeviceUnpluggedOnlyRefreshesTheList)
{
    CHidBench bench(2, 2);
    CViewHarness h({.usbPlugged = false, .startTcp = false});
    CScopedHidBackend scope(&bench);
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitUsbSettled(view));
    ASSERT_EQ(view.m_link.m_usb.DevicePath(), bench.Path(0));

    bench.Device(1).Unplug();
    EXPECT_TRUE(WaitUntil([&] { return view.m_link.m_usb.DevicePaths() == std::vector<std::string>{bench.Path(0)}; }));
    EXPECT_TRUE(ConnectedOver(view, LINK_USB));
    EXPECT_TRUE(h.Boxes().empty());
}

TEST_F(QRV410ViewConnectE2eTest, EmptyDataReplyClosesTheLinkAndAsksForNewFirmware)
{
    CViewHarness h({.usbPlugged = true, .startTcp = false});
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitSynchronised(h.m_amp));
    int connectedAtMessage = -1;
    std::vector<MessageBoxRequest> boxes;
    SetMessageBoxResponder([&](const MessageBoxRequest& r) {
        connectedAtMessage = view.m_bConnected;
        boxes.push_back(r);
        return IDOK;
    });
    h.m_amp.Inject({.kind = EAmpFault::EmptyData, .match = {.command = CMD_READ}});
    ASSERT_TRUE(WaitUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.front().text, "Please Update the Firmware!");
    EXPECT_EQ(boxes.front().kind, 2001u);
    EXPECT_EQ(connectedAtMessage, 0);
    EXPECT_EQ(boxes.size(), 1u);
}

// The user chooses USB while an automatic network attempt is still under way
// (the amplifier answers ping slowly): the choice wins, and the attempt is
// given up before it holds the WiFi module's one connection.
TEST_F(QRV410ViewConnectE2eTest, AUsbChoiceWinsOverANetworkAttemptUnderWay)
{
    constexpr int kSlowPingMs = 1500;
    CViewHarness h(kNoAutomaticAttempt);
    h.m_amp.Net().SetPingDelay(kSlowPingMs);
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    // The reachability notice starts the attempt; its own ping is then on its way.
    ASSERT_TRUE(WaitUntil([&] { return view.m_netLink.IsReachable() == 1 && g_linkType == LINK_TCP; }, 8000));
    h.m_amp.Hid().Plug();
    const ShownPopup shown = ClickConnect(view, CQRV410View::ID_MENU_USB);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"USB", "WIFI"}));
    ASSERT_TRUE(ConnectedOver(view, LINK_USB));
    EXPECT_FALSE(WaitUntil([&] { return h.m_amp.HasTcpClient() || !ConnectedOver(view, LINK_USB); },
                           2 * kSlowPingMs));
    EXPECT_TRUE(h.Boxes().empty());
}

// A device number names whatever device holds it now: once the amplifier is
// unplugged, its old path (which enumeration no longer lists) is never opened
// by the automatic attempts, and the amplifier plugged in again under another
// path connects.
TEST_F(QRV410ViewConnectE2eTest, AnOldDevicePathIsNeverOpenedOnceItIsNoLongerListed)
{
    constexpr int kAttemptsMs = 3000; // several automatic attempts at waits of 100 .. 400 ms
    CViewHarness h({.usbPlugged = true, .startTcp = false, .reconnectFirstMs = 100, .reconnectLimitMs = 400});
    CReusedPathBackend devices(h.m_amp.Hid());
    CScopedHidBackend scope(&devices);
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitUsbSettled(view));
    const std::string oldPath = view.m_link.m_usb.DevicePath();

    devices.UnplugAndReuse();
    ASSERT_TRUE(WaitUntil([&] { return view.m_bConnected == 0; }));
    RunEventsFor(kAttemptsMs);
    EXPECT_EQ(devices.m_strangerOpens, 0);
    EXPECT_EQ(devices.m_strangerWritten, 0);
    EXPECT_EQ(view.m_link.m_usb.DevicePath(), "");
    EXPECT_FALSE(view.m_usbClaims.ReadValue(oldPath).has_value());

    const std::string newPath = oldPath + "-new";
    devices.PlugAs(newPath);
    EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_USB) && g_online == 1; }, kSyncLimitMs));
    EXPECT_EQ(view.m_link.m_usb.DevicePath(), newPath);
    EXPECT_EQ(devices.m_strangerOpens, 0);
}

// The connect popup runs events while the user chooses; an automatic attempt
// falls due meanwhile (and a free device and the network are there). Nothing
// connects by itself before the pick, and the pick gets one session, the one
// chosen, with nothing left half open.
TEST_F(QRV410ViewConnectE2eTest, TheUsersPickWinsOverAnAttemptThatFallsDueWhileThePopupIsOpen)
{
    constexpr int kWaitMs = 2000; // the automatic attempt's wait, live
    enum class EPick { Network, Usb, UsbThatFails };
    struct Case {
        const char* name;
        EPick pick;
    };
    const Case cases[] = {{"WiFi", EPick::Network}, {"USB", EPick::Usb}, {"USB, unplugged meanwhile", EPick::UsbThatFails}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHidBench bench(2, 2);
        CViewHarness h({.reconnectFirstMs = kWaitMs, .reconnectLimitMs = kWaitMs});
        CScopedHidBackend scope(&bench);
        ASSERT_TRUE(h.Open());
        CQRV410View& view = h.View();
        ASSERT_TRUE(WaitUsbSettled(view));
        ASSERT_EQ(view.m_link.m_usb.DevicePath(), bench.Path(0));

        // The device in use goes: the next automatic attempt is planned.
        bench.Device(0).Unplug();
        ASSERT_TRUE(WaitUntil([&] { return view.m_bConnected == 0; }));
        const int tcpSessions = Handshakes(h.m_amp);
        int plannedInPopup = 0;
        CWnd::SetTimerObserver([&](const CWnd& wnd, UINT_PTR id, UINT) {
            plannedInPopup += &wnd == &view && id == CQRV410View::kReconnectTimer ? 1 : 0;
        });
        const UINT pick = c.pick == EPick::Network ? CQRV410View::ID_MENU_NETWORK : CQRV410View::ID_MENU_USB;
        CMenu::SetTrackResponder([&](const CMenu& menu, CPoint) {
            ShownPopup popup = Read(menu);
            EXPECT_EQ(popup.texts, (std::vector<std::string>{"USB", "WIFI"}));
            // The user reads on until the attempt has fallen due.
            EXPECT_TRUE(WaitUntil([&] { return plannedInPopup > 0 || view.m_bConnected == 1; }, 4 * kWaitMs));
            EXPECT_EQ(view.m_bConnected, 0) << "connected by itself while the user chose";
            if (c.pick == EPick::UsbThatFails)
                bench.Device(1).Unplug();
            return pick;
        });
        user::Click(*view.GetDlgItem(CQRV410View::IDC_CONNECT), {4, 4});
        Pump();
        CMenu::SetTrackResponder(nullptr);
        CWnd::SetTimerObserver(nullptr);

        const std::string path = bench.Path(1);
        switch (c.pick) {
        case EPick::Network:
            EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_TCP) && g_online == 1; }, kSyncLimitMs));
            EXPECT_EQ(Handshakes(h.m_amp), tcpSessions + 1);
            EXPECT_EQ(Handshakes(bench.Amp(1)), 0);
            EXPECT_FALSE(view.m_link.m_usb.IsOpen());
            EXPECT_FALSE(view.m_usbClaims.ReadValue(path).has_value());
            break;
        case EPick::Usb:
            EXPECT_TRUE(WaitUntil([&] { return ConnectedOver(view, LINK_USB) && g_online == 1; }, kSyncLimitMs));
            EXPECT_EQ(view.m_link.m_usb.DevicePath(), path);
            EXPECT_EQ(Handshakes(bench.Amp(1)), 1);
            EXPECT_EQ(Handshakes(h.m_amp), tcpSessions);
            break;
        case EPick::UsbThatFails:
            EXPECT_EQ(view.m_bConnected, 0);
            EXPECT_EQ(g_linkType, LINK_NONE);
            EXPECT_FALSE(view.m_link.m_usb.IsOpen());
            EXPECT_FALSE(view.m_usbClaims.ReadValue(path).has_value());
            EXPECT_EQ(h.Boxes().back(), g_strConnectFailEn);
            break;
        }
    }
}

// The amplifier stops taking reports and the kernel holds its write for
// seconds: going offline with the button, the handling of a lost link and the
// close of the main window each return while that write is still held, with
// the I/O stopped and the claim released. The window's close leaves the
// connected flag and the device to the view's destruction.
TEST_F(QRV410ViewConnectE2eTest, AHeldUsbWriteHoldsUpNoCloseOfTheLink)
{
    struct Case {
        const char* name;
        std::function<void(CViewHarness&)> close;
        bool offline; // closed, the device with it
    };
    const Case cases[] = {
        {"connect button", [this](CViewHarness& h) { ClickConnect(h.View()); }, true},
        {"lost link", [](CViewHarness& h) { h.View().SendMessage(WM_LINK_LOST, 0, 0); }, true},
        {"main window closed", [](CViewHarness& h) { h.m_frame.DestroyWindow(); }, false},
    };
    ViewHarnessOptions options = kNoAutomaticAttempt;
    options.usbPlugged = true;
    options.startTcp = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewHarness h(options);
        ASSERT_TRUE(h.Open());
        CQRV410View& view = h.View();
        ASSERT_TRUE(WaitSynchronised(h.m_amp));
        const std::string path = view.m_link.m_usb.DevicePath();
        CFakeHidBackend& device = h.m_amp.Hid();
        device.HoldWrites(true);
        ASSERT_TRUE(WaitUntil([&] { return device.HeldWrites() > 0; }));

        c.close(h);
        EXPECT_GT(device.HeldWrites(), 0);
        EXPECT_FALSE(view.m_link.m_io.HasThread());
        EXPECT_FALSE(view.m_usbClaims.ReadValue(path).has_value());
        EXPECT_EQ(view.m_bConnected == 0, c.offline);
        EXPECT_EQ(view.m_link.m_usb.IsOpen(), !c.offline);
        device.HoldWrites(false);
    }
}
