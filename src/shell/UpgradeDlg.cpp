/*
 * Runs the firmware update dialog. OnUpdate picks a path to the amplifier, either directly or from
 * a popup of USB devices and the network address. Each start first has the host load the file and
 * only then drops the normal link. A USB path is tried at once; the network, and a USB try that
 * fails, are left to the CUpData_Thread poller, whose outcome comes back as
 * WM_UPDATE_RECONNECT_RESULT. The transfer reaches the tip and the bar only through posts made by
 * CPostingDisplay.
 */
#include "shell/UpgradeDlg.h"

#include "link/LinkState.h"
#include "app/AppState.h"
#include "app/ShellState.h"
#include "app/WindowMessages.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/DialogTexts.h"
#include "shell/FirmwareTexts.h"
#include "shell/UpgradeHost.h"

// Set to 1 when a start hands the connection to the poller, and set back to 0 by a result, a new
// preparation, OnInitDialog or closing the poller; OnUpdate does nothing while it is 1.
std::atomic<int> g_fwReconnectWait{0};

namespace {

// Posted by the link's display to the dialog.
constexpr UINT WM_FW_STATUS = WM_USER + 1270;   // wParam: EFirmwareText
constexpr UINT WM_FW_PROGRESS = WM_USER + 1271; // wParam: position, lParam: upper end

// IDs 6600 through 6700 give 101 entries; USB paths beyond that are left off the popup.
constexpr int kMaxMenuDevices = CUpgradeDlg::ID_USB_LAST - CUpgradeDlg::ID_USB_FIRST + 1;
constexpr int kMenuGap = 2;
constexpr int kFinishedCaption = 2000;
constexpr int kFailedCaption = 2001;
constexpr int kQuestionCaption = -4;

constexpr DialogText kTexts[] = {
    {0, {0, "Обновление ПО"}, "Device Firmware Update"},
    {CUpgradeDlg::IDC_GROUP, {0, "Обновить файл"}, "Update File"},
    {1890, {0, "Интерфейс связи"}, "Communication interface"},
    {1887, {0, "Интерфейс связи"}, "Communication interface"},
    {1878, {0, "Шестигранный файл"}, "Hex File"},
    {CUpgradeDlg::IDC_BROWSE, {0, "Просмотр файл. "}, "Browse file"},
    {CUpgradeDlg::IDC_UPDATE, {0, "Обновление"}, "Update"},
    {CUpgradeDlg::IDC_QUIT, {0, "Выйт. "}, "Quit"},
};

// The link's way to the open dialog: posts to its window, which may be gone.
class CPostingDisplay : public CFirmwareDisplay {
public:
    explicit CPostingDisplay(HWND hWnd) : m_hWnd(hWnd) {}
    void ShowStatus(EFirmwareText text) override
    {
        // Only the enum value travels; the dialog turns it into words on its own thread, in the
        // language current at that time.
        CWnd::PostMessageTo(m_hWnd, WM_FW_STATUS, static_cast<WPARAM>(text), 0);
    }
    void SetProgress(int pos, int upper) override
    {
        CWnd::PostMessageTo(m_hWnd, WM_FW_PROGRESS, static_cast<WPARAM>(pos), upper);
    }

private:
    HWND m_hWnd;
};

} // namespace

CUpgradeDlg::CUpgradeDlg(CUpgradeHost& host, CWnd* pParent) : CDialog(IDD, pParent), m_host(host)
{
    OnCommand(IDC_UPDATE, [this] { OnUpdate(); });
    OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
    OnCommand(IDC_QUIT, [this] { OnCancelUpdate(); });
    // The fixed menu's USB item takes the first enumerated path and does nothing when there is
    // none.
    OnCommand(ID_MENU_USB, [this] {
        if (!m_paths.empty())
            StartUsbUpdate(m_paths.front());
    });
    OnCommand(ID_MENU_NETWORK, [this] { StartNetworkUpdate(); });
    OnCommandRange(ID_USB_FIRST, ID_USB_LAST, [this](UINT id) { OnUsbDevice(id); });
    OnMessage(WM_UPDATE_RECONNECT_RESULT, [this](WPARAM, LPARAM result) { return OnReconnectResult(result); });
    OnMessage(WM_FW_STATUS, [this](WPARAM text, LPARAM) {
        SetTip(FirmwareText(static_cast<EFirmwareText>(text), g_languageRussian));
        return LRESULT{0};
    });
    OnMessage(WM_FW_PROGRESS, [this](WPARAM pos, LPARAM upper) {
        // Only a new upper end resets the range; further posts with the same upper end just move
        // the position.
        if (m_progress.GetUpper() != static_cast<int>(upper))
            m_progress.SetRange(0, static_cast<int>(upper));
        m_progress.SetPos(static_cast<int>(pos));
        return LRESULT{0};
    });
}

