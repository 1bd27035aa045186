#pragma once
// A picture: loaded by resource id, given as an image, or made compatible
// with a device context to draw into (select it into a memory context).
#include "platform/ui/GdiObject.h"
#include "platform/ui/Geometry.h"

#include <QImage>

class CDC;

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
};

class CBitmap : public CGdiObject {
    friend class CDC;

public:
    CBitmap() = default;
    ~CBitmap() override;

    // FALSE, leaving the bitmap empty, when no picture has that id.
    BOOL LoadBitmap(UINT nIDResource);
    // An opaque picture of that size, black, to draw into.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    void Attach(const QImage& image);
    void DeleteObject();
    int GetBitmap(BITMAP* pBitmap) const;
    bool IsNull() const { return m_image.isNull(); }
    CSize GetSize() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }

private:
    // Takes the bitmap out of the context it is selected into.
    void Deselect();

    QImage m_image;
    CDC* m_pSelectedInto = nullptr;
};
