/*
 * Implements the list box's items, selection, scrolling, input and painting on top of CWnd.
 * Changes to the items, the item height or the size clamp m_nTopIndex to MaxTopIndex, then refresh
 * the scroll bar and invalidate. Scrolling always goes through ScrollTo, which clamps and keeps
 * the scroll bar position in step. A press captures the pointer and tracks until the button comes
 * up or focus is lost. Painting fills the background with the parent's brush, then paints each
 * visible item itself or through DrawItem.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SysColors.h"

#include <algorithm>

namespace {

constexpr int kWheelLines = 3; // items per wheel notch
// The wheel delta of one notch; smaller deltas are gathered until they make a notch.
constexpr int kWheelNotch = 120;
constexpr UINT kMaxItemHeight = 255;

} // namespace

int CListBox::FontHeight() const
{
    // A memory DC holding the list's font, used only to read that font's height.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    return metrics.tmHeight;
}

int CListBox::OnCreate()
{
    m_bVScroll = GetStyle() & WS_VSCROLL;
    MEASUREITEMSTRUCT measure;
    measure.CtlID = GetDlgCtrlID();
    // Owner-drawn lists start from the font height and may change it in MeasureItem; others keep
    // it.
    measure.itemHeight = static_cast<UINT>(FontHeight());
    if (GetStyle() & LBS_OWNERDRAWFIXED)
        MeasureItem(&measure);
    // Keeps the height in the range SetItemHeight accepts, and never 0, which the divisions by
    // m_nItemHeight rely on.
    m_nItemHeight = static_cast<int>(std::clamp(measure.itemHeight, 1u, kMaxItemHeight));
    return 0;
}

// ---------------------------------------------------------------- items

int CListBox::AddString(const std::string& text)
{
    return InsertString(-1, text);
}

int CListBox::InsertString(int nIndex, const std::string& text)
{
    // An index equal to the count is allowed and appends.
    if (nIndex > GetCount())
        return LB_ERR;
    const int at = nIndex < 0 ? GetCount() : nIndex;
    m_items.insert(m_items.begin() + at, Item{text});
    // An insert at the selected index pushes the selected item down, so the selection index
    // follows it.
    if (m_nCurSel >= at)
        ++m_nCurSel;
    UpdateScrollBar();
    Invalidate();
    return at;
}

int CListBox::DeleteString(UINT nIndex)
{
    const int index = static_cast<int>(nIndex);
    if (!IsValid(index))
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    if (m_nCurSel == index)
        m_nCurSel = LB_ERR;
    else if (m_nCurSel > index)
        --m_nCurSel;
    // Fewer items can lower the largest top index; clamping keeps empty rows from being scrolled
    // into view.
    m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
    return GetCount();
}

void CListBox::ResetContent()
{
    m_items.clear();
    m_nCurSel = LB_ERR;
    m_nTopIndex = 0;
    UpdateScrollBar();
    Invalidate();
}

int CListBox::GetText(int nIndex, std::string& rString) const
{
    rString = IsValid(nIndex) ? m_items[static_cast<std::size_t>(nIndex)].text : std::string();
    return IsValid(nIndex) ? static_cast<int>(rString.size()) : LB_ERR;
}

int CListBox::GetTextLen(int nIndex) const
{
    return IsValid(nIndex) ? static_cast<int>(m_items[static_cast<std::size_t>(nIndex)].text.size()) : LB_ERR;
}

CListBox::DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return IsValid(nIndex) ? m_items[static_cast<std::size_t>(nIndex)].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    if (!IsValid(nIndex))
        return LB_ERR;
    m_items[static_cast<std::size_t>(nIndex)].data = dwItemData;
    return LB_OKAY;
}

// ---------------------------------------------------------------- selection and geometry

int CListBox::SetCurSel(int nSelect)
{
    // Any invalid index, -1 included, clears the selection.
    const int select = IsValid(nSelect) ? nSelect : LB_ERR;
    if (select != m_nCurSel) {
        m_nCurSel = select;
        Invalidate();
    }
    // Runs even when the selection is unchanged, so selecting the same item again scrolls it back
    // into view.
    if (select != LB_ERR)
        EnsureVisible(select);
    return select;
}

// The index is ignored: one height serves every item.
int CListBox::SetItemHeight(int, UINT cyItemHeight)
{
    if (cyItemHeight == 0 || cyItemHeight > kMaxItemHeight)
        return LB_ERR;
    m_nItemHeight = static_cast<int>(cyItemHeight);
    m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
    return LB_OKAY;
}

int CListBox::GetItemRect(int nIndex, CRect* lpRect) const
{
    if (!IsValid(nIndex))
        return LB_ERR;
    CRect client;
    GetClientRect(&client);
    // Items above the top index get a negative top. With top index 5 and height 16, item 7 starts
    // at y = 32.
    const int top = (nIndex - m_nTopIndex) * m_nItemHeight;
    *lpRect = CRect(0, top, client.right, top + m_nItemHeight);
    return LB_OKAY;
}

int CListBox::SetTopIndex(int nIndex)
{
    // On an empty list any index is accepted; ScrollTo clamps it to 0.
    if (!IsValid(nIndex) && GetCount() > 0)
        return LB_ERR;
    ScrollTo(nIndex);
    return LB_OKAY;
}

void CListBox::ScrollTo(int nTopIndex)
{
    const int top = std::clamp(nTopIndex, 0, MaxTopIndex());
    if (top == m_nTopIndex)
        return;
    m_nTopIndex = top;
    SetScrollPos(SB_VERT, top);
    Invalidate();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    CRect client;
    GetClientRect(&client);
    // A negative y gives row -1; plain division would truncate -5 / 16 to 0 and report the top
    // item.
    const int row = pt.y < 0 ? -1 : pt.y / m_nItemHeight;
    const int index = m_nTopIndex + row;
    bOutside = !client.PtInRect(pt) || !IsValid(index);
    return static_cast<UINT>(std::clamp(index, 0, std::max(GetCount() - 1, 0)));
}

int CListBox::PageSize() const
{
    CRect client;
    GetClientRect(&client);
    // Whole rows only: a 100-pixel client with 16-pixel items gives 6.
    return std::max(client.Height() / m_nItemHeight, 1);
}

int CListBox::MaxTopIndex() const
{
    // Ten items with a page of 6 give 4, which puts the last item at the bottom of the page.
    return std::max(GetCount() - PageSize(), 0);
}

void CListBox::EnsureVisible(int nIndex)
{
    // Scrolls the least that shows the item: with top 0 and a page of 6, index 8 becomes the last
    // whole row, top 3.
    if (nIndex < m_nTopIndex)
        ScrollTo(nIndex);
    else if (nIndex >= m_nTopIndex + PageSize())
        ScrollTo(nIndex - PageSize() + 1);
}

void CListBox::UpdateScrollBar()
{
    if (!IsWindow() || !m_bVScroll)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Range and page are counted in items, so the thumb covers the page's share of the list; nMax
    // stays 0 on an empty list.
    info.nMax = std::max(GetCount() - 1, 0);
    info.nPage = static_cast<UINT>(PageSize());
    info.nPos = m_nTopIndex;
    SetScrollInfo(SB_VERT, &info);
}

void CListBox::OnSetFont(CFont* pFont, BOOL bRedraw)
{
    CWnd::OnSetFont(pFont, bRedraw);
    if (!(GetStyle() & LBS_OWNERDRAWFIXED))
        SetItemHeight(0, static_cast<UINT>(FontHeight()));
}

void CListBox::OnSize(UINT, int, int)
{
    m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
    UpdateScrollBar();
}

void CListBox::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    SCROLLINFO info;
    // The track position is fetched for every code, but only the thumb cases use it.
    GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    switch (nSBCode) {
    case SB_LINEUP:
        ScrollTo(m_nTopIndex - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_nTopIndex + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(m_nTopIndex - PageSize());
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_nTopIndex + PageSize());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(info.nTrackPos);
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        ScrollTo(MaxTopIndex());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- input

void CListBox::NotifySelChange()
{
    if ((GetStyle() & LBS_NOTIFY) && GetCount() > 0)
        NotifyParent(LBN_SELCHANGE);
}

void CListBox::SelectFromPoint(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Above or below the items the selection steps on, scrolling them.
    int index = m_nTopIndex + point.y / m_nItemHeight;
    // A point above steps to the item before the top one, a point below to the one after the last
    // whole row; SetCurSel then scrolls it into view, so a drag past an edge scrolls one item per
    // mouse move.
    if (point.y < 0)
        index = m_nTopIndex - 1;
    else if (point.y >= client.bottom)
        index = m_nTopIndex + PageSize();
    // Both callers reach this only when the list has items, so the clamp's range is never empty.
    SetCurSel(std::clamp(index, 0, GetCount() - 1));
}

void CListBox::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    BOOL outside = FALSE;
    ItemFromPoint(point, outside);
    // A press on no item, including the empty space below the last one, neither selects nor
    // captures.
    if (outside)
        return;
    SetCapture();
    m_bTracking = true;
    SelectFromPoint(point);
}

void CListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click acts as another press; its button-up still sends the notification.
    OnLButtonDown(nFlags, point);
}

void CListBox::OnMouseMove(UINT, CPoint point)
{
    if (m_bTracking && GetCount() > 0)
        SelectFromPoint(point);
}

void CListBox::OnLButtonUp(UINT, CPoint)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    if (GetCapture() == this)
        ReleaseCapture();
    // Sent on every release that ends a tracked press, whether or not the selection changed.
    NotifySelChange();
}

BOOL CListBox::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // When all items fit, the list makes no use of the wheel and leaves it to the base handling.
    if (MaxTopIndex() == 0)
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    m_nWheelDelta += zDelta;
    // Division truncates toward zero, so the remainder keeps its sign and partial deltas carry
    // over in either direction: two deltas of 60 make one notch and scroll up three items.
    const int notches = m_nWheelDelta / kWheelNotch;
    m_nWheelDelta -= notches * kWheelNotch;
    if (notches)
        ScrollTo(m_nTopIndex - notches * kWheelLines);
    return TRUE;
}

void CListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (GetCount() == 0) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // One item less than a page, so the item at the edge stays in view: a page of 6 moves the
    // selection by 5.
    const int page = std::max(PageSize() - 1, 1);
    const int from = m_nCurSel;
    int to = 0;
    switch (nChar) {
    case VK_UP:
        to = from - 1;
        break;
    case VK_DOWN:
        to = from + 1;
        break;
    case VK_PRIOR:
        to = from - page;
        break;
    case VK_NEXT:
        to = from + page;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = GetCount() - 1;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Without a selection the first key selects the first item.
    SetCurSel(from == LB_ERR ? 0 : std::clamp(to, 0, GetCount() - 1));
    NotifySelChange();
}

void CListBox::OnSetFocus(CWnd*)
{
    Invalidate();
}

void CListBox::OnKillFocus(CWnd*)
{
    // Losing focus mid-drag ends the tracking, so that drag sends no notification.
    if (m_bTracking && GetCapture() == this)
        ReleaseCapture();
    m_bTracking = false;
    Invalidate();
}

// ---------------------------------------------------------------- painting

void CListBox::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    // The colour request: its brush fills the list, its colours draw the
    // unselected items.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    // The defaults are set before the request, so the parent's handler can change them on this DC.
    HBRUSH brush = SendCtlColor(&dc, CTLCOLOR_LISTBOX);
    dc.FillRect(client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    // Rounds up so a partly shown last row is painted too: 100 pixels with 16-pixel items paint 7
    // rows.
    const int shown = (client.Height() + m_nItemHeight - 1) / m_nItemHeight;
    const int last = std::min(GetCount(), m_nTopIndex + shown);
    for (int i = m_nTopIndex; i < last; ++i)
        PaintItem(dc, i);
}

void CListBox::PaintItem(CDC& dc, int nIndex)
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = GetDlgCtrlID();
    item.itemID = static_cast<UINT>(nIndex);
    const bool focus = nIndex == m_nCurSel && GetFocus() == this;
    item.itemState = (nIndex == m_nCurSel ? UINT(ODS_SELECTED) : 0u) | (focus ? UINT(ODS_FOCUS) : 0u) |
                     (IsWindowEnabled() ? 0u : UINT(ODS_DISABLED));
    item.hwndItem = this;
    item.pDC = &dc;
    GetItemRect(nIndex, &item.rcItem);
    item.itemData = m_items[static_cast<std::size_t>(nIndex)].data;
    // Each item draws inside its own rectangle.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(item.rcItem);
    if (GetStyle() & LBS_OWNERDRAWFIXED) {
        DrawItem(&item);
    } else {
        if (item.itemState & ODS_SELECTED) {
            dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        if (!IsWindowEnabled())
            dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        // ETO_OPAQUE fills the whole row with the background colour, the highlight for the
        // selected item, under text drawn two pixels in.
        dc.ExtTextOut(item.rcItem.left + 2, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem,
                      m_items[static_cast<std::size_t>(nIndex)].text);
        if (focus)
            dc.DrawFocusRect(item.rcItem);
    }
    // Undoes this item's clip and colour changes before the next item is painted.
    dc.RestoreDC(saved);
}
