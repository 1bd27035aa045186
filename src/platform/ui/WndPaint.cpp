// Window text, font, cursor, background, painting requests and the paint
// itself (with the kept surface of a window that opts into one).
#include "platform/ui/Wnd.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/KeptSurface.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/PaintScope.h"

#include <QPaintEvent>

namespace {

// What the paints asked of a widget since its last paint want: kErase when
// one of them asked for erasing, kNoErase when none did.
constexpr char kEraseProperty[] = "qrvErase";
constexpr int kErase = 1;
constexpr int kNoErase = 2;

// Marks an area of a widget for painting: in its kept surface, and for Qt.
void InvalidateArea(QWidget* widget, const QRect& area, bool erase)
{
    if (CKeptSurface* surface = CKeptSurface::Of(widget))
        surface->Invalidate(area);
    if (erase || !widget->property(kEraseProperty).isValid())
        widget->setProperty(kEraseProperty, erase ? kErase : kNoErase);
    widget->update(area);
}

} // namespace

void CWnd::SetWindowText(const std::string& text)
{
    m_strText = text;
    if (m_widget && m_widget->isWindow())
        m_widget->setWindowTitle(QString::fromStdString(text));
    Invalidate();
}

std::string CWnd::GetWindowText() const
{
    return m_strText;
}

void CWnd::SetFont(CFont* pFont, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), redraw);
}

CFont* CWnd::GetFont() const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->GetWidget() && !wnd->GetWidget()->isWindow() ? wnd->GetParent() : nullptr) {
        if (auto* font = reinterpret_cast<CFont*>(const_cast<CWnd*>(wnd)->SendMessage(WM_GETFONT)))
            return font;
    }
    return nullptr;
}

void CWnd::SetWindowCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    if (m_widget)
        m_widget->setCursor(cursor);
}

void CWnd::SetBackgroundColor(COLORREF color)
{
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    if (m_widget)
        InvalidateArea(m_widget, rect ? QRect(*rect) : m_widget->rect(), erase);
}

void CWnd::InvalidateParentArea()
{
    if (m_widget && !m_widget->isWindow() && m_widget->parentWidget())
        InvalidateArea(m_widget->parentWidget(), m_widget->geometry(), true);
}

void CWnd::UpdateWindow()
{
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::RedrawWindow(const CRect* rect, UINT flags)
{
    if (!m_widget)
        return;
    const QRect area = rect ? QRect(*rect) : m_widget->rect();
    if (flags & RDW_INVALIDATE)
        InvalidateArea(m_widget, area, flags & RDW_ERASE);
    if ((flags & RDW_UPDATENOW) && m_widget->isVisible())
        m_widget->repaint(area);
}

void CWnd::KeepSurface(BOOL keep)
{
    if (!m_widget)
        return;
    if (keep)
        CKeptSurface::Attach(m_widget)->InvalidateAll();
    else
        CKeptSurface::Detach(m_widget);
    m_widget->update();
}

CDC* CWnd::GetDC()
{
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return pDC ? 1 : 0;
}

// The paint event: WM_ERASEBKGND (unless only paints without erasing were
// asked for), then OnPaint, over the region due. A window with a kept surface
// is due only where it was invalidated (or resized); every exposed area is
// then shown from the surface.
void CWnd::Paint()
{
    const QRegion exposed = static_cast<QPaintEvent*>(m_pCurrentEvent)->region();
    CKeptSurface* surface = CKeptSurface::Of(m_widget);
    const QRegion due = surface ? surface->TakeInvalid(exposed) : exposed;
    if (!due.isEmpty()) {
        CPaintScope scope(this, due);
        // A paint nobody asked for (the window shown or uncovered) erases.
        const bool erase = m_widget->property(kEraseProperty).toInt() != kNoErase;
        m_widget->setProperty(kEraseProperty, QVariant());
        if (erase) {
            CPaintDC dc(this);
            SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
        }
        OnPaint();
    }
    if (CKeptSurface* kept = CKeptSurface::Of(m_widget)) // the paint may have dropped it
        kept->Present(exposed);
}
