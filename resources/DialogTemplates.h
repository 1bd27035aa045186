#pragma once
// The program's dialog templates, by template id.
#include "platform/ui/DialogTemplate.h"

// Null when there is no such template.
const DialogTemplate* FindAppDialogTemplate(UINT id);
