/*
 * Builds a key-colour mask for a picture and applies one. BuildKeyMask makes an RGB32 copy,
 * compares each pixel's colour with the key and writes 0 or 255 into an Alpha8 mask while
 * blackening keyed pixels; ApplyKeyMask makes the mask's zeros fully transparent in an ARGB32
 * copy.
 */
#include "platform/ui/KeyMask.h"

MaskedPicture BuildKeyMask(const QImage& picture, COLORREF keyColor, int keyX, int keyY)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return {};
    QRgb key = qRgb(GetRValue(keyColor), GetGValue(keyColor), GetBValue(keyColor));
    // The key then comes from the picture itself, so the COLORREF's channels are ignored.
    if (keyColor == KEY_FROM_PIXEL)
        key = image.valid(keyX, keyY) ? image.pixel(keyX, keyY) : image.pixel(0, 0);
    QImage mask(image.size(), QImage::Format_Alpha8);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        uchar* alpha = mask.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Only the colour channels are compared; the alpha byte of the QRgb is masked away.
            const bool keyed = (row[x] & 0xFFFFFF) == (key & 0xFFFFFF);
            alpha[x] = keyed ? 0 : 255;
            if (keyed)
                row[x] = qRgb(0, 0, 0);
        }
    }
    return {image, mask};
}

QImage ApplyKeyMask(const QImage& image, const QImage& mask)
{
    if (image.isNull() || mask.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* alpha = y < mask.height() ? mask.constScanLine(y) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            // Pixels beyond the mask's width or height are left as they are.
            if (alpha && x < mask.width() && alpha[x] == 0)
                row[x] = 0;
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
