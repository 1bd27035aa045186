/*
 * Implements a tab control: a vector of items with text and a parameter, and a selected index, or
 * -1 for none. Tab rectangles are not stored but measured again from the font on every call, and
 * hit testing, painting and AdjustRect all use them. A click or an arrow key changes the selection
 * through ChangeSelection, which the parent may veto; SetCurSel changes it without notifying.
 */
#include "platform/ui/TabCtrl.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"


namespace {

constexpr int kPadX = 6;   // text to tab edge
constexpr int kPadY = 3;
constexpr int kMargin = 2; // client edge to the first tab, and tab row to the top
// AdjustRect adds or removes this on every side of the display area.
constexpr int kFrame = 4;  // display area inside the frame: border 2, padding 2

} // namespace

int CTabCtrl::InsertItem(int nItem, const std::string& text)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    return InsertItem(nItem, &item);
}

int CTabCtrl::InsertItem(int nItem, const TCITEM* pTabCtrlItem)
{
    // nItem equal to the count appends.
    if (nItem < 0 || nItem > GetItemCount() || !pTabCtrlItem)
        return -1;
    Item item;
    item.text = pTabCtrlItem->mask & TCIF_TEXT ? pTabCtrlItem->pszText : std::string();
    item.param = pTabCtrlItem->mask & TCIF_PARAM ? pTabCtrlItem->lParam : 0;
    m_items.insert(m_items.begin() + nItem, item);
    // Keeps the same tab selected, so selection 2 with an insert at 1 becomes 3; an insert while
    // none is selected selects tab 0.
    if (m_nCurSel >= nItem)
        ++m_nCurSel;
    else if (m_nCurSel < 0)
        m_nCurSel = 0;
    Invalidate();
    return nItem;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    if (!IsValid(nItem))
        return FALSE;
    m_items.erase(m_items.begin() + nItem);
    // Deleting the selected tab leaves none selected; later tabs shift down one.
    if (m_nCurSel == nItem)
        m_nCurSel = -1;
    else if (m_nCurSel > nItem)
        --m_nCurSel;
    Invalidate();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    m_items.clear();
    m_nCurSel = -1;
    Invalidate();
    return TRUE;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    if (!IsValid(nItem) || !pTabCtrlItem)
        return FALSE;
    const Item& item = m_items[static_cast<std::size_t>(nItem)];
    if (pTabCtrlItem->mask & TCIF_TEXT)
        pTabCtrlItem->pszText = item.text;
    if (pTabCtrlItem->mask & TCIF_PARAM)
        pTabCtrlItem->lParam = item.param;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, const TCITEM* pTabCtrlItem)
{
    if (!IsValid(nItem) || !pTabCtrlItem)
        return FALSE;
    Item& item = m_items[static_cast<std::size_t>(nItem)];
    if (pTabCtrlItem->mask & TCIF_TEXT)
        item.text = pTabCtrlItem->pszText;
    if (pTabCtrlItem->mask & TCIF_PARAM)
        item.param = pTabCtrlItem->lParam;
    Invalidate();
    return TRUE;
}

int CTabCtrl::SetCurSel(int nItem)
{
    // An invalid index returns -1 and changes nothing.
    if (!IsValid(nItem))
        return -1;
    const int previous = m_nCurSel;
    m_nCurSel = nItem;
    Invalidate();
    return previous;
}

// ---------------------------------------------------------------- geometry

std::vector<CRect> CTabCtrl::ItemRects() const
{
    // Measured with the window's font, as the tabs' texts are drawn.
    CDC dc;
    // A memory DC lets tabs be measured without painting.
    dc.CreateCompatibleDC(nullptr);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    std::vector<CRect> rects;
    int left = kMargin;
    for (const Item& item : m_items) {
        const CSize text = dc.GetTextExtent(item.text);
        // Tabs sit side by side from kMargin with no gap: text 40 by 15 gives a tab 52 wide, from
        // y 2 to 23.
        rects.emplace_back(left, kMargin, left + text.cx + 2 * kPadX, kMargin + text.cy + 2 * kPadY);
        left = rects.back().right;
    }
    return rects;
}

int CTabCtrl::TabsHeight() const
{
    const std::vector<CRect> rects = ItemRects();
    // The first tab's bottom; no tabs give 0, so the frame starts at the top.
    return rects.empty() ? 0 : rects.front().bottom;
}

BOOL CTabCtrl::GetItemRect(int nItem, CRect* lpRect) const
{
    if (!IsValid(nItem) || !lpRect)
        return FALSE;
    *lpRect = ItemRects()[static_cast<std::size_t>(nItem)];
    return TRUE;
}

