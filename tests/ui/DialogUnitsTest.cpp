#include "platform/ui/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

CRect Map(int x, int y, int w, int h, CSize units)
{
    return MapDialogRect(CRect(x, y, x + w, y + h), units);
}

} // namespace

TEST(DialogUnits, BaseUnitsOfTheArialDialogFonts)
{
    struct Row {
        int pointSize;
        CSize units;
    };
    for (const Row& row : {Row{7, {5, 12}}, Row{8, {6, 13}}, Row{9, {7, 14}}, Row{10, {8, 15}}})
        EXPECT_EQ(GetDialogBaseUnits("Arial", row.pointSize), row.units) << "Arial " << row.pointSize;
}

// The windows the pages place in pixels over their pictures show where the
// templates' controls must land.
TEST(DialogUnits, TemplateRectanglesLandOnThePicturesThePagesPlaceInPixels)
{
    const CSize arial7 = GetDialogBaseUnits("Arial", 7);
    const CSize arial8 = GetDialogBaseUnits("Arial", 8);
    const CSize arial10 = GetDialogBaseUnits("Arial", 10);

    // Delay-unit panel: the cm and inch buttons start where the 42- and 39-pixel
    // pictures before them end.
    EXPECT_EQ(Map(28, 0, 14, 10, arial8).left, 42);
    EXPECT_EQ(Map(54, 0, 14, 10, arial8).left, 42 + 39);

    // Curve toggle panel: the ten 14-pixel buttons stand one pixel apart.
    EXPECT_EQ(Map(3, 1 + 8, 16, 7, arial10).top - Map(3, 1, 16, 7, arial10).top, 15);

    // Output page: the response graph ends just left of the curve panel at x 919.
    const CRect graph = Map(10, 6, 724, 123, arial7);
    EXPECT_GE(919 - graph.right, 0);
    EXPECT_LE(919 - graph.right, 2);

    // Input mixer strip (621 pixels): its 14 rows, 30 dialog units apart, fill it.
    EXPECT_EQ(Map(8, 40, 22, 8, arial7).top - Map(8, 10, 22, 8, arial7).top, 45);
    EXPECT_LE(Map(8, 398, 22, 8, arial7).bottom, 621);
    EXPECT_GE(Map(8, 398, 22, 8, arial7).bottom, 600);

    // Main view: the tab control holds the 1200 x 661 output page below the top bar.
    const CRect tab = Map(0, 20, 809, 416, arial8);
    EXPECT_GE(tab.Width(), 1200);
    EXPECT_GE(tab.Height(), 661);
    EXPECT_LE(tab.top + 661, 2 + 695) << "inside the window's visible region";
}

TEST(DialogUnits, TheMessageBoxTemplateInPixels)
{
    const CSize arial9 = GetDialogBaseUnits("Arial", 9);
    EXPECT_EQ(Map(0, 0, 194, 93, arial9), CRect(0, 0, 340, 163));
    EXPECT_EQ(Map(37, 56, 50, 14, arial9), CRect(65, 98, 152, 123));
    EXPECT_EQ(Map(101, 56, 50, 14, arial9), CRect(177, 98, 264, 123));
}
