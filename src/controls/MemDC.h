#pragma once
// An off-screen device context over a rectangle of a target context: drawing
// goes to a memory bitmap with the target's coordinates (its window origin at
// the rectangle's top-left corner), and the bitmap reaches the target in one
// blit when the context is destroyed, so a repaint does not flicker.
#include "platform/ui/DC.h"

class CMemDC : public CDC {
public:
    // pRect: in the target's coordinates; null takes the target's clip box.
    // bCopyBackground: the bitmap starts as what lies under the rectangle;
    // otherwise it starts filled with the target's background colour.
    CMemDC(CDC* pDC, const CRect* pRect = nullptr, BOOL bCopyBackground = FALSE);
    ~CMemDC() override;

private:
    CDC* m_pDC;
    CRect m_rect;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    // The target's pixels could not be read (a window in its paint): the
    // bitmap starts transparent and is blended over the target.
    bool m_bBlend = false;
};
