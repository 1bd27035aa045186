#include "platform/ui/SystemParameters.h"

#include "platform/ui/Geometry.h"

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