// Repeats CloseDialog's teardown without EndDialog, so a dialog ended any other way still stops
// its poller and leaves the transfer with no display.
CUpgradeDlg::~CUpgradeDlg()
{
    ClosePoller();
    m_host.Transfer().SetDisplay(nullptr);
}

void CUpgradeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_FILE, m_editFile);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_UPDATE, m_btnUpdate);
    DDX_Control(pDX, IDC_QUIT, m_btnQuit);
    DDX_Control(pDX, IDC_TIP, m_staticTip);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_GROUP, m_groupFile);
}

BOOL CUpgradeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDialogTexts(*this, kTexts);
    m_pThread = std::make_unique<CUpData_Thread>(*this, [this](int retry) { return m_host.ReconnectAfterUpdate(retry); });
    m_pThread->Start();
    g_fwReconnectWait = 0;
    m_editFile.SetWindowText(g_firmwarePath);
    m_progress.SetShowPercent(1);
    // The handle is taken only once the window exists; this display is the transfer's only way to
    // reach this dialog.
    m_display = std::make_shared<CPostingDisplay>(m_hWnd.load());
    m_host.Transfer().SetDisplay(m_display);
    m_staticTip.SetTextColor(RGB(255, 0, 0));
    SetTip("");
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_menu.LoadMenu(114);
    return TRUE;
}

// Enter and Esc only put the focus on the dialog: neither starts nor closes.
BOOL CUpgradeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
        SetFocus();
        return TRUE;
    }
    return FALSE;
}

void CUpgradeDlg::OnClose()
{
    // The close box goes through Quit, so an update under way gets the same abort question.
    PostMessage(WM_COMMAND, IDC_QUIT, 0);
}

void CUpgradeDlg::SetTip(const std::string& text)
{
    m_strTip = text;
    m_staticTip.SetText(text);
}

