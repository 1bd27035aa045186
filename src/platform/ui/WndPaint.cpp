// Window text, font, cursor, background, painting requests and the paint
// itself (with the kept surface of a window that opts into one).
#include "platform/ui/Wnd.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeptSurface.h"
#include "platform/ui/PaintDC.h"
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
    m_crBackground = color;
    if (!m_widget)
        return;
    // A top-level window's frame shows the colour too; the client area is
    // filled by WM_ERASEBKGND.
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, QColorFromRef(color));
    m_widget->setPalette(palette);
    Invalidate();
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    if (!m_widget)
        return;
    NoteErase(erase);
    InvalidateArea(m_widget, rect ? QRect(*rect) : m_widget->rect());
}

void CWnd::NoteErase(bool erase)
{
    (erase ? m_bEraseAsked : m_bPlainPaintAsked) = true;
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
    if (flags & RDW_INVALIDATE) {
        NoteErase(flags & RDW_ERASE);
        InvalidateArea(m_widget, area);
    }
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
    const QRegion due = surface ? surface->TakeInvalid(e->region()) : e->region();
    if (!due.isEmpty()) {
        CPaintScope scope(this, due);
        EraseForPaint();
        if (m_widget)
            OnPaint();
    }
    if (CKeptSurface* kept = surface ? CKeptSurface::Of(m_widget) : nullptr) // the paint may have dropped it
        kept->Present(e->region());
}

// As the original platform's paint begins: WM_ERASEBKGND, unless every
// invalidation since the last paint asked for none (a paint the window system
// asks for erases).
void CWnd::EraseForPaint()
{
    const bool erase = m_bEraseAsked || !m_bPlainPaintAsked;
    m_bEraseAsked = m_bPlainPaintAsked = false;
    if (!erase)
        return;
    CPaintDC dc(this);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
}
