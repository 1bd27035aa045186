/*
 * Paints tab frames in colours chosen from look flags held in one static, so every frame shares
 * them. EnableCustomDraw sets the flags, and PreSubclassWindow turns on owner drawing only when
 * flags are set at that moment, so EnableCustomDraw must come first. DrawItem records the tab
 * index it draws, and GetTabColor reads that index to give tab 3 the view's background.
 * DrawMainBorder uses whatever index was last recorded, 3 before any tab is drawn.
 */
#include "controls/EnTabCtrl.h"

#include "platform/ui/DC.h"
#include "platform/ui/SysColors.h"

#include <algorithm>

namespace {

constexpr COLORREF kViewBackground = RGB(227, 228, 238);
constexpr COLORREF kBackTab = RGB(127, 168, 222);
constexpr int kViewTab = 3; // the tab index that takes the view's background

COLORREF Scale(COLORREF color, double factor)
{
    // For example, 200 × 1.4 gives 280, capped at 255, and 200 × 0.9 gives 180; a black channel
    // stays 0 whatever the factor.
    const auto channel = [factor](int c) { return std::min(static_cast<int>(c * factor), 255); };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

} // namespace

int CEnTabCtrl::s_dwCustomLook = 0;

void CEnTabCtrl::EnableCustomDraw(BOOL bEnable, int dwFlags)
{
    // Zero flags mean no custom look for any frame.
    s_dwCustomLook = bEnable ? dwFlags : 0;
}

COLORREF CEnTabCtrl::Darken(COLORREF color, double factor)
{
    return Scale(color, std::clamp(factor, 0.0, 1.0));
}

COLORREF CEnTabCtrl::Lighten(COLORREF color, double factor)
{
    return Scale(color, std::max(factor, 1.0));
}

void CEnTabCtrl::PreSubclassWindow()
{
    CBaseTabCtrl::PreSubclassWindow();
    // The style is only added here; clearing the flags later does not remove it.
    if (s_dwCustomLook)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

COLORREF CEnTabCtrl::GetTabColor(BOOL bSelected)
{
    const int look = s_dwCustomLook;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Without ETC_SELECTION the selected tab is the button face. With ETC_COLOR it is black, since
    // Lighten leaves 0 at 0. Otherwise the face is lightened 1.4 times, each channel capped at
    // 255.
    if (bSelected)
        return !(look & ETC_SELECTION) ? face : (look & ETC_COLOR) ? Lighten(RGB(0, 0, 0), 1.9) : Lighten(face, 1.4);
    if ((look & ETC_FLAT) || !(look & ETC_CUSTOM)) {
        if (!(look & ETC_COLOR))
            return Darken(face, 0.9);
        // The back tab darkened 0.9 times is RGB(114, 151, 199): 127 × 0.9 = 114.3, 168 × 0.9 =
        // 151.2 and 222 × 0.9 = 199.8, each truncated.
        return m_nDrawingItem == kViewTab ? kViewBackground : Darken(kBackTab, 0.9);
    }
    // Custom and not flat: the base class's background colour.
    return BackgroundColor();
}

// White on the black of a highlighted coloured selection, else window text.
COLORREF CEnTabCtrl::GetTabTextColor(BOOL bSelected)
{
    // Both bits must be set; either one alone gives the window text colour.
    const int dark = ETC_SELECTION | ETC_COLOR;
    return bSelected && (s_dwCustomLook & dark) == dark ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT);
}

void CEnTabCtrl::DrawMainBorder(DRAWITEMSTRUCT* pDrawItemStruct)
{
    // The unselected colour, which depends on the tab index recorded by the last DrawItem.
    const COLORREF c = GetTabColor(FALSE);
    pDrawItemStruct->pDC->Draw3dRect(pDrawItemStruct->rcItem, Lighten(c, 1.5), Darken(c, 0.75));
}

// The tab in its colour (a gradient down to it with ETC_GRADIENT), its text
// centred.
void CEnTabCtrl::DrawItem(DRAWITEMSTRUCT* pDrawItemStruct)
{
    // Recorded before GetTabColor, which reads it.
    m_nDrawingItem = static_cast<int>(pDrawItemStruct->itemID);
    const BOOL selected = (pDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CDC& dc = *pDrawItemStruct->pDC;
    CRect rect = pDrawItemStruct->rcItem;
    const COLORREF c = GetTabColor(selected);
    // A vertical gradient from 1.2 times lighter at the top down to the tab colour at the bottom.
    if (s_dwCustomLook & ETC_GRADIENT)
        dc.GradientFill(rect, Lighten(c, 1.2), c, GRADIENT_FILL_RECT_V);
    else
        dc.FillSolidRect(rect, c);
    TCITEM item;
    item.mask = TCIF_TEXT;
    GetItem(m_nDrawingItem, &item);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetTabTextColor(selected));
    dc.DrawText(item.pszText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Raised edges; a flat unselected tab only a line at its right.
void CEnTabCtrl::DrawItemBorder(DRAWITEMSTRUCT* pDrawItemStruct)
{
    const BOOL selected = (pDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const COLORREF c = GetTabColor(selected);
    const CRect& rect = pDrawItemStruct->rcItem;
    // A flat unselected tab gets a one-pixel line at its right edge, 2 pixels short of the top and
    // the bottom.
    if (!selected && (s_dwCustomLook & ETC_FLAT))
        pDrawItemStruct->pDC->FillSolidRect(rect.right - 1, rect.top + 2, 1, rect.Height() - 4, Darken(c, 0.75));
    else
        pDrawItemStruct->pDC->Draw3dRect(rect, Lighten(c, 1.5), Darken(c, 0.75));
}
