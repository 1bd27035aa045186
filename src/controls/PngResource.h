#pragma once
// One decoded picture with an alpha channel, from a resource id through the
// window layer's pictures.
#include "platform/ui/WinDefs.h"

#include <QImage>

class CPngResource {
public:
    // Drops the current picture, then loads the id's; false, with no
    // picture, when the id names none.
    bool Load(UINT nID);
    bool IsLoaded() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
