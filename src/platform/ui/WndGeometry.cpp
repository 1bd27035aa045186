// Relatives, styles, geometry and visibility.
#include "platform/ui/Wnd.h"

#include "platform/ui/WndBridge.h"
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

CWnd* CWnd::GetDlgItem(UINT nID) const
{
    if (!m_widget)
        return nullptr;
    // Direct children only: a child dialog's controls may reuse the id.
    for (QWidget* child : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Plain Qt widgets fail the cast and are skipped. When ids repeat, the first match in Qt's
        // child order wins.
        auto* bridge = dynamic_cast<CWndBridge*>(child);
        if (bridge && bridge->Owner() && bridge->Owner()->m_nID == nID)
            return bridge->Owner();
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    // A top-level window's parent is its owner; a child's parent is the CWnd of its parent widget.
    if (!m_widget || m_widget->isWindow())
        return m_pOwner;
    return FromWidget(m_widget->parentWidget());
}

CWnd* CWnd::GetTopLevelParent() const
{
    return m_widget ? FromWidget(m_widget->window()) : nullptr;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    // Removal happens before addition, so a bit in both masks ends up set. For example, style
    // 0b0110 with remove 0b0100 and add 0b0001 gives 0b0011.
    m_dwStyle = (m_dwStyle & ~remove) | add;
}

void CWnd::ModifyStyleEx(DWORD remove, DWORD add)
{
    const DWORD old = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~remove) | add;
    // Only a change in WS_EX_TOPMOST reaches Qt; other extended bits are only stored.
    if ((old ^ m_dwExStyle) & WS_EX_TOPMOST)
        ApplyExStyle();
}

void CWnd::ApplyExStyle()
{
    if (!m_widget || !m_widget->isWindow())
        return;
    const bool visible = m_widget->isVisible();
    m_widget->setWindowFlag(Qt::WindowStaysOnTopHint, m_dwExStyle & WS_EX_TOPMOST);
    if (visible)
        m_widget->show(); // changing the flags hides a window
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = m_widget ? CScrollBar::ClientArea(m_widget) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    // A top-level window reports its frame in screen coordinates. A child reports its own size
    // placed at its screen position.
    if (!m_widget)
        *rect = CRect();
    else if (m_widget->isWindow())
        *rect = CRect(m_widget->frameGeometry());
    else
        *rect = CRect(CPoint(m_widget->mapToGlobal(QPoint(0, 0))), CSize(m_widget->size()));
}

void CWnd::ClientToScreen(CPoint* point) const
{
    if (m_widget)
        *point = m_widget->mapToGlobal(QPoint(*point));
}

void CWnd::ClientToScreen(CRect* rect) const
{
    // Only the top-left corner is mapped; the rectangle keeps its size.
    CPoint topLeft = rect->TopLeft();
    ClientToScreen(&topLeft);
    rect->MoveToXY(topLeft.x, topLeft.y);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    if (m_widget)
        *point = m_widget->mapFromGlobal(QPoint(*point));
}

void CWnd::ScreenToClient(CRect* rect) const
{
    CPoint topLeft = rect->TopLeft();
    ScreenToClient(&topLeft);
    rect->MoveToXY(topLeft.x, topLeft.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    // SWP_NOZORDER keeps the stacking order and leaves pWndInsertAfter out.
    SetWindowPos(x, y, width, height, SWP_NOZORDER);
    if (repaint)
        Invalidate();
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_widget)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && pWndInsertAfter) {
        // These special windows change the topmost style; wndTopMost also raises the widget below.
        if (pWndInsertAfter == &wndTopMost || pWndInsertAfter == &wndNoTopMost)
            ModifyStyleEx(WS_EX_TOPMOST, pWndInsertAfter == &wndTopMost ? WS_EX_TOPMOST : 0);
        // stackUnder acts only among siblings; an insert-after window with another parent changes
        // nothing.
        if (pWndInsertAfter == &wndBottom)
            m_widget->lower();
        else if (pWndInsertAfter == &wndTop || pWndInsertAfter == &wndTopMost)
            m_widget->raise();
        else if (pWndInsertAfter->GetWidget() && pWndInsertAfter->GetWidget()->parentWidget() == m_widget->parentWidget())
            m_widget->stackUnder(pWndInsertAfter->GetWidget());
    }
    // With stacking done, the call repeats with SWP_NOZORDER to apply position, size and
    // visibility.
    return SetWindowPos(x, y, cx, cy, flags | SWP_NOZORDER);
}

