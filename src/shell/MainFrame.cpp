/*
 * Creates the captionless main window, makes it the program's main window and centres it. OnSize
 * re-clips it to a region inset by 2 pixels, and display or screen-geometry changes move it back
 * to 0,0 at its fixed size.
 */
#include "shell/MainFrame.h"

#include "app/SharedTexts.h"

#include <QScreen>
#include <QWidget>

BOOL CMainFrame::LoadFrame()
{
    if (!Create(nullptr, CRect(0, 0, kWidth, kHeight), 0, WS_POPUP, g_appCaption))
        return FALSE;
    AfxSetMainWnd(this);
    return TRUE;
}

int CMainFrame::OnCreate()
{
    OnMessage(WM_DISPLAYCHANGE, [this](WPARAM w, LPARAM l) { return OnDisplayChange(w, l); });
    if (QScreen* screen = GetWidget()->screen())
        QObject::connect(screen, &QScreen::geometryChanged, GetWidget(),
                         [this] { SendMessage(WM_DISPLAYCHANGE, 0, 0); });
    CenterWindow();
    return 0;
}

void CMainFrame::OnSize(UINT nType, int, int)
{
    if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED)
        SetWindowText(g_appCaption);
    CRect window;
    GetWindowRect(&window);
    // The region is in window coordinates, so the rectangle is moved to 0,0 first.
    window.MoveToXY(0, 0);
    // Example: a 1204 x 699 window gives the region 2,2 to 1202,697, which is 1200 x 695.
    window.DeflateRect(kRegionInset, kRegionInset);
    SetWindowRgn(QRegion(QRect(window)), TRUE);
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    SetWindowPos(0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    return 1;
}
