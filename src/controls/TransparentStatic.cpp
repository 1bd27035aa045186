#include "controls/TransparentStatic.h"

#include "platform/ui/PaintDC.h"

namespace {

constexpr DWORD kNoPrefix = 0x0080;
constexpr DWORD kEndEllipsis = 0x4000;
constexpr DWORD kPathEllipsis = 0x8000;
// Styles that keep a label on one line or lay it out themselves.
constexpr DWORD kNoWrap = 0xC20C;

struct StyleFormat {
    DWORD bits; // any of them set adds the format
    UINT format;
};

constexpr StyleFormat kStyleFormats[] = {
    {SS_RIGHT, DT_RIGHT},
    {SS_CENTER, DT_CENTER},
    {SS_CENTERIMAGE, DT_VCENTER | DT_SINGLELINE},
    {kNoPrefix, DT_NOPREFIX},
    {kEndEllipsis | kPathEllipsis, DT_WORD_ELLIPSIS},
    {kEndEllipsis, DT_END_ELLIPSIS},
    {kPathEllipsis, DT_PATH_ELLIPSIS},
};

} // namespace

void CTransparentStatic::SetTextColor(COLORREF color)
{
    m_crText = color;
    Invalidate();
}

void CTransparentStatic::SetText(const std::string& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    SetWindowText(text);
}

// The parent repaints its background under the label before the label
// draws the new text.
void CTransparentStatic::SetWindowText(const std::string& text)
{
    CStatic::SetWindowText(text);
    CWnd* parent = GetParent();
    if (!parent || !GetWidget() || GetWidget()->isWindow())
        return;
    CRect area;
    GetWindowRect(&area);
    parent->ScreenToClient(&area);
    parent->RedrawWindow(&area, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

UINT CTransparentStatic::DrawTextFormat(DWORD style)
{
    UINT format = 0;
    for (const StyleFormat& s : kStyleFormats)
        if (style & s.bits)
            format |= s.format;
    if (!(style & kNoWrap))
        format |= DT_WORDBREAK;
    return format;
}

void CTransparentStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    dc.DrawText(GetWindowText(), &client, DrawTextFormat(GetStyle()));
}
