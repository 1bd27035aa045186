#include "platform/ui/Button.h"

#include "platform/ui/PaintDC.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    ModifyStyle(0xFF, nStyle & 0xFF);
    if (bRedraw)
        Invalidate();
}

void CButton::SetPushed(bool pushed)
{
    if (m_bPushed != pushed) {
        m_bPushed = pushed;
        Invalidate();
    }
}

void CButton::OnPaint()
{
    if ((GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW) {
        PaintStandard();
        return;
    }
    CPaintDC dc(this);
    DRAWITEMSTRUCT item;
    item.CtlID = GetDlgCtrlID();
    item.itemState = (m_bPushed ? UINT(ODS_SELECTED) : 0u) | (GetFocus() == this ? UINT(ODS_FOCUS) : 0u) |
                     (IsWindowEnabled() ? 0u : UINT(ODS_DISABLED));
    item.hwndItem = this;
    item.pDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CButton::PaintStandard()
{
    QWidget* widget = GetWidget();
    CPaintDC dc(this);
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = QString::fromStdString(GetWindowText());
    if (m_bPushed)
        option.state |= QStyle::State_Sunken;
    if ((GetButtonStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        option.features |= QStyleOptionButton::DefaultButton;
    widget->style()->drawControl(QStyle::CE_PushButton, &option, &dc, widget);
}

void CButton::OnLButtonDown(UINT, CPoint)
{
    SetCapture();
    SetFocus();
    m_bTracking = true;
    SetPushed(true);
}

void CButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // An owner-drawn or notifying button reports the double click in place
    // of a second press; a plain push button takes it as a press.
    if ((GetButtonStyle() & BS_TYPEMASK) == BS_OWNERDRAW || (GetStyle() & BS_NOTIFY))
        NotifyParent(BN_DOUBLECLICKED);
    else
        OnLButtonDown(nFlags, point);
}

void CButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    CRect client;
    GetClientRect(&client);
    SetPushed(client.PtInRect(point));
}

void CButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    const bool clicked = m_bPushed;
    if (GetCapture() == this)
        ReleaseCapture();
    SetPushed(false);
    if (clicked)
        NotifyParent(BN_CLICKED);
}

void CButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE)
        SetPushed(true);
}

void CButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE && m_bPushed) {
        SetPushed(false);
        NotifyParent(BN_CLICKED);
    }
}

void CButton::OnKillFocus(CWnd*)
{
    if (m_bTracking && GetCapture() == this)
        ReleaseCapture();
    m_bTracking = false;
    SetPushed(false);
}

void CButton::OnCaptureChanged(CWnd*)
{
    // A press that lost the mouse (a dialog or menu opened) clicks nothing.
    m_bTracking = false;
    SetPushed(false);
}
