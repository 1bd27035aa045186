#pragma once
// Puts the process-wide model and link values a reply test touches back to
// their start-up state.
#include "link/KTVCommand.h"

inline void ResetLinkGlobals()
{
    InitImageDefaults();
    g_versionHandshake = 0;
    g_ioPaused = 0;
}
