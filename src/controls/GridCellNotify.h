#pragma once
// What a grid tells its owner with WM_NOTIFY: the header, then the cell.
#include "platform/ui/Wnd.h"

// A double click on a cell (the common controls' code).
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT GRIDN_FOCUSCHANGING = static_cast<UINT>(-100);
inline constexpr UINT GRIDN_FOCUSCHANGED = static_cast<UINT>(-101);
inline constexpr UINT GRIDN_CELLCLEARED = static_cast<UINT>(-103);

struct GRIDCELLNOTIFY {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};
