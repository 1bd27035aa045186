// The main view as a window: the page it shows, its background, the keys it
// takes, the drag of the borderless main window, minimise, exit and
// destruction, and the commands of its own buttons and popup items.
#include "shell/QRV410View.h"

#include "model/DataDefine.h"
#include "platform/core/AppState.h"
#include "shell/InputDialogSeam.h"

namespace {

constexpr int kOutputPage = 1;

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
    if (m_bDragging == 1) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (CWnd* mainWnd = AfxGetMainWnd())
            mainWnd->SetWindowPos(nullptr, screen.x - m_ptDragStart.x, screen.y - m_ptDragStart.y, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER);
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

void CQRV410View::ShutDownLink()
{
    m_netConnectStop.Request();
    JoinNetConnect();
    StopIo(0);
    ReleaseHidPath();
    m_netLink.StopPingThread(0);
    m_link.m_usb.StopDeviceWatch();
}

void CQRV410View::OnMenuAdvanced()
{
    CInputDialogSeam::RunAdvanced(this, m_pModel);
}

void CQRV410View::OnMixerButton()
{
    CInputDialogSeam::RunMixer(this, m_pModel);
}
