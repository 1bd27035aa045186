#include "resources/MenuTable.h"

#include "resources/StringTable.h"

#include <algorithm>

namespace {

// An item with the English text of a string-table entry (the main view
// re-texts the popups in the interface language).
MenuItemTemplate Item(UINT id, UINT englishText)
{
    return {MF_STRING, id, FindAppString(englishText), {}};
}

MenuItemTemplate Item(UINT id, const char* text)
{
    return {MF_STRING, id, text, {}};
}

const MenuItemTemplate kSeparator = {MF_SEPARATOR, 0, "", {}};

// The menus of the windows that load one; each comes with the window that uses it.
const std::vector<MenuTemplate>& Menus()
{
    static const std::vector<MenuTemplate> menus = {
        // The main view's presets button (8801).
        {112,
         {{MF_STRING, 0, "Presets",
           {Item(720, 6120), Item(721, 6121), Item(722, 6122), kSeparator, Item(723, 6123), Item(725, 6125),
            kSeparator, Item(724, 6124), Item(726, 6126)}}}},
        // The main view's settings button (8802); 729 names the other language.
        {113,
         {{MF_STRING, 0, "Settings",
           {Item(729, 6132), Item(727, 6130), Item(728, 6131), Item(738, 6127), Item(730, 6133), Item(731, 6134)}}}},
        // The connect button (1413).
        {114, {{MF_STRING, 0, "Connect", {Item(732, "USB"), Item(733, "Network")}}}},
    };
    return menus;
}

} // namespace

const MenuTemplate* FindAppMenuTemplate(UINT id)
{
    const auto& menus = Menus();
    auto it = std::find_if(menus.begin(), menus.end(), [id](const MenuTemplate& m) { return m.id == id; });
    return it == menus.end() ? nullptr : &*it;
}
