#pragma once
// Dialog units: a dialog template places its window and controls in quarters
// of the dialog font's average character width and eighths of its cell
// height, the base units, measured the original platform's way at 96 dots per
// inch (width: the extent of "A".."Z" "a".."z" / 26, plus 1, halved).
#include "platform/ui/Geometry.h"

#include <string>

CSize GetDialogBaseUnits(const std::string& faceName, int pointSize);
// Dialog units to pixels (each coordinate rounded as MulDiv rounds).
CRect MapDialogRect(const CRect& dialogUnits, CSize baseUnits);
