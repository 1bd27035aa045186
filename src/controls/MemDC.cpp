#include "controls/MemDC.h"

#include <QPaintDevice>

namespace {

CRect TargetArea(QPainter* dc)
{
    if (dc->hasClipping())
        return CRect(dc->clipBoundingRect().toAlignedRect());
    const QPaintDevice* device = dc->device();
    return CRect(0, 0, device->width(), device->height());
}

} // namespace

CMemDC::CMemDC(QPainter* pDC, const CRect* pRect, BOOL bCopyBackground)
    : m_pDC(pDC), m_rect(pRect ? *pRect : TargetArea(pDC))
{
    const qreal ratio = pDC->device()->devicePixelRatioF();
    m_bitmap = QImage(QSize(std::max(m_rect.Width(), 1), std::max(m_rect.Height(), 1)) * ratio,
                      bCopyBackground ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(ratio);
    if (bCopyBackground) {
        m_bitmap.fill(Qt::transparent);
    } else {
        const QBrush& background = pDC->background();
        m_bitmap.fill(background.style() == Qt::NoBrush ? QColor(Qt::white) : background.color());
    }
    m_painter.begin(&m_bitmap);
    m_painter.setFont(pDC->font());
    m_painter.translate(-m_rect.left, -m_rect.top);
}

CMemDC::~CMemDC()
{
    m_painter.end();
    m_pDC->drawImage(QPoint(m_rect.left, m_rect.top), m_bitmap);
}
