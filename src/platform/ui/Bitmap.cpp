/*
 * Holds a picture as a QImage. Every call that replaces or drops the image first takes the bitmap
 * out of the device context it is selected into, and the destructor does the same.
 */
#include "platform/ui/Bitmap.h"

#include "platform/ui/DC.h"
#include "platform/ui/Resources.h"

#include <algorithm>

CBitmap::~CBitmap()
{
    Deselect();
}

void CBitmap::Deselect()
{
    if (m_pSelectedInto)
        m_pSelectedInto->ReleaseBitmap(this);
    m_pSelectedInto = nullptr;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    Deselect();
    m_image = LoadPicture(nIDResource);
    return !m_image.isNull();
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight)
{
    Deselect();
    // Sizes below one become one, so 0 by 5 gives a 1 by 5 picture.
    m_image = QImage(std::max(nWidth, 1), std::max(nHeight, 1), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    return TRUE;
}

void CBitmap::Attach(const QImage& image)
{
    Deselect();
    m_image = image;
}

void CBitmap::DeleteObject()
{
    Deselect();
    m_image = QImage();
}

int CBitmap::GetBitmap(BITMAP* pBitmap) const
{
    // On success returns the structure's size; returns zero for a null pointer or an empty image,
    // leaving the structure untouched.
    if (!pBitmap || m_image.isNull())
        return 0;
    pBitmap->bmWidth = m_image.width();
    pBitmap->bmHeight = m_image.height();
    pBitmap->bmWidthBytes = static_cast<int>(m_image.bytesPerLine());
    pBitmap->bmBitsPixel = static_cast<WORD>(m_image.depth());
    return sizeof(BITMAP);
}
