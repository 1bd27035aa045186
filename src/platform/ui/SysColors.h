#pragma once
// The system colours, fixed: the program draws the same on every desktop.
// Tests change them through SetSysColors, as a desktop's colour settings would.
#include "platform/ui/WinDefs.h"

class CBrush;

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;

// 0 for an index the table does not hold.
COLORREF GetSysColor(int nIndex);
// A shared solid brush of a system colour; null for an unknown index.
CBrush* GetSysColorBrush(int nIndex);

// Test hook: sets the colours as the desktop's colour settings would and sends
// WM_SYSCOLORCHANGE to every window. FALSE, changing nothing, when an index is
// not in the table.
BOOL SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues);
// Test hook: the built-in colours again, with WM_SYSCOLORCHANGE to every window.
void RestoreSysColors();
