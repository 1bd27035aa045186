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
    StartNetworkConnect(false);
}

void CQRV410View::StartNetworkConnect(bool stopPingAfter)
{
    if (g_linkType != LINK_NONE)
        return;
    g_linkType = LINK_TCP;
    JoinNetConnect();
    m_netConnectStop.Clear();
    m_netConnect = std::thread([this, stopPingAfter] {
        const int connected = m_netLink.IsNetworkPresent() && m_netLink.Connect(&m_netConnectStop) ? 1 : 0;
        PostMessage(WM_NET_CONNECT_RESULT, connected, stopPingAfter ? 1 : 0);
    });
}

LRESULT CQRV410View::OnNetConnectResult(WPARAM connected, LPARAM stopPingAfter)
{
    JoinNetConnect();
    // A firmware update took the link over meanwhile (DisconnectForUpdate).
    if (m_bExiting || g_linkType != LINK_TCP || g_fwUpdateMode == 1 || g_fwReconnectWait == 1)
        return 0;
    if (!connected) {
        ShowTimedMessage(g_strNetConnectFailEn, g_strNetConnectFailRu);
        g_linkType = LINK_NONE;
        return 0;
    }
    OpenDeviceSession();
    if (stopPingAfter)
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

void CQRV410View::CloseLink()
{
    g_versionHandshake = 0;
    if (!m_bConnected)
        return;
    StopIo(1);
    DisconnectByLinkType();
}

LRESULT CQRV410View::OnLinkLost(WPARAM, LPARAM)
{
    if (!m_bConnected)
        return 0;
    StopIo(1);
    const bool updating = g_fwUpdateMode == 1;
    if (updating)
        ReportUpdateFailed(EFirmwareText::Failed);
    g_fwUpdateMode = 0;
    ShowConnectionFailure();
    DisconnectByLinkType();
    m_command.ClearQueue();
    if (updating)
        ReconnectAfterFailedUpdate();
    return 0;
}

LRESULT CQRV410View::OnTransferEnd(WPARAM, LPARAM)
{
    g_transferBusy = 0;
    return 0;
}

LRESULT CQRV410View::OnNetReachable(WPARAM, LPARAM)
{
    StartNetworkConnect(true);
    return 0;
}

LRESULT CQRV410View::OnStopPingTimer(WPARAM, LPARAM)
{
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
