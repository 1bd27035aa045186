// The connection manager's choices: the connect button and its popups, USB
// devices that arrive or go away, an amplifier whose firmware is too old, and
// the link state on the connect button and label 2776.
#include "shell/QRV410View.h"

#include "link/FirmwareProtocol.h"
#include "link/LinkState.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/FirmwareTexts.h"
#include "shell/LanguageTable.h"
#include "shell/UpgradeDlg.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace {

constexpr UINT kCaptionPrompt = 2000;
constexpr UINT kCaptionWarning = 2001;
constexpr int kPopupGap = 2;
constexpr std::size_t kMaxPopupDevices = CQRV410View::ID_MENU_USB_LAST - CQRV410View::ID_MENU_USB_FIRST + 1;
constexpr auto kClosePause = std::chrono::milliseconds(500);
constexpr char kWifiName[] = "WIFI"; // g_wifiName

// Label 2776 by language (Russian, English): connected, then not connected.
constexpr const char* kLinkTexts[2][2] = {
    {"Connected device", "Not connected devices"},
    {"Устройство подключено", "Нет связи с устройство. "},
};

bool SamePath(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

int Russian()
{
    return g_languageRussian == 1 ? 1 : 0;
}

} // namespace

void CQRV410View::ShowLinkState(int connected)
{
    const LanguageRow& row = LanguageRowFor(g_languageRussian);
    SetButtonPictures(m_btnConnect, connected ? row.connectOnline : row.connectOffline);
    m_staticLink.SetText(kLinkTexts[Russian()][connected ? 0 : 1]);
    if (connected)
        m_staticLink.StopBlink();
    else
        m_staticLink.StartBlink();
}

std::vector<std::string> CQRV410View::FreeUsbPaths()
{
    CUsbLink& usb = m_link.m_usb;
    usb.EnumerateHidDevices();
    std::vector<std::string> free;
    for (const std::string& path : usb.DevicePaths())
        if (free.size() < kMaxPopupDevices && usb.IsHidPathFree(path))
            free.push_back(path);
    return free;
}

UINT CQRV410View::TrackPopupUnder(CWnd& button, CMenu& popup, UINT flags)
{
    CRect rect;
    button.GetWindowRect(&rect);
    return static_cast<UINT>(
        popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | flags, rect.left, rect.bottom + kPopupGap, this));
}

