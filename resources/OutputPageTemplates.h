#pragma once
// The dialog templates of the output page: the page itself (136) and its
// curve toggle panel (982).
#include "platform/ui/DialogTemplate.h"

DialogTemplate MakeOutputPageTemplate();
DialogTemplate MakeCurveTogglesTemplate();
