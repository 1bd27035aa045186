/*
 * Paints a button from alpha pictures kept in six slots. It picks a slot from its hover, press and
 * check state, and passes its hover look to partner buttons while unchecked. The mouse handlers
 * set m_bHover and m_bPressed and repaint. DrawItem maps that state to a slot, and SlotImage walks
 * back to the nearest loaded picture.
 */
#include "controls/BtnPng.h"

#include "platform/ui/DC.h"

namespace {

// Hover is reported after 1 ms with the pointer inside, so the hover look comes almost with the
// first move.
constexpr UINT kHoverMs = 1;

} // namespace

void CBtnPng::PreSubclassWindow()
{
    // Owner-drawn, so that DrawItem paints every look.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CBtnPng::LoadSlots(Slot first, UINT nNormal, UINT nHover, UINT nPressed)
{
    m_images[first].Load(nNormal);
    m_images[first + 1].Load(nHover);
    m_images[first + 2].Load(nPressed);
}

void CBtnPng::SetImages(UINT nNormal, UINT nHover, UINT nPressed)
{
    LoadSlots(kUncheckedNormal, nNormal, nHover, nPressed);
    const CPngResource& normal = m_images[kUncheckedNormal];
    if (normal.IsLoaded()) {
        // When the normal picture fails to load, the button keeps its previous size.
        m_imageSize = CSize(normal.Image().size());
        SetWindowPos(&wndTop, 0, 0, m_imageSize.cx, m_imageSize.cy, SWP_NOMOVE);
    }
    InvalidateRect(nullptr, FALSE);
}

void CBtnPng::SetCheckedImages(UINT nNormal, UINT nHover, UINT nPressed)
{
    LoadSlots(kCheckedNormal, nNormal, nHover, nPressed);
    InvalidateRect(nullptr, FALSE);
}

void CBtnPng::SetCheck(int nCheck)
{
    if (nCheck == m_nCheck)
        return;
    m_nCheck = nCheck;
    if (!m_nCheck)
        SetPartnersHover(FALSE);
    InvalidateRect(nullptr, FALSE);
}

void CBtnPng::SetPartners(CBtnPng* pFirst, CBtnPng* pSecond)
{
    m_partners = {pFirst, pSecond};
}

BOOL CBtnPng::ShowWindow(int nCmdShow)
{
    if (nCmdShow == SW_HIDE)
        m_partners = {};
    InvalidateRect(nullptr, FALSE);
    return CSkinButton::ShowWindow(nCmdShow);
}

CBtnPng::Slot CBtnPng::CurrentSlot(bool disabled) const
{
    if (disabled)
        return m_nCheck ? kDisabledChecked : kDisabledUnchecked;
    const int set = m_nCheck ? kCheckedNormal : kUncheckedNormal;
    // A press without the pointer over the button shows the normal look. Example: checked, hovered
    // and pressed gives 3 + 2 = kCheckedPressed.
    if (!m_bHover)
        return static_cast<Slot>(set);
    return static_cast<Slot>(set + (m_bPressed ? 2 : 1));
}

const QImage* CBtnPng::SlotImage(Slot slot) const
{
    // Disabled looks start at the last picture slot. Example: kDisabledChecked (7) starts at
    // kCheckedPressed (5) and walks down to the first loaded picture.
    for (int i = std::min<int>(slot, kPictureSlots - 1); i >= 0; --i)
        if (m_images[i].IsLoaded())
            return &m_images[i].Image();
    return nullptr;
}

void CBtnPng::DrawItem(DRAWITEMSTRUCT* pDrawItem)
{
    const QImage* image = SlotImage(CurrentSlot(pDrawItem->itemState & ODS_DISABLED));
    if (!image)
        return;
    // Blended over the parent, which shows through the unerased background.
    const CSize size = m_imageSize.cx > 0 ? m_imageSize : pDrawItem->rcItem.Size();
    pDrawItem->pDC->DrawImage(*image, 0, 0, size.cx, size.cy);
}

void CBtnPng::SetHoverLook(BOOL on)
{
    m_bHover = on;
    InvalidateRect(nullptr, FALSE);
}

void CBtnPng::SetPartnersHover(BOOL on)
{
    for (CBtnPng* partner : m_partners)
        if (partner)
            partner->SetHoverLook(on);
}

void CBtnPng::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackMouseEvent(TME_HOVER | TME_LEAVE, kHoverMs);
    CSkinButton::OnMouseMove(nFlags, point);
}

void CBtnPng::OnMouseHover(UINT, CPoint)
{
    // Only the first hover report repaints and passes the hover look to the partners.
    if (!m_bHover) {
        Invalidate(TRUE);
        if (!m_nCheck)
            SetPartnersHover(TRUE);
    }
    m_bHover = TRUE;
}

void CBtnPng::OnMouseLeave()
{
    m_bHover = FALSE;
    Invalidate(TRUE);
    if (!m_nCheck)
        SetPartnersHover(FALSE);
}

void CBtnPng::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = TRUE;
    Invalidate(TRUE);
    CSkinButton::OnLButtonDown(nFlags, point);
}

void CBtnPng::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    CSkinButton::OnLButtonUp(nFlags, point);
}
