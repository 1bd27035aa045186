#pragma once
// Pictures drawn with one key colour left transparent, as the original
// platform draws them through a monochrome mask: the mask is ANDed onto the
// target, then the picture, its key-coloured pixels turned black, is ORed
// over it. Here the mask is an alpha channel and the pair is drawn in one step.
#include "platform/ui/WinDefs.h"

#include <QImage>

// A key colour that stands for the colour of the picture's pixel (keyX, keyY).
inline constexpr COLORREF KEY_FROM_PIXEL = 0xFF000000;

struct MaskedPicture {
    QImage image; // the picture with its key-coloured pixels turned black
    QImage mask;  // Format_Alpha8: 0 where the key colour was, 255 elsewhere
};

// The mask of a picture keyed on a colour, or on the colour of its pixel
// (keyX, keyY) for KEY_FROM_PIXEL (pixel (0, 0) when that lies outside).
MaskedPicture BuildKeyMask(const QImage& picture, COLORREF keyColor, int keyX = 0, int keyY = 0);

// The picture as drawn through a mask (premultiplied, transparent where the
// mask is 0); the picture as it is without a mask.
QImage ApplyKeyMask(const QImage& image, const QImage& mask);
