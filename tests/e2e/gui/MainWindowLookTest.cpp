// The main window as the program builds it, with the real output page: every
// pixel inside the window's visible region is drawn by the program's own
// pictures, none by a control's default face.
#include "e2e/gui/PageViewFixture.h"

#include <QImage>

namespace {

class MainWindowLookTest : public PageViewTest {};

bool IsLight(QRgb pixel)
{
    return qRed(pixel) >= 200 && qGreen(pixel) >= 200 && qBlue(pixel) >= 200;
}

} // namespace

TEST_F(MainWindowLookTest, TheEdgesOfTheVisibleRegionAreDrawnInTheDarkSkin)
{
    CViewHarness harness(ViewHarnessOptions{.startTcp = false});
    ASSERT_TRUE(harness.Open());
    Pump();
    const QRect visible = harness.m_frame.GetWidget()->mask().boundingRect();
    ASSERT_EQ(visible, QRect(2, 2, 1200, 695));
    const QImage window = harness.m_frame.GetWidget()->grab().toImage();
    const int edge = 3; // the band along the right and bottom edges
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const bool inBand = x > visible.right() - edge || y > visible.bottom() - edge;
            if (inBand && IsLight(window.pixel(x, y)))
                FAIL() << "light pixel at " << x << ", " << y;
        }
}
