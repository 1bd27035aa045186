/*
 * Draws a tab control in one of three modes and leaves the colours, borders and tab faces to
 * derived classes. Erasing fills the bands around the tabs in the background colour. In mode 2,
 * painting builds one DRAWITEMSTRUCT and passes it first to DrawMainBorder, then for each tab to
 * DrawItem and DrawItemBorder. A mouse move over a tab sets a flag that the next cursor request
 * uses and clears.
 */
#include "controls/BaseTabCtrl.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"

#include <algorithm>

CBaseTabCtrl::CBaseTabCtrl(int nType)
{
    // Before the window exists this only stores the mode; PreSubclassWindow applies the owner-draw
    // style later.
    SetDrawMode(nType);
    // If the cursor fails to load, the optional stays empty and the arrow is always used.
    if (QCursor hand; LoadAppCursor(kHandCursor, &hand))
        m_hHandCursor = hand;
}

void CBaseTabCtrl::SetBkgndColor(COLORREF color)
{
    m_crBack = color;
    if (IsWindow())
        Invalidate(TRUE);
}

BOOL CBaseTabCtrl::SetDrawMode(int nMode)
{
    // An out-of-range mode keeps the previous one.
    if (nMode < 0 || nMode > 2)
        return FALSE;
    m_nDrawType = nMode;
    if (IsWindow()) {
        if (nMode == 0)
            ModifyStyle(TCS_OWNERDRAWFIXED, 0);
        else
            ModifyStyle(0, TCS_OWNERDRAWFIXED);
        Invalidate(TRUE);
    }
    return TRUE;
}

COLORREF CBaseTabCtrl::GetTabColor(BOOL)
{
    // Red whether selected or not, unless a derived class overrides it.
    return RGB(255, 0, 0);
}

COLORREF CBaseTabCtrl::GetTabTextColor(BOOL)
{
    return GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CBaseTabCtrl::BackgroundColor() const
{
    // kButtonFace is a marker, so the button face colour follows the system setting.
    return m_crBack == kButtonFace ? GetSysColor(COLOR_BTNFACE) : m_crBack;
}

void CBaseTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    if (m_nDrawType != 0)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

// The default erase, then the background colour over the bands around the
// tabs; with no tabs a 2-pixel band along the top.
BOOL CBaseTabCtrl::OnEraseBkgnd(CDC* pDC)
{
    CTabCtrl::OnEraseBkgnd(pDC);
    CRect tabs;
    // Builds the union of all tab rectangles; with no tabs it stays empty and tabHeight is 0.
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect item;
        GetItemRect(i, &item);
        tabs = i == 0 ? item
                      : CRect(std::min(tabs.left, item.left), std::min(tabs.top, item.top),
                              std::max(tabs.right, item.right), std::max(tabs.bottom, item.bottom));
    }
    const int tabHeight = tabs.Height();
    // Grows the union by 2 sideways and 3 up and down; above.bottom = tabs.top + 3 then lands back
    // on the first row's top, e.g. a top of 2 becomes -1, then 2.
    tabs.InflateRect(2, 3);
    CRect client;
    GetClientRect(&client);
    pDC->SetBkColor(BackgroundColor());
    CRect above = client, left = client, right = client;
    above.bottom = tabs.top + 3;
    left.right = 2;
    left.bottom = client.top + tabHeight + 2;
    // The inflated width is the union's width plus 4, so the right band starts 2 pixels past the
    // last tab.
    right.left = client.left + tabs.Width() - 2;
    right.bottom = client.top + tabHeight + 2;
    for (const CRect& band : {above, left, right})
        pDC->ExtTextOut(band.left, band.top, ETO_OPAQUE | ETO_CLIPPED, &band, "");
    // TRUE tells the caller that the background is done.
    return TRUE;
}

void CBaseTabCtrl::OnPaint()
{
    if (m_nDrawType == 2)
        PaintAll();
    else
        CTabCtrl::OnPaint();
}

// The main border around the display area, then the tabs other than the
// selected one from the last to the first, and the selected one last.
void CBaseTabCtrl::PaintAll()
{
    CPaintDC dc(this);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_TAB;
    item.CtlID = GetDlgCtrlID();
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = this;
    item.pDC = &dc;
    CRect display;
    GetClientRect(&display);
    AdjustRect(FALSE, &display);
    GetClientRect(&item.rcItem);
    // The border rectangle is the client area from 2 pixels above the display area down.
    item.rcItem.top = display.top - 2;
    DrawMainBorder(&item);
    const int selected = GetCurSel();
    // Drawing the selected tab after all the others lets it overlap its neighbours.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (i != selected)
            PaintTab(item, i);
    // GetCurSel gives -1 when no tab is selected, so nothing is drawn last.
    if (selected >= 0 && selected < GetItemCount())
        PaintTab(item, selected);
}

void CBaseTabCtrl::PaintTab(DRAWITEMSTRUCT& item, int nTab)
{
    item.itemID = static_cast<UINT>(nTab);
    // itemState is only ODS_SELECTED or 0; focus and disabled states are never passed.
    item.itemState = nTab == GetCurSel() ? ODS_SELECTED : 0;
    GetItemRect(nTab, &item.rcItem);
    DrawItem(&item);
    DrawItemBorder(&item);
}

BOOL CBaseTabCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    // The hand shows only if the last mouse move asked for it and the cursor loaded.
    if (m_bHandRequest && m_hHandCursor)
        SetCursor(&*m_hHandCursor);
    else
        SetCursor(LoadStandardCursor(IDC_ARROW));
    // Clearing the flag makes each request last for one cursor update; the next move must set it
    // again.
    m_bHandRequest = FALSE;
    return TRUE;
}

// Over a tab other than tab 3 and the selected one the next cursor is the hand.
void CBaseTabCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Every tab missed on the way clears the flag. A hit returns at once, so the base handler runs
    // only when the pointer is over no tab.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CRect tab;
        GetItemRect(i, &tab);
        if (tab.PtInRect(point)) {
            m_bHandRequest = i != 3 && i != GetCurSel();
            return;
        }
        m_bHandRequest = FALSE;
    }
    CTabCtrl::OnMouseMove(nFlags, point);
}
