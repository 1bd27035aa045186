#include "platform/ui/CurveRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool XGrows(const QPointF* points, int count)
{
    for (int i = 1; i < count; ++i)
        if (!(points[i].x() > points[i - 1].x()) || !std::isfinite(points[i].y()))
            return false;
    return std::isfinite(points[0].y());
}

// v as an int within lo - 1 .. hi + 1 (an empty range when v lies beyond).
int Within(double v, int lo, int hi)
{
    return static_cast<int>(std::clamp(v, lo - 1.0, hi + 1.0));
}

// The four 8-bit channels of x times a / 255 (a: 0..255), two at a time.
std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FF) * a;
    t = ((t + ((t >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    x = ((x >> 8) & 0xFF00FF) * a;
    x = (x + ((x >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return x | t;
}

// The premultiplied colour src, covering 0..255 of the pixel, over it.
void Blend(std::uint32_t& pixel, std::uint32_t src, std::uint32_t coverage, std::uint32_t opaque)
{
    const std::uint32_t s = ByteMul(src, coverage);
    pixel = (s + ByteMul(pixel, 255 - (s >> 24))) | opaque;
}

} // namespace

bool DrawCurveAntialiased(QImage& image, const QRect& clip, QPointF offset, const QPointF* points, int count,
                          const QColor& color, qreal width)
{
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || !points || count < 2 ||
        !XGrows(points, count))
        return false;
    const QRect area = clip & image.rect();
    if (area.isEmpty())
        return true;

    const double reach = width / 2 + 0.5; // a pixel centre this far from the line is not covered
    const std::uint32_t src = qPremultiply(color.rgba());
    const std::uint32_t opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();

    // Pixel columns whose centres lie within the line's x range.
    const double left = points[0].x() + offset.x(), right = points[count - 1].x() + offset.x();
    const int first = std::max(area.left(), Within(std::ceil(left - 0.5), area.left(), area.right()));
    const int last = std::min(area.right(), Within(std::floor(right - 0.5), area.left(), area.right()));
    int k = 0;
    for (int x = first; x <= last; ++x) {
        const double cx = x + 0.5 - offset.x();
        while (k + 2 < count && points[k + 1].x() < cx)
            ++k;
        const QPointF a = points[k], b = points[k + 1];
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        const double cy = a.y() + slope * (cx - a.x()) + offset.y();
        const double across = std::sqrt(1 + slope * slope); // vertical distance per distance across
        const double inverse = 1 / across;
        const double half = reach * across;
        if (!std::isfinite(cy) || !std::isfinite(half))
            continue;
        const int y0 = std::max(area.top(), Within(std::floor(cy - half), area.top(), area.bottom()));
        const int y1 = std::min(area.bottom(), Within(std::ceil(cy + half), area.top(), area.bottom()));
        for (int y = y0; y <= y1; ++y) {
            const double coverage = std::min(reach - std::abs(y + 0.5 - cy) * inverse, 1.0);
            if (coverage > 0)
                Blend(reinterpret_cast<std::uint32_t*>(bits + y * stride)[x], src,
                      static_cast<std::uint32_t>(coverage * 255 + 0.5), opaque);
        }
    }
    return true;
}
