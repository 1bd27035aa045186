// The main view's side of the link: opening a transport and the session on
// it, closing it, the link-loss and transfer-end notices, the connect
// button's state and the input-source selector.
#include "shell/QRV410View.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/SendData.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/SharedTexts.h"
#include "app/WindowMessages.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/DisplayDlg.h"
#include "shell/LanguageTable.h"
#include "shell/UpgradeDlg.h"

namespace {

constexpr int kCaptionPrompt = 2000; // "Prompting", closes by itself
constexpr int kCaptionWarningRu = -4;  // "Ахтунг!", stays until answered
constexpr int kCaptionWarningEn = -5;  // "Warning"

void ShowTimedMessage(const char* english, const char* russian)
{
    AfxMessageBox(g_languageRussian == 1 ? russian : english, MB_OK, kCaptionPrompt);
}

} // namespace

int CQRV410View::ConnectUsb()
{
    CUsbLink& usb = m_link.m_usb;
    if (usb.PickHidDevice() && usb.OpenHidDevice()) {
        g_linkType = LINK_USB;
        return 1;
    }
    for (const std::string& path : usb.DevicePaths()) {
        if (!usb.IsHidPathFree(path))
            continue;
        usb.SetDevicePath(path);
        if (usb.OpenHidDevice()) {
            g_linkType = LINK_USB;
            return 1;
        }
    }
    usb.SetDevicePath({});
    return 0;
}

void CQRV410View::OpenDeviceSession()
{
    m_command.SetOwner(this);
    m_command.ClearQueue();
    m_pModel->ClearPending(0);
    m_transferStep = 0;
    m_bConnected = 1;
    {
        IoLockGuard lock(g_ioLock);
        if (g_linkType == LINK_TCP)
            g_tcpConnected = 1;
        QueueStartupReads(0);
    }
    g_hidInReport.fill(0);
    ShowLinkState(1);
    StartIo(1);
}

void CQRV410View::ConnectNetwork()
{
    StartNetworkConnect(ENetConnect::User);
}

void CQRV410View::StartNetworkConnect(ENetConnect by)
{
    if (g_linkType != LINK_NONE)
        return;
    g_linkType = LINK_TCP;
    JoinNetConnect();
    m_netConnectStop.Clear();
    m_netConnect = std::thread([this, by] {
        const int connected = m_netLink.IsNetworkPresent() && m_netLink.Connect(&m_netConnectStop) ? 1 : 0;
        PostMessage(WM_NET_CONNECT_RESULT, connected, static_cast<LPARAM>(by));
    });
}

LRESULT CQRV410View::OnNetConnectResult(WPARAM connected, LPARAM by)
{
    JoinNetConnect();
    // A firmware update took the link over meanwhile (DisconnectForUpdate).
    if (m_bExiting || g_linkType != LINK_TCP || g_fwUpdateMode == 1 || g_fwReconnectWait == 1)
        return 0;
    if (!connected) {
        g_linkType = LINK_NONE;
        if (m_linkClose == ELinkClose::Fault)
            ScheduleReconnect();
        if (static_cast<ENetConnect>(by) != ENetConnect::Retry)
            ShowTimedMessage(g_strNetConnectFailEn, g_strNetConnectFailRu);
        return 0;
    }
    OpenDeviceSession();
    if (static_cast<ENetConnect>(by) != ENetConnect::User)
        PostMessage(WM_STOP_PING_TIMER, 0, 0);
    return 0;
}

void CQRV410View::JoinNetConnect()
{
    if (m_netConnect.joinable())
        m_netConnect.join();
}

void CQRV410View::ResetLinkDisplay()
{
    m_bConnected = 0;
    g_transferBusy = 0;
    g_online = 0;
    m_progress.SetPos(0);
    m_btnPresetName.SetWindowText("");
    m_btnPresetName.SetCheck(0);
    m_pModel->ClearPending(0);
    if (m_pProgressDlg)
        m_pProgressDlg->Finish();
    ShowLinkState(0);
}

void CQRV410View::DisconnectUsb()
{
    m_link.m_usb.CloseHidDevice();
    g_hidInReport.fill(0);
    g_hidOutReport.fill(0);
    ResetLinkDisplay();
    ReleaseHidPath();
    g_linkType = LINK_NONE;
}

void CQRV410View::DisconnectNetwork()
{
    m_netLink.Close();
    ResetLinkDisplay();
    g_linkType = LINK_NONE;
    g_tcpConnected = 0;
}

void CQRV410View::DisconnectByLinkType()
{
    if (g_linkType == LINK_USB)
        DisconnectUsb();
    else if (g_linkType == LINK_TCP)
        DisconnectNetwork();
}

