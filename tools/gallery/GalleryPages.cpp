/*
 * Keeps page factories by name in a function-local static map, built on first use so other files'
 * static initializers can register before main. GalleryPageNames lists them in sorted name order.
 */
#include "GalleryPages.h"

#include <map>

namespace {

std::map<std::string, GalleryPageFactory>& Pages()
{
    static std::map<std::string, GalleryPageFactory> pages; // filled before main runs
    return pages;
}

} // namespace

bool RegisterGalleryPage(const std::string& name, GalleryPageFactory factory)
{
    // A duplicate name keeps the first factory and returns false.
    return Pages().emplace(name, std::move(factory)).second;
}

const GalleryPageFactory* FindGalleryPage(const std::string& name)
{
    auto it = Pages().find(name);
    return it == Pages().end() ? nullptr : &it->second;
}

std::vector<std::string> GalleryPageNames()
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : Pages())
        names.push_back(name);
    return names;
}
