/*
 * Draws the pop-up's list and keeps one colour record per item. OnCreate makes the pen and brushes
 * that DrawItem and CtlColor use. AddString and ResetContent keep the records in step with the
 * items, so a record's index is its item's index. Losing the focus hides the parent pop-up.
 */
#include "controls/DropListBox.h"

#include "platform/ui/DC.h"
#include "platform/ui/Font.h"

namespace {

constexpr int kTextLeft = 4;       // from the list's left edge, whatever the item
constexpr int kTextRightInset = 5;

} // namespace

int CDropListBox::OnCreate()
{
    if (CListBox::OnCreate() == -1)
        return -1;
    m_borderPen.CreatePen(PS_SOLID, 1, kBackground);
    m_bkBrush.CreateSolidBrush(kBackground);
    m_highlightBrush.CreateSolidBrush(kHighlight);
    SetItemHeight(0, kInitialItemHeight);
    return 0;
}

void CDropListBox::SetListFont(CFont* pFont)
{
    // Any later call is ignored, even one with a different font; a null font is never stored.
    if (m_pListFont || !pFont)
        return;
    m_pListFont = pFont;
    SetFont(pFont, TRUE);
    LOGFONT logFont;
    // Only a positive height is used; a zero or negative lfHeight leaves the item height at its
    // current value, 16 after OnCreate.
    if (pFont->GetLogFont(&logFont) && logFont.lfHeight > 0)
        SetItemHeight(0, static_cast<UINT>(logFont.lfHeight));
}

int CDropListBox::AddString(const std::string& text)
{
    // With exactly one item present, so just before the second is appended, the selection returns
    // to the remembered one.
    if (GetCount() == 1)
        SetCurSel(m_nSavedSel);
    m_records.push_back(ItemRecord{});
    return CListBox::AddString(text);
}

void CDropListBox::ResetContent()
{
    // The records are cleared with the items so the indexes stay aligned, and the remembered
    // selection goes back to the first item.
    m_records.clear();
    m_nSavedSel = 0;
    CListBox::ResetContent();
}

HBRUSH CDropListBox::CtlColor(CDC*, UINT)
{
    return &m_bkBrush;
}

void CDropListBox::OnKillFocus(CWnd* pNewWnd)
{
    CListBox::OnKillFocus(pNewWnd);
    // The parent is the pop-up, so a click elsewhere closes the whole drop list.
    if (CWnd* popup = GetParent())
        popup->ShowWindow(SW_HIDE);
}

void CDropListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // The highlight follows the mouse.
    for (int i = 0; i < GetCount(); ++i) {
        CRect item;
        // Each item whose rectangle holds the point is selected; items whose rectangle cannot be
        // read are skipped.
        if (GetItemRect(i, &item) == LB_OKAY && item.PtInRect(point))
            SetCurSel(i);
    }
    CListBox::OnMouseMove(nFlags, point);
}

void CDropListBox::DrawItem(DRAWITEMSTRUCT* pDrawItemStruct)
{
    const int index = static_cast<int>(pDrawItemStruct->itemID);
    // An item with no record is not drawn; this covers an itemID of -1 and an empty list.
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return;
    CDC* pDC = pDrawItemStruct->pDC;
    GetText(index, m_strText);
    const ItemRecord& record = m_records[static_cast<std::size_t>(index)];

    CRect rect = pDrawItemStruct->rcItem;
    // Grown by one pixel on each side, so the background-coloured outline of Rectangle falls just
    // outside the item's own rectangle.
    rect.InflateRect(1, 1);
    const UINT state = pDrawItemStruct->itemState;
    const bool highlighted = (state & ODS_FOCUS) || (state & ODS_SELECTED);

    pDC->SelectObject(&m_borderPen);
    pDC->SelectObject(highlighted ? &m_highlightBrush : &m_bkBrush);
    pDC->SetTextColor(highlighted ? record.selectedTextColor : record.textColor);
    pDC->Rectangle(rect);
    pDC->SetBkMode(TRANSPARENT);

    // The text starts a fixed 4 pixels from the list's left edge, not from the item's rcItem.left.
    rect.left = kTextLeft;
    rect.right -= kTextRightInset;
    if (m_pListFont)
        pDC->SelectObject(m_pListFont);
    pDC->DrawText(m_strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
