#include "platform/ui/Button.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"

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
    CPaintDC dc(this);
    // The colour request comes before the paint; what its handlers select
    // into the context stays for DrawItem. A push button draws its own face.
    SendCtlColor(&dc, CTLCOLOR_BTN);
    if ((GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW) {
        PaintStandard(dc);
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlID = GetDlgCtrlID();
    item.itemState = (m_bPushed ? UINT(ODS_SELECTED) : 0u) | (GetFocus() == this ? UINT(ODS_FOCUS) : 0u) |
                     (IsWindowEnabled() ? 0u : UINT(ODS_DISABLED));
    item.hwndItem = this;
    item.pDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CButton::PaintStandard(CDC& dc)
{
    CRect rect;
    GetClientRect(&rect);
    if ((GetButtonStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        dc.Draw3dRect(rect, RGB(0, 0, 0), RGB(0, 0, 0));
        rect.DeflateRect(1, 1);
    }
    if (m_bPushed) {
        dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc.DrawEdge(&rect, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    CRect text = rect;
    if (m_bPushed)
        text.OffsetRect(1, 1);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (GetFocus() == this) {
        rect.DeflateRect(3, 3);
        dc.DrawFocusRect(rect);
    }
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
