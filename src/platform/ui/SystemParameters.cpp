/*
 * Answers the one system parameter the program reads, the primary screen's work area, and turns
 * later changes of it into posted WM_SETTINGCHANGE messages.
 */
#include "platform/ui/SystemParameters.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Wnd.h"

#include <QGuiApplication>
#include <QScreen>

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (uiAction != SPI_GETWORKAREA || !pvParam || !screen)
        return FALSE;
    *static_cast<CRect*>(pvParam) = CRect(screen->availableGeometry());
    return TRUE;
}

void NotifyWorkAreaChanges(CWnd& wnd)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !wnd.GetWidget())
        return;
    // The widget as context ends the connection with the widget; posting queues the message
    // instead of running it inside Qt's signal.
    QObject::connect(screen, &QScreen::availableGeometryChanged, wnd.GetWidget(),
                     [&wnd] { wnd.PostMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0); });
}
