// The off-screen device context of the controls' paints.
#include "controls/MemDC.h"
#include "support/MemoryPicture.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGround = RGB(200, 200, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace

TEST(MemDC, DrawsOffScreenWithTheTargetsCoordinates)
{
    MemoryPicture picture(48, 32, kGround);
    CDC& target = picture.dc;
    // This clip box makes the memory bitmap 20 x 10 and maps the target's (10, 20) to its first
    // pixel.
    target.IntersectClipRect(10, 20, 30, 30);
    target.SetBkColor(kBlue);
    {
        // Until mem is destroyed all drawing stays in its bitmap; pixels left unpainted are copied
        // back in the target's background colour, blue here.
        CMemDC mem(&target);
        CRect clip;
        mem.GetClipBox(&clip);
        EXPECT_EQ(clip, CRect(10, 20, 30, 30));
        EXPECT_EQ(mem.GetCurrentBitmap()->GetSize(), CSize(20, 10));
        mem.FillSolidRect(10, 20, 1, 1, kRed);
        EXPECT_EQ(RefFromQColor(mem.GetCurrentBitmap()->Image().pixelColor(0, 0)), kRed) << "the caller's (10, 20) is the bitmap's first pixel";
        EXPECT_EQ(picture.At(10, 20), kGround) << "nothing reaches the target before the end";
    }
    // The copy-back runs as mem leaves scope: red where painted, blue over the rest of the clip,
    // and pixels outside the clip such as (9, 20) and (30, 29) untouched.
    EXPECT_EQ(picture.At(10, 20), kRed);
    EXPECT_EQ(picture.At(11, 20), kBlue) << "the rest is the target's background colour";
    EXPECT_EQ(picture.At(9, 20), kGround);
    EXPECT_EQ(picture.At(30, 29), kGround);
}

TEST(MemDC, CopiedBackgroundStartsAsTheTargetsPixels)
{
    MemoryPicture picture(20, 20, kGround);
    CDC& target = picture.dc;
    target.FillSolidRect(5, 5, 1, 1, kRed);
    const CRect area(4, 4, 8, 8);
    {
        // With TRUE the bitmap starts as the target's pixels in area, so target (5, 5) is bitmap
        // (1, 1) and untouched pixels copy back as they were.
        CMemDC mem(&target, &area, TRUE);
        EXPECT_EQ(RefFromQColor(mem.GetCurrentBitmap()->Image().pixelColor(1, 1)), kRed);
        mem.FillSolidRect(7, 7, 1, 1, kBlue);
    }
    EXPECT_EQ(picture.At(5, 5), kRed);
    EXPECT_EQ(picture.At(7, 7), kBlue);
    EXPECT_EQ(picture.At(6, 6), kGround);
}
