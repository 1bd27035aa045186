/*
 * Draws onto a window's kept surface when it has one, finishing the drawing and asking for a
 * repaint on destruction; otherwise it only reads the widget.
 */
#include "platform/ui/ClientDC.h"

#include "platform/ui/KeptSurface.h"
#include "platform/ui/Wnd.h"

CClientDC::CClientDC(CWnd* pWnd)
{
    QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!widget)
        return;
    if (CKeptSurface* surface = CKeptSurface::Of(widget)) {
        m_pKeptWidget = widget;
        BeginImage(pWnd, &surface->Image(), std::nullopt);
    } else {
        BeginReading(pWnd, widget);
    }
}

CClientDC::~CClientDC()
{
    if (!m_pKeptWidget)
        return;
    EndDrawing();
    // QPointer reads null if the widget was destroyed in the meantime.
    if (m_pKeptWidget)
        m_pKeptWidget->update();
}
