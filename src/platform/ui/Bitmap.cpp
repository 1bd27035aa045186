#include "platform/ui/Bitmap.h"

#include "platform/ui/Resources.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    m_image = LoadPicture(nIDResource);
    return !m_image.isNull();
}