int CTabCtrl::HitTest(CPoint point) const
{
    const std::vector<CRect> rects = ItemRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // The first tab containing the point; the selected tab's painted enlargement is not
        // counted.
        if (rects[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CTabCtrl::AdjustRect(BOOL bLarger, CRect* lpRect) const
{
    // Client (0,0,200,150) with tabs 23 high: bLarger false gives (4,27,196,146), and bLarger true
    // on that gives the client back.
    if (bLarger) {
        lpRect->InflateRect(kFrame, kFrame);
        lpRect->top -= TabsHeight();
    } else {
        lpRect->top += TabsHeight();
        lpRect->DeflateRect(kFrame, kFrame);
    }
}

// ---------------------------------------------------------------- input

void CTabCtrl::ChangeSelection(int nItem)
{
    if (!IsValid(nItem) || nItem == m_nCurSel)
        return;
    // A non-zero reply vetoes the change; TCN_SELCHANGE follows only a change made.
    if (SendNotifyToParent(TCN_SELCHANGING))
        return; // vetoed
    m_nCurSel = nItem;
    Invalidate();
    SendNotifyToParent(TCN_SELCHANGE);
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    const int item = HitTest(point);
    if (item < 0)
        return;
    // Focus is taken only when a tab is hit.
    SetFocus();
    ChangeSelection(item);
}

void CTabCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CTabCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_LEFT || nChar == VK_RIGHT)
        ChangeSelection(m_nCurSel + (nChar == VK_LEFT ? -1 : 1));
    else
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTabCtrl::OnSetFocus(CWnd*)
{
    // Redraws so the selected tab's focus rectangle appears or goes.
    Invalidate();
}

void CTabCtrl::OnKillFocus(CWnd*)
{
    Invalidate();
}

// ---------------------------------------------------------------- painting

BOOL CTabCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    CRect frame = client;
    frame.top += TabsHeight();
    dc.DrawEdge(&frame, EDGE_RAISED, BF_RECT);
    // The selected tab is painted last so its enlarged rectangle covers its neighbours' edges and
    // the frame's top edge.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i != m_nCurSel)
            PaintTab(dc, i);
    }
    if (IsValid(m_nCurSel))
        PaintTab(dc, m_nCurSel);
}

void CTabCtrl::PaintTab(CDC& dc, int nItem)
{
    const bool selected = nItem == m_nCurSel;
    CRect rect;
    GetItemRect(nItem, &rect);
    if (selected) {
        // The tab (2,2,54,23) becomes (0,0,56,24) when selected.
        rect.InflateRect(kMargin, kMargin);
        rect.bottom -= 1; // down to the frame's top edge, which it covers
    }
    // Rounded top corners: light left and top, dark right.
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // A selected tab's face runs one row lower, over the frame's edge, so it joins the display
    // area.
    dc.FillSolidRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom + (selected ? 1 : 0)),
                     GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(CRect(rect.left, rect.top + 2, rect.left + 1, rect.bottom), light);
    dc.FillSolidRect(CRect(rect.left + 1, rect.top + 1, rect.left + 2, rect.top + 2), light);
    dc.FillSolidRect(CRect(rect.left + 2, rect.top, rect.right - 2, rect.top + 1), light);
    dc.FillSolidRect(CRect(rect.right - 2, rect.top + 1, rect.right - 1, rect.bottom), GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(CRect(rect.right - 1, rect.top + 2, rect.right, rect.bottom), GetSysColor(COLOR_3DDKSHADOW));

    DRAWITEMSTRUCT item;
    item.CtlType = ODT_TAB;
    item.CtlID = GetDlgCtrlID();
    item.itemID = static_cast<UINT>(nItem);
    item.itemState = selected ? UINT(ODS_SELECTED) : 0u;
    item.hwndItem = this;
    item.pDC = &dc;
    item.rcItem = rect;
    item.itemData = static_cast<std::uintptr_t>(m_items[static_cast<std::size_t>(nItem)].param);
    if (GetStyle() & TCS_OWNERDRAWFIXED) {
        // Whatever DrawItem selects into the DC is undone before the next tab is painted.
        const int saved = dc.SaveDC();
        DrawItem(&item);
        dc.RestoreDC(saved);
        return;
    }
    CRect text = rect;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(m_items[static_cast<std::size_t>(nItem)].text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The focus rectangle, 3 pixels inside, is drawn only on the selected tab while the control
    // has focus.
    if (selected && GetFocus() == this) {
        text.DeflateRect(3, 3);
        dc.DrawFocusRect(text);
    }
}