void CQRV410View::CloseLink(ELinkClose reason)
{
    g_versionHandshake = 0;
    if (!m_bConnected)
        return;
    StopIo(1);
    DisconnectByLinkType();
    NoteLinkClosed(reason);
}

// Closed first, then told: a notice handled while a message is up finds the
// link closed.
LRESULT CQRV410View::OnLinkLost(WPARAM, LPARAM)
{
    if (!m_bConnected)
        return 0;
    StopIo(1);
    const bool updating = g_fwUpdateMode == 1;
    const bool transferCut = g_transferBusy == 1;
    g_fwUpdateMode = 0;
    DisconnectByLinkType();
    m_command.ClearQueue();
    NoteLinkClosed(ELinkClose::Fault);
    if (updating)
        ReportUpdateFailed(EFirmwareText::Failed);
    ShowConnectionFailure();
    ReportTransferCut(transferCut);
    return 0;
}

void CQRV410View::ReportTransferCut(bool cut)
{
    if (!cut)
        return;
    const bool russian = g_languageRussian == 1;
    AfxMessageBox(russian ? g_strTransferCutRu : g_strTransferCutEn, MB_OK,
                  static_cast<UINT>(russian ? kCaptionWarningRu : kCaptionWarningEn));
}

void CQRV410View::NoteLinkClosed(ELinkClose reason)
{
    m_linkClose = reason;
    m_unreachableAtClose = m_netLink.UnreachableCount();
    if (reason == ELinkClose::Fault) {
        ScheduleReconnect();
        return;
    }
    KillTimer(kReconnectTimer);
    m_bReconnectPending = false;
}

void CQRV410View::ScheduleReconnect()
{
    SetTimer(kReconnectTimer, static_cast<UINT>(m_reconnectBackoff.Next()));
    m_bReconnectPending = true;
}

void CQRV410View::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kReconnectTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kReconnectTimer);
    m_bReconnectPending = false;
    TryReconnect();
}

void CQRV410View::TryReconnect()
{
    if (m_linkClose != ELinkClose::Fault || m_bExiting || m_bConnected || g_linkType != LINK_NONE ||
        g_fwUpdateMode == 1 || g_fwReconnectWait == 1)
        return;
    if (ConnectUsb()) {
        OpenDeviceSession();
        return;
    }
    if (m_netLink.IsReachable() == 1)
        StartNetworkConnect(ENetConnect::Retry);
}

bool CQRV410View::NoticeMayConnect() const
{
    switch (m_linkClose) {
    case ELinkClose::None: return true;
    case ELinkClose::Fault: return !m_bReconnectPending;
    case ELinkClose::User:
    case ELinkClose::Refused: return m_netLink.UnreachableCount() != m_unreachableAtClose;
    }
    return false;
}

LRESULT CQRV410View::OnTransferEnd(WPARAM, LPARAM)
{
    g_transferBusy = 0;
    return 0;
}

LRESULT CQRV410View::OnNetReachable(WPARAM, LPARAM)
{
    if (NoticeMayConnect())
        StartNetworkConnect(ENetConnect::Notice);
    return 0;
}

// A link lost before this arrived keeps the timer its close restarted.
LRESULT CQRV410View::OnStopPingTimer(WPARAM, LPARAM)
{
    if (m_bConnected && g_linkType == LINK_TCP)
        m_netLink.StopPingThread(1);
    return 0;
}

int CQRV410View::StartIo(int unused)
{
    return m_link.m_io.StartIo(unused);
}

int CQRV410View::StopIo(int destroy)
{
    return m_link.m_io.StopIo(destroy);
}

int CQRV410View::ReleaseHidPath()
{
    return m_link.m_usb.ReleaseHidPath();
}

void CQRV410View::CreateUsbClaimKey()
{
    m_link.m_usb.CreateUsbClaimKey();
}

void CQRV410View::SetInputSource(int source, int send)
{
    if (const int entry = InputSourceEntry(source); entry >= 0)
        m_cmbInputSource.SetCurSel(entry);
    if (send) {
        g_inputSettings[0] = static_cast<BYTE>(source);
        m_bSuppressSourceOnce = 1;
        if (g_masterSettings[4] != 0) {
            g_masterSettings[4] = 0;
            SendSystemValue(5, 0);
        }
        SendSystemValue(2, 0);
    }
    m_pageOutput->ApplySourceMode(g_inputSettings[0]);
}

LRESULT CQRV410View::OnInputSourceSelected(WPARAM id, LPARAM index)
{
    if (id != IDC_INPUT_SOURCE || index < 0 || index >= kInputSourceCount)
        return 0;
    const int source = kInputSourceOfEntry[static_cast<std::size_t>(index)];
    if (source != g_inputSettings[0])
        SetInputSource(source, 1);
    return 0;
}
