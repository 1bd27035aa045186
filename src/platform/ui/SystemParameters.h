#pragma once
// The system parameters the program reads.
#include "platform/ui/WinDefs.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_SETWORKAREA = 0x002F;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;

class CWnd;

// SPI_GETWORKAREA: *pvParam, a CRect, becomes the work area of the primary
// screen (the screen less the desktop's panels), in screen coordinates.
// FALSE, and nothing written, for another action.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// For the life of the window: a change of the primary screen's work area
// posts it WM_SETTINGCHANGE (SPI_SETWORKAREA, 0).
void NotifyWorkAreaChanges(CWnd& wnd);
