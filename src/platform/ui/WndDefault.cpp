// Default handling: the widget's own handling of the event now dispatched,
// and the handlers that fall back to it.
#include "platform/ui/Wnd.h"

#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/WndBridge.h"

#include <QKeyEvent>

namespace {

// True when the first character is not a control character: code 0x20 or above and not 0x7F. For
// example "a" gives true, a text starting with 0x0D gives false, and empty text gives false.
bool IsPrintable(const QString& text)
{
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
}

} // namespace

void CWnd::Default()
{
    // Default works on the event that DispatchScope made current for this window. Called outside a
    // dispatch, with no current event, it does nothing.
    QEvent* e = m_pCurrentEvent;
    if (!e || !m_pBridge)
        return;
    switch (e->type()) {
    case QEvent::KeyPress: {
        // RouteKey clears m_bCharPhase for OnKeyDown and sets it for OnChar. A printable press
        // therefore reaches the widget once, from OnChar, and an arrow key once, from OnKeyDown.
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab belongs to the dialog; a character key is the edit's in OnChar.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && IsPrintable(key->text()) == m_bCharPhase)
            m_pBridge->CallBase(e);
        // Accepted even when the base was not called, so Qt does not pass the key on to the parent
        // widget.
        e->accept();
        return;
    }
    // RouteWheel accepts the event before each handler and reads isAccepted afterwards, so this
    // ignore makes it try the parent next.
    case QEvent::Wheel:
        e->ignore(); // on to the parent
        return;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The layer gives the click focus, here, after the window's own handler.
        if (m_bClickFocus && m_widget && !m_widget->hasFocus())
            m_widget->setFocus(Qt::MouseFocusReason);
        m_pBridge->CallBase(e);
        e->accept();
        return;
    default:
        m_pBridge->CallBase(e);
        // Input events are accepted so Qt never propagates them. Other events keep whatever
        // acceptance the base handling set.
        if (dynamic_cast<QInputEvent*>(e))
            e->accept();
        return;
    }
}

void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    // FALSE means not handled; Default's ignore lets RouteWheel move on to the parent.
    return FALSE;
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    // Without a background colour the background is left unerased and FALSE is returned.
    if (!m_crBackground || !pDC)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, *m_crBackground);
    return TRUE;
}

BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A child asks its parent first, and a nonzero reply from the parent decides the cursor.
    if (m_widget && !m_widget->isWindow())
        if (CWnd* parent = GetParent(); parent && parent->SendMessage(WM_SETCURSOR, pWnd ? pWnd->m_hWnd.load() : 0,
                                                                        MAKELPARAM(nHitTest, message)))
            return TRUE;
    // The window under the pointer shows its own cursor, the arrow without one.
    if (pWnd == this && m_widget) {
        const QCursor shown = m_cursor ? *m_cursor : QCursor(Qt::ArrowCursor);
        // Bitmap cursors all share the shape Qt::BitmapCursor yet may differ in image, so they are
        // always set.
        if (m_widget->cursor().shape() != shown.shape() || shown.shape() == Qt::BitmapCursor)
            m_widget->setCursor(shown);
    }
    return FALSE;
}

void CWnd::OnSetFont(CFont* pFont, BOOL bRedraw)
{
    m_pFont = pFont;
    if (m_widget)
        m_widget->setFont(pFont ? pFont->GetQFont() : QFont());
    if (bRedraw)
        Invalidate();
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    // The low four bits are masked off before the compare, so 0xF023 matches the same case as
    // 0xF020.
    switch (nID & 0xFFF0) {
    case SC_MINIMIZE:
        ShowWindow(SW_MINIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(SW_RESTORE);
        break;
    case SC_CLOSE:
        // Goes through WM_CLOSE so a window's OnClose can decide; the default OnClose destroys the
        // window.
        SendMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}
