#pragma once
// The common controls of the window layer, drawn as the page "layer" shows
// them: list boxes (plain and owner-drawn), an up-down with its buddy, a
// window with scroll bars, a tab control, progress bars, check boxes, radio
// buttons and a group box.
#include "platform/ui/Wnd.h"

#include <memory>

inline constexpr int kCommonControlsWidth = 720;
inline constexpr int kCommonControlsHeight = 236;

// A child window of pParent with its top-left corner there.
std::unique_ptr<CWnd> MakeCommonControlsPanel(CWnd* pParent, CPoint topLeft);
