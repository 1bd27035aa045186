#pragma once
// An off-screen drawing context over a rectangle of a target painter: drawing
// goes to a memory picture with the target's coordinates, and the picture
// reaches the target in one piece when the context is destroyed, so a repaint
// does not flicker.
#include "platform/ui/Geometry.h"
#include "platform/ui/WinDefs.h"

#include <QImage>
#include <QPainter>

class CMemDC {
public:
    // pRect: in the target's coordinates; null takes the target's clip box (or
    // its whole device). bCopyBackground: the picture starts as what lies under
    // the rectangle (it is composed over the target); otherwise it starts
    // filled with the target's background colour.
    CMemDC(QPainter* pDC, const CRect* pRect = nullptr, BOOL bCopyBackground = FALSE);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    QPainter& Painter() { return m_painter; }
    QPainter* operator->() { return &m_painter; }
    const CRect& Rect() const { return m_rect; }

private:
    QPainter* m_pDC;
    CRect m_rect;
    QImage m_bitmap;
    QPainter m_painter;
};
