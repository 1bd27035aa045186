#pragma once
// A menu resource as data: the menu bar's popups, each with its items (an id
// and a text; a separator; or a popup of its own), in the order shown.
#include "platform/ui/WinDefs.h"

#include <string>
#include <vector>

struct MenuItemTemplate {
    UINT flags = MF_STRING; // MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    UINT id = 0;
    std::string text; // UTF-8; '&' marks the access key
    std::vector<MenuItemTemplate> popup; // not empty: a popup
};

struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuItemTemplate> items;
};
