/*
 * Builds the off-screen context declared in its header. The area is the given rectangle or else
 * the target's clip box. The context draws into a bitmap at least one pixel square, and the
 * destructor copies or blends that bitmap back.
 */
#include "controls/MemDC.h"

#include <algorithm>

namespace {

CRect TargetArea(CDC* pDC, const CRect* pRect)
{
    if (pRect)
        return *pRect;
    CRect clip;
    pDC->GetClipBox(&clip);
    return clip;
}

} // namespace

CMemDC::CMemDC(CDC* pDC, const CRect* pRect, BOOL bCopyBackground) : m_pDC(pDC), m_rect(TargetArea(pDC, pRect))
{
    // An empty area still gets a 1×1 bitmap, so a bitmap can always be selected.
    const int width = std::max(m_rect.Width(), 1), height = std::max(m_rect.Height(), 1);
    CreateCompatibleDC(pDC);
    if (bCopyBackground) {
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        m_bitmap.Attach(picture);
    } else {
        m_bitmap.CreateCompatibleBitmap(pDC, width, height);
    }
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
    // If reading the target fails, the transparent image stays and the destructor blends it
    // instead of copying.
    if (bCopyBackground)
        m_bBlend = !BitBlt(m_rect.left, m_rect.top, width, height, pDC, m_rect.left, m_rect.top, SRCCOPY);
    else
        FillSolidRect(m_rect, pDC->GetBkColor());
}

CMemDC::~CMemDC()
{
    if (m_bBlend)
        m_pDC->DrawImage(m_bitmap.Image(), m_rect.left, m_rect.top);
    else
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    // Puts back the bitmap that was selected before construction, so m_bitmap is not left selected
    // in the context.
    SelectObject(m_pOldBitmap);
}
