#pragma once
// The system parameters the program reads.
#include "platform/ui/WinDefs.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

// SPI_GETWORKAREA: *pvParam, a CRect, becomes the work area of the primary
// screen (the screen less the desktop's panels), in screen coordinates.
// FALSE, and nothing written, for another action.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
