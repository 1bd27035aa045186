#include "platform/ui/Static.h"

#include "platform/ui/PaintDC.h"

#include <QWidget>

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
        if (!m_picture.IsNull())
            dc.drawImage(0, 0, m_picture.Image());
        return;
    }
    const DWORD type = GetStyle() & SS_TYPEMASK;
    const int align = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    const int vertical = GetStyle() & SS_CENTERIMAGE ? Qt::AlignVCenter : Qt::AlignTop;
    if (!IsWindowEnabled())
        dc.setPen(GetWidget()->palette().color(QPalette::Disabled, QPalette::WindowText));
    dc.drawText(GetWidget()->rect(), align | vertical | Qt::TextWordWrap, QString::fromStdString(GetWindowText()));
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
