/*
 * Builds a paint handler's device context from the region of the window's open paint scope. When
 * the window has a kept surface, it draws into that surface's image.
 */
#include "platform/ui/PaintDC.h"

#include "platform/ui/KeptSurface.h"
#include "platform/ui/PaintScope.h"
#include "platform/ui/Wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd)
{
    QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr;
    const QRegion* region = CPaintScope::RegionOf(pWnd);
    // Outside a paint scope nothing is begun, so rcPaint keeps its default.
    if (!widget || !region)
        return;
    m_ps.rcPaint = CRect(region->boundingRect());
    if (CKeptSurface* surface = CKeptSurface::Of(widget))
        BeginImage(pWnd, &surface->Image(), *region);
    else
        BeginWidget(pWnd, widget, *region);
}
