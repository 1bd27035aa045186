#pragma once
// The templates of the input pages: the mixer (1014), its strip (1015), its
// bridged-pair panel (1026) and the advanced settings dialog (1039).
#include "platform/ui/DialogTemplate.h"

DialogTemplate MakeMixerPageTemplate();
DialogTemplate MakeMixerStripTemplate();
DialogTemplate MakeMixerPairPanelTemplate();
DialogTemplate MakeAdvancedSettingsTemplate();
