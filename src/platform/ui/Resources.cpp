/*
 * Looks resources up through one provider. Pictures come first from run-time registrations, then
 * from a cache of the provider's pictures, and then from the provider itself.
 */
#include "platform/ui/Resources.h"

#include <unordered_map>

namespace {

// User-interface thread only.
CResourceProvider* g_pProvider = nullptr;
std::unordered_map<UINT, QImage> g_pictureCache;
std::unordered_map<UINT, QImage> g_registeredPictures;

} // namespace

void SetResourceProvider(CResourceProvider* provider)
{
    g_pProvider = provider;
    // The cache holds the old provider's pictures, so it is emptied whenever the provider changes.
    g_pictureCache.clear();
}

QImage LoadPicture(UINT id)
{
    if (auto it = g_registeredPictures.find(id); it != g_registeredPictures.end())
        return it->second;
    if (auto it = g_pictureCache.find(id); it != g_pictureCache.end())
        return it->second;
    QImage picture = g_pProvider ? g_pProvider->Picture(id) : QImage();
    // Null images are not cached, so a missing id is asked of the provider again on every call.
    if (!picture.isNull())
        g_pictureCache.emplace(id, picture);
    return picture;
}

void RegisterPicture(UINT id, const QImage& image)
{
    // Registrations are checked before the cache, so removing one makes the cached or provider
    // picture visible again without touching the cache.
    if (image.isNull())
        g_registeredPictures.erase(id);
    else
        g_registeredPictures[id] = image;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    return g_pProvider ? g_pProvider->Dialog(id) : nullptr;
}

const MenuTemplate* FindMenuTemplate(UINT id)
{
    return g_pProvider ? g_pProvider->Menu(id) : nullptr;
}

std::string LoadString(UINT id)
{
    const char* text = g_pProvider ? g_pProvider->String(id) : nullptr;
    // A null text from the provider, or no provider at all, yields an empty string.
    return text ? text : "";
}

bool LoadAppCursor(UINT id, QCursor* cursor)
{
    return g_pProvider && g_pProvider->Cursor(id, cursor);
}
