// The main view as a window: the page it shows, its background, the keys it
// takes, the drag of the borderless main window, minimise, exit and
// destruction, and the commands of its own buttons and popup items.
#include "shell/QRV410View.h"

#include "model/DataDefine.h"
#include "model/FrameBuilder.h"
#include "model/KTV_Data.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/core/IoLock.h"
#include "platform/ui/MessageBoxRoute.h"
#include "resources/StringTable.h"
#include "shell/DisplayDlg.h"
#include "shell/InitDlg.h"
#include "shell/InputDialogSeam.h"
#include "shell/SaveData_Dlg.h"

namespace {

constexpr int kOutputPage = 1;
constexpr int kPromptYes = 6;
constexpr int kPromptNo = 7;
constexpr UINT kCaptionPrompt = 2000;
constexpr UINT kStrNoConnectionRu = 61454;
constexpr char kNoConnectionEn[] = "No connection can be opened";

} // namespace

void CQRV410View::SelectPage(int page, int switchPage)
{
    if (switchPage) {
        ShowOutputPage(false);
        g_curPage = page;
    }
    ShowOutputPage(true);
}

void CQRV410View::ShowOutputPage(bool show)
{
    if (g_curPage != kOutputPage || !m_pageOutput)
        return;
    m_pageOutput->ShowPage(show ? SW_SHOW : SW_HIDE);
    if (show)
        m_pageOutput->RefreshFromChannel();
}

BOOL CQRV410View::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
            SetFocus();
            return FALSE;
        }
        if (pMsg->wParam == VK_TAB) {
            if (g_curPage == kOutputPage && m_pageOutput)
                m_pageOutput->FocusFirstBandEdit();
            return FALSE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CQRV410View::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rcDrag.PtInRect(point)) {
        SetCapture();
        m_ptDragStart = point;
        m_bDragging = 1;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CQRV410View::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd* mainWnd = AfxGetMainWnd();
    if (m_bDragging == 1 && mainWnd) {
        // The view sits inside the main window's client edge: the window
        // keeps the pressed point under the cursor.
        CPoint viewOrigin(0, 0), screen = point;
        ClientToScreen(&viewOrigin);
        ClientToScreen(&screen);
        CRect window;
        mainWnd->GetWindowRect(&window);
        const CPoint topLeft = screen - m_ptDragStart - (viewOrigin - window.TopLeft());
        mainWnd->SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CQRV410View::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDragging = 0;
    ReleaseCapture();
    CDialog::OnLButtonUp(nFlags, point);
}

void CQRV410View::OnMinimize()
{
    if (CWnd* mainWnd = AfxGetMainWnd())
        mainWnd->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CQRV410View::OnDestroy()
{
    if (!m_bExiting)
        ShutDownLink();
    CDialog::OnDestroy();
}

void CQRV410View::OnExit()
{
    CSaveData_Dlg prompt;
    prompt.DoModal();
    if (prompt.m_nResult == kPromptYes && !SaveBeforeExit())
        return;
    if (prompt.m_nResult != kPromptYes && prompt.m_nResult != kPromptNo)
        return;
    m_bExiting = 1;
    ShutDownLink();
    if (CWnd* mainWnd = AfxGetMainWnd())
        mainWnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

int CQRV410View::SaveBeforeExit()
{
    return m_pFileCommands->SavePresetFile() == CPresetFileCommands::SaveResult::Failed ? 0 : 1;
}

// Nothing connects by itself from here on. The I/O stops before the progress
// window goes: its bar is the I/O thread's progress target.
void CQRV410View::ShutDownLink()
{
    FollowReconnect(m_reconnect.Exit());
    CancelNetworkConnect();
    StopIo(0);
    if (m_pProgressDlg) {
        m_pProgressDlg.reset();
        g_pProgressDlg = nullptr;
    }
    ReleaseHidPath();
    m_netLink.StopPingThread(0);
    m_link.m_usb.StopDeviceWatch();
}

void CQRV410View::OnMenuFactoryReset()
{
    CInitDlg confirmation;
    if (confirmation.DoModal() != IDOK)
        return;
    if (!m_bConnected) {
        AfxMessageBox(g_languageRussian == 1 ? FindAppString(kStrNoConnectionRu) : kNoConnectionEn, MB_OK,
                      kCaptionPrompt);
        return;
    }
    IoLockGuard lock(g_ioLock);
    auto packet = BuildSystemWritePacket(SYS_FACTORY_RESET, 0);
    packet->SetDoneMessage(WM_FACTORY_RESET_DONE);
    m_command.PushPacket(std::move(packet));
}

// Edits made before the reset are void; the start-up reads and the current
// image follow as one counted transfer with its progress window.
LRESULT CQRV410View::OnFactoryResetDone(WPARAM, LPARAM)
{
    if (!m_bConnected)
        return 0;
    {
        IoLockGuard lock(g_ioLock);
        m_pModel->ClearPending(0);
        m_transferStep = 0;
    }
    ReadWholeAmplifier();
    return 0;
}

void CQRV410View::OnMenuAdvanced()
{
    CInputDialogSeam::RunAdvanced(this, m_pModel);
}

void CQRV410View::OnMixerButton()
{
    CInputDialogSeam::RunMixer(this, m_pModel);
}
