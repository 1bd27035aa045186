#pragma once
// A picture loaded by resource id (or given), drawn with QPainter.
#include "platform/ui/Geometry.h"
#include "platform/ui/WinDefs.h"

#include <QImage>

class CBitmap {
public:
    // FALSE, leaving the bitmap empty, when no picture has that id.
    BOOL LoadBitmap(UINT nIDResource);
    void Attach(const QImage& image) { m_image = image; }
    void DeleteObject() { m_image = QImage(); }
    bool IsNull() const { return m_image.isNull(); }
    CSize GetSize() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
