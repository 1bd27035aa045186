/*
 * Decodes the picture for a resource id into the held image.
 */
#include "controls/PngResource.h"

#include "platform/ui/Resources.h"

bool CPngResource::Load(UINT nID)
{
    m_image = LoadPicture(nID);
    return IsLoaded();
}
