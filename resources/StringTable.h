#pragma once
// The program's string table (the Russian texts that are not literals), by id.
#include "platform/ui/WinDefs.h"

// Null when there is no such entry.
const char* FindAppString(UINT id);
