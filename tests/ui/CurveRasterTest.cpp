// The anti-aliased curve drawn straight into an image: coverage across a
// line, clipping and offset, refusals, and the ink of each column of a curve.
#include "platform/ui/CurveRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

QImage Black(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::black);
    return image;
}

// The summed red of a column, and its centroid row.
std::pair<double, double> ColumnInk(const QImage& image, int x)
{
    double ink = 0, moment = 0;
    for (int y = 0; y < image.height(); ++y) {
        const double red = image.pixelColor(x, y).red() / 255.0;
        ink += red;
        moment += red * (y + 0.5);
    }
    return {ink, ink > 0 ? moment / ink : 0};
}

} // namespace

TEST(CurveRasterTest, CoversThePixelsAcrossALineByDistance)
{
    QImage image = Black(40, 40);
    const QPointF line[] = {{0, 20}, {40, 20}};
    ASSERT_TRUE(DrawCurveAntialiased(image, image.rect(), {}, line, 2, Qt::red, 3));
    // The line covers y 18.5 .. 21.5.
    const int expected[] = {0, 128, 255, 255, 128, 0}; // rows 17 .. 22
    for (int row = 17; row <= 22; ++row)
        EXPECT_NEAR(image.pixelColor(20, row).red(), expected[row - 17], 2) << "row " << row;
    EXPECT_EQ(image.pixelColor(20, 20).green(), 0);
    EXPECT_EQ(qAlpha(image.pixel(20, 18)), 255) << "an opaque image stays opaque";
}

TEST(CurveRasterTest, KeepsToTheClipAndMovesByTheOffset)
{
    QImage image = Black(40, 40);
    const QPointF line[] = {{0, 10}, {40, 10}};
    ASSERT_TRUE(DrawCurveAntialiased(image, QRect(10, 0, 10, 40), {0, 5}, line, 2, Qt::red, 3));
    EXPECT_EQ(image.pixelColor(9, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 15).red(), 255);
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::black));
}

TEST(CurveRasterTest, RefusesWhatItCannotDraw)
{
    QImage image = Black(20, 20);
    const QPointF back[] = {{0, 5}, {10, 5}, {8, 6}};
    EXPECT_FALSE(DrawCurveAntialiased(image, image.rect(), {}, back, 3, Qt::red, 3));
    const QPointF notANumber[] = {{0, 5}, {10, std::nan("")}};
    EXPECT_FALSE(DrawCurveAntialiased(image, image.rect(), {}, notANumber, 2, Qt::red, 3));
    QImage indexed = Black(20, 20, QImage::Format_RGB16);
    const QPointF line[] = {{0, 5}, {20, 5}};
    EXPECT_FALSE(DrawCurveAntialiased(indexed, indexed.rect(), {}, line, 2, Qt::red, 3));
    EXPECT_EQ(image, Black(20, 20));

    // Far off the image, or steeper than a double holds: nothing drawn, nothing broken.
    const QPointF far[] = {{-1e12, -1e12}, {1e12, 1e300}, {1e12 + 1e-3, -1e300}};
    EXPECT_TRUE(DrawCurveAntialiased(image, image.rect(), {}, far, 3, Qt::red, 3));
    EXPECT_EQ(image, Black(20, 20));
}

TEST(CurveRasterTest, InksEachColumnAsWideAsTheLineIsThere)
{
    // y = 60 + 30 sin(x / 50): a column cut through a line of width 3 and
    // slope s holds 3 sqrt(1 + s^2) of ink, centred on the curve.
    const auto y = [](double x) { return 60 + 30 * std::sin(x / 50); };
    const auto slope = [](double x) { return 30.0 / 50 * std::cos(x / 50); };
    std::vector<QPointF> curve;
    for (double x = 0; x <= 860; x += 3.5)
        curve.emplace_back(x, y(x));
    QImage image = Black(870, 120, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(DrawCurveAntialiased(image, image.rect(), {}, curve.data(), static_cast<int>(curve.size()), Qt::red, 3));
    for (int x = 10; x < 850; x += 7) {
        const double cx = x + 0.5;
        const auto [ink, row] = ColumnInk(image, x);
        EXPECT_NEAR(ink, 3 * std::sqrt(1 + slope(cx) * slope(cx)), 0.1) << "column " << x;
        EXPECT_NEAR(row, y(cx), 0.1) << "column " << x;
    }
}
