/*
 * Draws the label itself in OnPaint, transparently over whatever the parent painted, using a font
 * that is remade only when the height changes. The setters store the new value and invalidate the
 * parent's area under the label, so the parent repaints its background there before the label
 * draws again. CtlColor hands back a null brush, so no background is filled unless
 * SetBackgroundColor turned the fill on.
 */
#include "controls/FontStatic.h"

#include "platform/ui/DC.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/PaintDC.h"

#include <QTimer>

namespace {

constexpr UINT kFlagCentre = 0x20;
constexpr UINT kFlagRight = 0x80;
constexpr UINT kFlagLeft = 0x40;
constexpr BYTE kDefaultCharset = 1;
constexpr BYTE kSwiss = 0x20;

} // namespace

void CFontStatic::SetTextStyle(const std::string&, int height, COLORREF color, UINT flags)
{
    m_nFontHeight = height;
    // The alignment is kept too, and nothing is invalidated, so a new height shows only at the
    // next paint.
    if (color == m_crText)
        return;
    m_crText = color;
    // Centre wins over right and right over left: flags 0xC0 give right, and flags 0 give centre.
    m_align = (flags & kFlagCentre) ? Align::Centre
              : (flags & kFlagRight) ? Align::Right
              : (flags & kFlagLeft)  ? Align::Left
                                     : Align::Centre;
    InvalidateArea();
}

void CFontStatic::SetBackgroundColor(COLORREF color)
{
    m_crBack = color;
    m_bFill = TRUE;
    RedrawNow();
}

void CFontStatic::SetTextColor(COLORREF color)
{
    m_crText = color;
    // The label repaints at once, and then the parent repaints its area under it later.
    RedrawNow();
    InvalidateArea();
}

void CFontStatic::SetText(const std::string& text)
{
    SetWindowText(text);
    InvalidateArea();
}

void CFontStatic::SetFontHeight(int height)
{
    m_nFontHeight = height;
    InvalidateArea();
}

BOOL CFontStatic::InvalidateArea()
{
    InvalidateParentArea();
    return TRUE;
}

void CFontStatic::RedrawNow()
{
    // The whole window is invalidated, erased and painted before the call returns.
    RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CFontStatic::PreSubclassWindow()
{
    // SS_NOTIFY makes the static notify its parent of clicks. It is set both when an existing
    // window is subclassed and when the label is created.
    ModifyStyle(0, SS_NOTIFY);
}

int CFontStatic::OnCreate()
{
    ModifyStyle(0, SS_NOTIFY);
    return CStatic::OnCreate();
}

HBRUSH CFontStatic::CtlColor(CDC* pDC, UINT)
{
    // With a transparent background and a null brush, the parent's background shows through.
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<CBrush*>(GetStockObject(NULL_BRUSH));
}

UINT CFontStatic::DrawFormat() const
{
    const UINT align = m_align == Align::Left ? DT_LEFT : m_align == Align::Right ? DT_RIGHT : DT_CENTER;
    // DT_NOCLIP lets text that is too long draw past the client rectangle.
    return align | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
}

// The label's font, made again when the height changed. Without one the
// window font draws and the user is told once, after the paint.
CFont* CFontStatic::LabelFont()
{
    // m_nFontMadeHeight starts at 0, so the first paint makes the font for the default height of
    // 14.
    if (m_nFontMadeHeight != m_nFontHeight) {
        m_font.DeleteObject();
        if (m_font.CreateFont(m_nFontHeight, 0, 0, 0, 400, 0, 0, 0, kDefaultCharset, 0, 0, 0, kSwiss, "Arial"))
            m_nFontMadeHeight = m_nFontHeight;
    }
    // After a failed creation the stored height stays old, so each paint tries again.
    if (m_nFontMadeHeight == m_nFontHeight)
        return &m_font;
    if (!m_bFontErrorShown) {
        m_bFontErrorShown = true;
        // The message box opens from the event loop after the paint returns, not inside it.
        // m_bFontErrorShown limits it to once per label.
        QTimer::singleShot(0, [] { AfxMessageBox("Font could not be created!", MB_OK); });
    }
    return nullptr;
}

void CFontStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    // The fill is on only after SetBackgroundColor was called.
    if (m_bFill)
        dc.FillSolidRect(client, m_crBack);
    if (CFont* font = LabelFont())
        dc.SelectObject(font);
    dc.DrawText(GetWindowText(), &client, DrawFormat());
}
