// Window text, font, cursor, background, painting requests and the paint
// itself (with the kept surface of a window that opts into one).
#include "platform/ui/Wnd.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeptSurface.h"
#include "platform/ui/PaintScope.h"

#include <QPaintEvent>

namespace {

// Marks an area of a widget for painting: in its kept surface, and for Qt.
void InvalidateArea(QWidget* widget, const QRect& area)
{
    if (CKeptSurface* surface = CKeptSurface::Of(widget))
        surface->Invalidate(area);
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

void CWnd::Invalidate(BOOL)
{
    InvalidateRect(nullptr);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    if (m_widget)
        InvalidateArea(m_widget, rect ? QRect(*rect) : m_widget->rect());
}

void CWnd::InvalidateParentArea()
{
    if (m_widget && !m_widget->isWindow() && m_widget->parentWidget())
        InvalidateArea(m_widget->parentWidget(), m_widget->geometry());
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
        InvalidateArea(m_widget, area);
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

// A window with a kept surface paints only where it was invalidated (or
// resized); every exposed area is then shown from the surface.
void CWnd::HandlePaint(QPaintEvent* e)
{
    CKeptSurface* surface = CKeptSurface::Of(m_widget);
    if (!surface) {
        CPaintScope scope(this, e->region());
        OnPaint();
        return;
    }
    const QRegion due = surface->TakeInvalid(e->region());
    if (!due.isEmpty()) {
        CPaintScope scope(this, due);
        OnPaint();
    }
    if (CKeptSurface* kept = CKeptSurface::Of(m_widget)) // the paint may have dropped it
        kept->Present(e->region());
}
