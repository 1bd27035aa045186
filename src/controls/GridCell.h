#pragma once
// One cell of a grid: its state bits, its DrawText format, its text and font.
#include "platform/ui/Font.h"

#include <string>

// The cell is selected; a cell carries it exactly while it is in its grid's
// selected-cell map.
inline constexpr UINT GRID_STATE_SELECTED = 0x02;

struct CGridCell {
    UINT m_nState = 0;
    UINT m_nFormat = 0;
    std::string m_strText; // UTF-8
    LOGFONT m_lfFont;
};
