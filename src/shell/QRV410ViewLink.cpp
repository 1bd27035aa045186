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

constexpr UINT kCaptionPrompt = 2000;  // "Prompting", closes by itself
constexpr UINT kCaptionWarning = 2001; // "Warning", closes by itself

void ShowTimedMessage(const char* english, const char* russian, UINT caption = kCaptionPrompt)
{
    AfxMessageBox(g_languageRussian == 1 ? russian : english, MB_OK, caption);
}

} // namespace

// Tries the device PickHidDevice chooses first; if picking or opening fails, it walks the paths
// the USB link currently lists and opens the first one not claimed elsewhere. It sets g_linkType
// only on success and starts no session or I/O, which callers such as OpenUsbSession do
// afterwards.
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
    // Cleared on total failure, so no later open reuses a path that did not open.
    usb.SetDevicePath({});
    return 0;
}

int CQRV410View::OpenUsbSession()
{
    // LinkBusy stops a second open while a session, a network connect in flight (g_linkType
    // already set), an update or an update's reconnect wait holds the link.
    if (LinkBusy() || !ConnectUsb())
        return 0;
    OpenDeviceSession();
    return 1;
}

void CQRV410View::OpenDeviceSession()
{
    // The queue and the model's pending work are cleared before m_bConnected is set, so the new
    // session starts from nothing left over from the last one.
    m_command.SetOwner(this);
    m_command.ClearQueue();
    m_pModel->ClearPending(0);
    m_transferStep = 0;
    m_bConnected = 1;
    {
        // The TCP flag and the startup reads are set under g_ioLock, and StartIo runs only
        // afterwards, so the first packets sent are these reads.
        IoLockGuard lock(g_ioLock);
        if (g_linkType == LINK_TCP)
            g_tcpConnected = 1;
        QueueStartupReads(0);
    }
    g_hidInReport.fill(0);
    ShowLinkState(1);
    StartIo(1);
    FollowReconnect(m_reconnect.Opened());
}

void CQRV410View::ConnectNetwork()
{
    StartNetworkConnect(ENetConnect::User);
}

void CQRV410View::StartNetworkConnect(ENetConnect by)
{
    // Only one transport at a time: with any link type set this does nothing. Setting LINK_TCP
    // before the thread starts makes LinkBusy true while it connects.
    if (g_linkType != LINK_NONE)
        return;
    g_linkType = LINK_TCP;
    // The previous worker is joined before m_netConnect is reassigned, because assigning to a
    // joinable std::thread terminates the program.
    JoinNetConnect();
    m_netConnectStop.Clear();
    m_netConnectBy = by;
    // Each connect is numbered; the result carries the number, so a result from an older attempt
    // is dropped when it arrives.
    const LPARAM attempt = ++m_netAttempt;
    m_netConnect = std::thread([this, attempt] {
        // The worker only connects and posts; the session is opened on the user-interface thread
        // in OnNetConnectResult.
        const int connected = m_netLink.IsNetworkPresent() && m_netLink.Connect(&m_netConnectStop) ? 1 : 0;
        PostMessage(WM_NET_CONNECT_RESULT, connected, attempt);
    });
}

LRESULT CQRV410View::OnNetConnectResult(WPARAM connected, LPARAM attempt)
{
    // For example, if attempt 3 was cancelled, CancelNetworkConnect has already joined it, so
    // joinable() is false and its late result is ignored.
    if (attempt != m_netAttempt || !m_netConnect.joinable()) // given up: its socket was closed then
        return 0;
    JoinNetConnect();
    if (connected) {
        OpenDeviceSession();
        if (m_netConnectBy == ENetConnect::Automatic)
            PostMessage(WM_STOP_PING_TIMER, 0, 0);
        return 0;
    }
    g_linkType = LINK_NONE;
    // Who started the connect picks the policy step, and the step decides whether the failure is
    // shown.
    const CReconnectPolicy::SStep step =
        m_netConnectBy == ENetConnect::User ? m_reconnect.UserFailed() : m_reconnect.NetworkFailed();
    FollowReconnect(step);
    if (step.tell)
        ShowTimedMessage(g_strNetConnectFailEn, g_strNetConnectFailRu);
    return 0;
}

void CQRV410View::JoinNetConnect()
{
    if (m_netConnect.joinable())
        m_netConnect.join();
}

void CQRV410View::CancelNetworkConnect()
{
    if (!m_netConnect.joinable())
        return;
    // Stop is requested and the worker joined before Close, so the socket is not closed under a
    // connect still running.
    m_netConnectStop.Request();
    JoinNetConnect();
    m_netLink.Close();
    // The link type is reset only if no session was opened on TCP.
    if (!m_bConnected && g_linkType == LINK_TCP)
        g_linkType = LINK_NONE;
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
    // Both report buffers are zeroed and the path claim released before the type is cleared, so
    // the next open starts with empty reports and a free path.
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
    // With no link type set, nothing is closed.
    if (g_linkType == LINK_USB)
        DisconnectUsb();
    else if (g_linkType == LINK_TCP)
        DisconnectNetwork();
}

