#pragma once
// The program's menus, by menu id.
#include "platform/ui/MenuTemplate.h"

// Null when there is no such menu.
const MenuTemplate* FindAppMenuTemplate(UINT id);
