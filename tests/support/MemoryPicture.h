#pragma once
// A memory device context on a picture of one colour, for tests that read
// what was drawn.
#include "platform/ui/DC.h"

struct MemoryPicture {
    MemoryPicture(int width, int height, COLORREF color)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, color);
    }
    const QImage& Image() const { return bitmap.Image(); }
    COLORREF At(int x, int y) const { return RefFromQColor(Image().pixelColor(x, y)); }

    CDC dc;
    CBitmap bitmap;
};