bool CQRV410View::CloseLink(ELinkClose reason)
{
    // The handshake flag is cleared even when nothing is open; then false is returned and the
    // policy is not consulted.
    g_versionHandshake = 0;
    if (!m_bConnected)
        return false;
    StopIo(1);
    DisconnectByLinkType();
    return NoteLinkClosed(reason).tell;
}

// Closed first, then told: a notice handled while a message is up finds the
// link closed. An amplifier that refused the handshake is refused, not lost.
LRESULT CQRV410View::OnLinkLost(WPARAM, LPARAM)
{
    if (!m_bConnected)
        return 0;
    StopIo(1);
    // The update and transfer flags are read before they are cleared and before the disconnect
    // resets g_transferBusy.
    const bool updating = g_fwUpdateMode == 1;
    const bool transferCut = g_transferBusy == 1;
    // Read before ClearQueue below, which would empty the front command this checks.
    const bool refused = g_versionHandshake == 1 && m_command.IsFrontRefused();
    g_fwUpdateMode = 0;
    DisconnectByLinkType();
    m_command.ClearQueue();
    const bool tell = NoteLinkClosed(refused ? ELinkClose::Refused : ELinkClose::Fault).tell;
    ReportLinkFailure(updating, transferCut, tell);
    return 0;
}

void CQRV410View::ReportLinkFailure(bool updating, bool transferCut, bool tell)
{
    // An update's failure is always reported; the other notices appear only when the policy says
    // to tell.
    if (updating)
        ReportUpdateFailed(EFirmwareText::Failed);
    else if (tell && transferCut)
        ShowTimedMessage(g_strTransferCutEn, g_strTransferCutRu, kCaptionWarning);
    else if (tell)
        ShowConnectionFailure();
}

CReconnectPolicy::SStep CQRV410View::NoteLinkClosed(ELinkClose reason)
{
    const CReconnectPolicy::SStep step = m_reconnect.Closed(reason, m_netLink.UnreachableCount());
    FollowReconnect(step);
    return step;
}

void CQRV410View::FollowReconnect(const CReconnectPolicy::SStep& step, const std::string& arrived)
{
    using EAct = CReconnectPolicy::EAct;
    // Any act but None cancels a pending reconnect timer, so Stay also stops a wait, and Wait
    // restarts it with step.waitMs.
    if (step.act != EAct::None)
        KillTimer(kReconnectTimer);
    switch (step.act) {
    case EAct::None:
    case EAct::Stay: return;
    case EAct::Wait: SetTimer(kReconnectTimer, static_cast<UINT>(step.waitMs)); return;
    case EAct::ConnectUsb: ConnectUsbAutomatically(arrived); return;
    case EAct::ConnectNetwork: StartNetworkConnect(ENetConnect::Automatic); return;
    }
}

void CQRV410View::ConnectUsbAutomatically(const std::string& arrived)
{
    // An empty path means any free device; otherwise only the path that just arrived. On failure
    // the policy's next step may lead back here through FollowReconnect.
    if (arrived.empty() ? OpenUsbSession() : ConnectUsbPath(arrived))
        return;
    FollowReconnect(m_reconnect.UsbFailed(m_netLink.IsReachable() == 1));
}

void CQRV410View::UserTakesOver()
{
    CancelNetworkConnect();
    FollowReconnect(m_reconnect.UserActs());
}

bool CQRV410View::LinkBusy() const
{
    return m_bConnected || g_linkType != LINK_NONE || g_fwUpdateMode == 1 || g_fwReconnectWait == 1;
}

void CQRV410View::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kReconnectTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer fires once: it is killed here and set again only if the next step is Wait.
    KillTimer(kReconnectTimer);
    FollowReconnect(m_reconnect.Due(LinkBusy()));
}

LRESULT CQRV410View::OnTransferEnd(WPARAM, LPARAM)
{
    g_transferBusy = 0;
    return 0;
}

LRESULT CQRV410View::OnNetReachable(WPARAM, LPARAM)
{
    FollowReconnect(m_reconnect.Reachable(m_netLink.UnreachableCount(), LinkBusy()));
    return 0;
}

// A link lost before this arrived keeps the timer its close restarted.
LRESULT CQRV410View::OnStopPingTimer(WPARAM, LPARAM)
{
    // Only a session still open over TCP stops its ping thread.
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
    // A source with no list entry leaves the selection as it is.
    if (const int entry = InputSourceEntry(source); entry >= 0)
        m_cmbInputSource.SetCurSel(entry);
    if (send) {
        g_inputSettings[0] = static_cast<BYTE>(source);
        m_bSuppressSourceOnce = 1;
        // With send, a nonzero fifth master setting is zeroed and sent before the source value,
        // and m_bSuppressSourceOnce is set first.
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
    // The index is range-checked before the table lookup, and choosing the current source sends
    // nothing.
    if (id != IDC_INPUT_SOURCE || index < 0 || index >= kInputSourceCount)
        return 0;
    const int source = kInputSourceOfEntry[static_cast<std::size_t>(index)];
    if (source != g_inputSettings[0])
        SetInputSource(source, 1);
    return 0;
}