// The popup runs events while it is open: nothing connects by itself until
// the user has chosen, and the pick is handled before anything else.
void CQRV410View::ChooseFromPopup(CMenu& popup)
{
    m_reconnect.UserChoosing();
    const UINT chosen = TrackPopupUnder(m_btnConnect, popup, TPM_RETURNCMD);
    FollowReconnect(m_reconnect.ChoiceMade(chosen != 0));
    if (chosen)
        SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void CQRV410View::OnConnectButton()
{
    g_versionHandshake = 0;
    if (m_bConnected) {
        StopIo(1);
        std::this_thread::sleep_for(kClosePause);
        DisconnectByLinkType();
        NoteLinkClosed(ELinkClose::User);
        return;
    }
    UserTakesOver();
    m_hidMenuPaths = FreeUsbPaths();
    const std::size_t n = m_hidMenuPaths.size();
    const bool net = m_netLink.IsReachable() == 1;
    if (n == 0) {
        if (net)
            ConnectNetwork();
        else
            AfxMessageBox(FirmwareMessageText(EFirmwareMessage::NoConnection, Russian()), MB_OK, kCaptionPrompt);
        return;
    }
    if (n == 1 && !net) {
        ConnectUsbPathForUser(m_hidMenuPaths.front());
        return;
    }
    if (n == 1) {
        if (CMenu* popup = m_menuConnect.GetSubMenu(0)) {
            popup->ModifyMenu(ID_MENU_NETWORK, MF_BYCOMMAND | MF_STRING, ID_MENU_NETWORK, kWifiName);
            ChooseFromPopup(*popup);
        }
        return;
    }
    CMenu popup;
    popup.CreatePopupMenu();
    for (std::size_t i = 0; i < n; ++i)
        popup.AppendMenu(MF_STRING, ID_MENU_USB_FIRST + i, "USB" + std::to_string(i + 1));
    if (net)
        popup.AppendMenu(MF_STRING, ID_MENU_NETWORK, g_deviceIp);
    ChooseFromPopup(popup);
}

int CQRV410View::ConnectUsbPath(const std::string& path)
{
    CUsbLink& usb = m_link.m_usb;
    if (LinkBusy() || !usb.IsHidPathFree(path))
        return 0;
    usb.SetDevicePath(path);
    if (!usb.OpenHidDevice())
        return 0;
    g_linkType = LINK_USB;
    OpenDeviceSession();
    return 1;
}

void CQRV410View::OnUsbDeviceMenu(UINT id)
{
    const std::size_t index = id - ID_MENU_USB_FIRST;
    if (index >= m_hidMenuPaths.size())
        return;
    UserTakesOver();
    ConnectUsbPathForUser(m_hidMenuPaths[index]);
}

void CQRV410View::ConnectUsbPathForUser(const std::string& path)
{
    if (!ConnectUsbPath(path))
        ReportUserUsbFailure();
}

void CQRV410View::OnMenuUsb()
{
    UserTakesOver();
    if (!OpenUsbSession())
        ReportUserUsbFailure();
}

void CQRV410View::ReportUserUsbFailure()
{
    if (!m_bConnected)
        g_linkType = LINK_NONE;
    const CReconnectPolicy::SStep step = m_reconnect.UserFailed();
    FollowReconnect(step);
    if (step.tell)
        ShowUsbConnectFailure();
}

void CQRV410View::OnMenuNetwork()
{
    UserTakesOver();
    ConnectNetwork();
}

LRESULT CQRV410View::OnDeviceChange(WPARAM, LPARAM)
{
    HidDeviceChange change;
    if (!m_link.m_usb.NextDeviceChange(change))
        return TRUE;
    if (change.change == EHidChange::Arrived) {
        FollowReconnect(m_reconnect.UsbArrived(LinkBusy()), change.path);
        return TRUE;
    }
    if (change.change != EHidChange::Removed)
        return TRUE;
    if (g_linkType != LINK_USB || !SamePath(change.path, m_link.m_usb.DevicePath())) {
        m_link.m_usb.EnumerateHidDevices();
        return TRUE;
    }
    if (g_hidActive != 1 || !m_bConnected)
        return TRUE;
    // An update expects the amplifier to leave while it restarts into its
    // loader, during the wake-up, and after the end was acknowledged.
    if (g_fwUpdateMode == 1) {
        const int kind = m_firmware.m_transfer.LastCommandCode();
        if (kind == FW_WAKEUP)
            return TRUE;
        if (kind == FW_HEX_APPLY || g_fwIoStop == 1) {
            g_hidActive = 0;
            return TRUE;
        }
    }
    OnDeviceInUseRemoved();
    return TRUE;
}

// Closed, unclaimed and forgotten before anything is told: a device that
// comes back while a message is up opens a session that nothing here undoes.
void CQRV410View::OnDeviceInUseRemoved()
{
    g_hidActive = 0;
    const bool updating = g_fwUpdateMode == 1;
    const bool transferCut = g_transferBusy == 1;
    StopIo(1);
    DisconnectByLinkType();
    ReleaseHidPath();
    m_link.m_usb.EnumerateHidDevices();
    g_fwUpdateMode = 0;
    m_link.m_usb.SetDevicePath({});
    ReportLinkFailure(updating, transferCut, NoteLinkClosed(ELinkClose::Fault).tell);
}

// A notice after the link went is told as well; one that closes it is told
// as the policy says.
LRESULT CQRV410View::OnFirmwareOutdated(WPARAM, LPARAM)
{
    if (!m_bConnected || CloseLink(ELinkClose::Refused))
        AfxMessageBox(FirmwareMessageText(EFirmwareMessage::FirmwareOutdated, Russian()), MB_OK, kCaptionWarning);
    return 0;
}