void CUpgradeDlg::OnUpdate()
{
    g_versionHandshake = 0;
    if (g_fwUpdateMode == 1 || g_fwReconnectWait == 1)
        return;
    // The link stays until the file has passed its checks (PrepareUpdate).
    m_paths = m_host.EnumerateUpdatePaths();
    const int n = static_cast<int>(std::min<std::size_t>(m_paths.size(), kMaxMenuDevices));
    const bool net = m_host.IsNetworkReachable();
    // No USB path: the network starts if it is reachable, otherwise a message is shown. One path
    // and no network starts USB at once. Every other case opens a popup below the Update button.
    if (n == 0) {
        if (net)
            StartNetworkUpdate();
        else
            AfxMessageBox(FirmwareMessageText(EFirmwareMessage::NoConnection, g_languageRussian), MB_OK,
                          kFinishedCaption);
        return;
    }
    if (n == 1 && !net) {
        StartUsbUpdate(m_paths.front());
        return;
    }
    CRect button;
    m_btnUpdate.GetWindowRect(&button);
    const int x = button.left;
    const int y = button.bottom + kMenuGap;
    // One path plus the network uses the loaded menu, whose network item is renamed to the device
    // address; its USB item then takes m_paths.front().
    if (n == 1) {
        CMenu* popup = m_menu.GetSubMenu(0);
        if (!popup)
            return;
        popup->ModifyMenu(ID_MENU_NETWORK, MF_BYCOMMAND | MF_STRING, ID_MENU_NETWORK, m_host.DeviceAddress());
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
        return;
    }
    // Two or more paths build a popup: three paths and a reachable network give USB1, USB2 and
    // USB3 with ids 6600 to 6602, then the address.
    CMenu popup;
    popup.CreatePopupMenu();
    for (int i = 0; i < n; ++i)
        popup.AppendMenu(MF_STRING, ID_USB_FIRST + static_cast<UINT>(i), "USB" + std::to_string(i + 1));
    if (net)
        popup.AppendMenu(MF_STRING, ID_MENU_NETWORK, m_host.DeviceAddress());
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

void CUpgradeDlg::OnBrowse()
{
    m_host.BrowseFirmwareFile();
    m_editFile.SetWindowText(g_firmwarePath);
}

void CUpgradeDlg::OnUsbDevice(UINT id)
{
    const std::size_t index = id - ID_USB_FIRST;
    if (index < m_paths.size())
        StartUsbUpdate(m_paths[index]);
}

// Takes the path from the edit, so typed text wins over the browsed one; a refused file returns
// false before the normal link is dropped.
bool CUpgradeDlg::PrepareUpdate()
{
    g_fwAbort = 0;
    g_fwReconnectWait = 0;
    g_firmwarePath = m_editFile.GetWindowText();
    if (!m_host.LoadFirmwareFile())
        return false;
    m_host.DisconnectForUpdate();
    return true;
}

void CUpgradeDlg::StartUsbUpdate(const std::string& path)
{
    if (!PrepareUpdate())
        return;
    g_linkType = LINK_USB;
    m_bLastConnect = m_host.ConnectUsbForUpdate(path);
    if (m_bLastConnect) {
        OnConnected();
        return;
    }
    // The first USB try runs on the interface thread; after a failure the poller takes over on a
    // kPollMs (500 ms) timer.
    g_fwReconnectWait = 1;
    m_pThread->StartTimer(kPollMs);
}

// The network is connected off the user-interface thread: by the poller,
// whose first try comes at its first tick.
void CUpgradeDlg::StartNetworkUpdate()
{
    if (!PrepareUpdate())
        return;
    g_linkType = LINK_TCP;
    g_fwReconnectWait = 1;
    m_pThread->StartTimer(kPollMs);
}

// Resets the transfer's count and sizes the bar to PacketTotal(), so the bar starts at 0 of that
// total.
void CUpgradeDlg::OnConnected()
{
    m_host.Transfer().ResetProgress();
    m_progress.SetRange(0, m_host.Transfer().PacketTotal());
    m_progress.SetPos(0);
}

LRESULT CUpgradeDlg::OnReconnectResult(LPARAM result)
{
    // Success stops the poll timer, while failure leaves it running. Either way the wait flag
    // drops, so Update works again, and the tip names the outcome for g_linkType.
    m_bLastConnect = result != 0;
    if (m_bLastConnect) {
        OnConnected();
        m_pThread->StopTimer();
    }
    g_fwReconnectWait = 0;
    const bool usb = g_linkType == LINK_USB;
    EFirmwareText text = usb ? EFirmwareText::FailedBang : EFirmwareText::NetFailed;
    if (m_bLastConnect)
        text = usb ? EFirmwareText::ConnectedUsb : EFirmwareText::ConnectedNet;
    SetTip(FirmwareText(text, g_languageRussian));
    return 0;
}

void CUpgradeDlg::OnCancelUpdate()
{
    if (g_fwUpdateMode == 1) {
        const int answer = AfxMessageBox(FirmwareMessageText(EFirmwareMessage::AbortQuestion, g_languageRussian),
                                         MB_YESNO, static_cast<UINT>(kQuestionCaption));
        if (answer != IDYES)
            return;
        // g_fwAbort is 1 only while the host aborts; a No answer keeps the dialog open.
        g_fwAbort = 1;
        m_host.AbortFirmwareUpdate();
        g_fwAbort = 0;
    }
    CloseDialog();
}

void CUpgradeDlg::ClosePoller()
{
    if (!m_pThread)
        return;
    m_pThread->StopTimer();
    m_pThread->Quit();
    g_fwReconnectWait = 0;
}

void CUpgradeDlg::CloseDialog()
{
    // The poller stops and the display is detached before EndDialog, so the transfer no longer has
    // this window as its display when the dialog ends.
    ClosePoller();
    m_host.Transfer().SetDisplay(nullptr);
    EndDialog(IDCANCEL);
}
