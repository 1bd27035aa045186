#include "resources/MenuTable.h"

#include <algorithm>

namespace {

// The menus of the windows that load one; each comes with the window that uses it.
const std::vector<MenuTemplate>& Menus()
{
    static const std::vector<MenuTemplate> menus;
    return menus;
}

} // namespace

const MenuTemplate* FindAppMenuTemplate(UINT id)
{
    const auto& menus = Menus();
    auto it = std::find_if(menus.begin(), menus.end(), [id](const MenuTemplate& m) { return m.id == id; });
    return it == menus.end() ? nullptr : &*it;
}
