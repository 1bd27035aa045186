#include "platform/ui/Static.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"

#include <charconv>

int CStatic::OnCreate()
{
    const std::string& text = m_strText;
    UINT id = 0;
    if ((GetStyle() & SS_TYPEMASK) == SS_BITMAP &&
        std::from_chars(text.data(), text.data() + text.size(), id).ec == std::errc() && m_picture.LoadBitmap(id))
        SetWindowPos(0, 0, m_picture.GetSize().cx, m_picture.GetSize().cy, SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

void CStatic::OnPaint()
{
    CPaintDC dc(this);
    if ((GetStyle() & SS_TYPEMASK) == SS_BITMAP) {
        dc.DrawImage(m_picture.Image(), 0, 0);
        return;
    }
    PaintText(dc);
}

// The text in the colours of the colour request: the static's own (the
// window text colour on its parent's background) unless the control itself or
// its parent answers; a brush answered fills the background first.
void CStatic::PaintText(CDC& dc)
{
    const DWORD type = GetStyle() & SS_TYPEMASK;
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    format |= GetStyle() & SS_CENTERIMAGE ? DT_VCENTER | DT_SINGLELINE : DT_WORDBREAK;
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    CRect client;
    GetClientRect(&client);
    if (HBRUSH brush = SendCtlColor(&dc, CTLCOLOR_STATIC))
        dc.FillRect(client, brush);
    dc.DrawText(GetWindowText(), &client, format);
}

void CStatic::OnLButtonDown(UINT, CPoint)
{
    if (GetStyle() & SS_NOTIFY)
        NotifyParent(STN_CLICKED);
}

void CStatic::OnLButtonDblClk(UINT, CPoint)
{
    if (GetStyle() & SS_NOTIFY)
        NotifyParent(STN_DBLCLK);
}
