// Window text, font, cursor, background and painting requests.
#include "platform/ui/Wnd.h"

#include "platform/ui/Font.h"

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
    m_pFont = pFont;
    if (m_widget)
        m_widget->setFont(pFont ? pFont->GetQFont() : QFont());
    if (redraw)
        Invalidate();
}

CFont* CWnd::GetFont() const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->GetWidget() && !wnd->GetWidget()->isWindow() ? wnd->GetParent() : nullptr) {
        if (wnd->m_pFont)
            return wnd->m_pFont;
    }
    return nullptr;
}

void CWnd::SetWindowCursor(const QCursor& cursor)
{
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
    if (m_widget)
        m_widget->update();
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    if (m_widget)
        rect ? m_widget->update(QRect(*rect)) : m_widget->update();
}

void CWnd::InvalidateParentArea()
{
    if (m_widget && !m_widget->isWindow() && m_widget->parentWidget())
        m_widget->parentWidget()->update(m_widget->geometry());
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
    if ((flags & RDW_UPDATENOW) && m_widget->isVisible())
        m_widget->repaint(area);
    else
        m_widget->update(area);
}
