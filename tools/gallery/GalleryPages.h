#pragma once
// The gallery's pages by name. A page is a top-level window that shows some
// controls or drawings; each page registers itself from its own file:
//
//     const bool registered = RegisterGalleryPage("layer", [] { return std::make_unique<CLayerPage>(); });
//
// The factory runs after the application object and the resources exist and
// returns the page with its window created.
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using GalleryPageFactory = std::function<std::unique_ptr<CWnd>()>;

bool RegisterGalleryPage(const std::string& name, GalleryPageFactory factory);
// Null when no page has that name.
const GalleryPageFactory* FindGalleryPage(const std::string& name);
std::vector<std::string> GalleryPageNames();