BOOL CWnd::SetWindowPos(int x, int y, int cx, int cy, UINT flags)
{
    if (!m_widget)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        m_widget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        Resize(std::max(cx, 0), std::max(cy, 0));
    // If both flags are set, the show runs first and the hide last, so the window ends hidden.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::Resize(int cx, int cy)
{
    // Precondition: m_widget is non-null, which every caller checks.
    const QSize old = m_widget->size();
    m_widget->resize(cx, cy);
    // Qt holds back the resize of a hidden widget until it shows; WM_SIZE
    // comes at once, as on the original platform, so its children are placed
    // before it shows.
    if (m_widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        // Clearing the attribute stops Qt from sending a second resize when the widget shows.
        m_widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(m_widget->size(), old);
        QApplication::sendEvent(m_widget, &e);
    }
}

void CWnd::CenterWindow()
{
    if (!m_widget)
        return;
    CRect area;
    // The window is centred on its owner's window rect, else on the screen's available area. For
    // example, an area of 0,0 to 1920,1080 with an 800×600 frame moves it to 560,240.
    if (m_pOwner && m_pOwner->GetWidget())
        m_pOwner->GetWindowRect(&area);
    else if (QScreen* screen = m_widget->screen())
        area = CRect(screen->availableGeometry());
    const QRect frame = m_widget->frameGeometry();
    m_widget->move(area.left + (area.Width() - frame.width()) / 2, area.top + (area.Height() - frame.height()) / 2);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = m_widget->isVisible();
    const bool top = m_widget->isWindow();
    const bool show = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW is sent only when the WS_VISIBLE bit would change. Its handler may destroy the
    // window, so m_widget is checked again.
    if (show != static_cast<bool>(m_dwStyle & WS_VISIBLE)) {
        SendMessage(WM_SHOWWINDOW, show, 0);
        if (!m_widget)
            return wasVisible;
    }
    switch (nCmdShow) {
    case SW_HIDE: {
        // Hiding the active window activates its owner.
        const bool active = top && QApplication::activeWindow() == m_widget;
        m_widget->hide();
        if (active && m_pOwner && m_pOwner->GetWidget())
            wnd_internal::ActivateWindowOf(m_pOwner->GetWidget());
        break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        // Minimize, maximize and restore apply only to top-level windows; a child just shows.
        top ? m_widget->showMinimized() : m_widget->show();
        break;
    case SW_MAXIMIZE:
        top ? m_widget->showMaximized() : m_widget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        top ? m_widget->showNormal() : m_widget->show();
        break;
    default:
        m_widget->show();
        break;
    }
    // Every command but SW_HIDE sets WS_VISIBLE, minimized ones included.
    m_dwStyle = nCmdShow == SW_HIDE ? m_dwStyle & ~WS_VISIBLE : m_dwStyle | WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    // WM_ENABLE is sent only on a real change. For example, a window that was disabled
    // (wasDisabled true) and is now enabled (enable TRUE) sends it; enabling an enabled window
    // does not.
    const BOOL wasDisabled = !IsWindowEnabled();
    m_widget->setEnabled(enable);
    m_dwStyle = enable ? m_dwStyle & ~WS_DISABLED : m_dwStyle | WS_DISABLED;
    if (wasDisabled == static_cast<bool>(enable))
        SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// The window's own state: inside a disabled window it stays enabled (and
// keeps its look) while it takes no input.
BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && !m_widget->testAttribute(Qt::WA_ForceDisabled);
}

void CWnd::SetWindowRgn(const QRegion& region, BOOL redraw)
{
    if (!m_widget)
        return;
    // An empty region removes the mask, so the whole widget shows again.
    if (region.isEmpty())
        m_widget->clearMask();
    else
        m_widget->setMask(region);
    if (redraw)
        m_widget->update();
}
