/*
 * Keeps, for each widget that asks, an off-screen image and a region still to be painted, and
 * finds a widget's surface through a file-wide map from widget to surface. Attach makes the
 * surface a QObject child of the widget, so it is destroyed with the widget and its destructor
 * drops the map entry. Image resizes the buffer lazily to the widget's size, and TakeInvalid,
 * Scroll and Present all go through it, so a resize is seen before any of them works.
 */
#include "platform/ui/KeptSurface.h"

#include <QPainter>
#include <QWidget>

#include <unordered_map>

namespace {

std::unordered_map<const QWidget*, CKeptSurface*>& Surfaces()
{
    static std::unordered_map<const QWidget*, CKeptSurface*> surfaces; // user-interface thread only
    return surfaces;
}

} // namespace

CKeptSurface::CKeptSurface(QWidget* pWidget) : QObject(pWidget), m_pWidget(pWidget)
{
    Surfaces()[pWidget] = this;
}

CKeptSurface::~CKeptSurface()
{
    Surfaces().erase(m_pWidget);
}

CKeptSurface* CKeptSurface::Attach(QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    CKeptSurface* surface = Of(pWidget);
    return surface ? surface : new CKeptSurface(pWidget);
}

void CKeptSurface::Detach(QWidget* pWidget)
{
    delete Of(pWidget);
}

CKeptSurface* CKeptSurface::Of(const QWidget* pWidget)
{
    auto it = Surfaces().find(pWidget);
    return it == Surfaces().end() ? nullptr : it->second;
}

QImage& CKeptSurface::Image()
{
    // At least 1x1, so a widget of zero size still gets a non-null image.
    const QSize size = m_pWidget->size().expandedTo(QSize(1, 1));
    if (m_image.size() != size) {
        QImage resized(size, QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        if (!m_image.isNull()) {
            QPainter painter(&resized);
            // Source mode copies the old pixels, alpha included, instead of blending them onto the
            // transparent fill; the kept part stays at the top left.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, m_image);
        }
        m_image = resized;
        InvalidateAll();
    }
    return m_image;
}

void CKeptSurface::Invalidate(const QRegion& region)
{
    m_invalid += region;
}

void CKeptSurface::InvalidateAll()
{
    m_invalid = QRegion(QRect(QPoint(0, 0), m_pWidget->size()));
}

QRegion CKeptSurface::TakeInvalid(const QRegion& exposed)
{
    // Called for its side effect: a pending resize must mark the whole surface invalid before the
    // intersection is taken.
    Image(); // a new size is invalid as a whole
    const QRegion due = m_invalid & exposed;
    m_invalid -= due;
    return due;
}

void CKeptSurface::Scroll(const QRect& area, int dx, int dy)
{
    QImage& image = Image();
    const QImage moved = image.copy(area);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRect(area);
    painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
    const QRegion inside(area);
    // Invalid parts outside area stay; invalid parts inside move with the pixels and are cut to
    // area; the strip the move uncovers is added. For a 100x100 area at the origin and dy = -10,
    // the uncovered strip is rows 90 to 99.
    m_invalid = (m_invalid - inside) + ((m_invalid & inside).translated(dx, dy) & inside) +
                (inside - inside.translated(dx, dy));
}

void CKeptSurface::Present(const QRegion& region)
{
    QPainter painter(m_pWidget);
    painter.setClipRegion(region);
    painter.drawImage(0, 0, Image());
}
