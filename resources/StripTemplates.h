#pragma once
// The dialog templates of the output strips and the panels beside them: the
// channel strip (110), the bridged-pair panel (958), the master level panel
// (737) and the delay-unit panel (859).
#include "platform/ui/DialogTemplate.h"

DialogTemplate MakeOutStripTemplate();
DialogTemplate MakeBridgePanelTemplate();
DialogTemplate MakeMasterPanelTemplate();
DialogTemplate MakeDelayUnitTemplate();
