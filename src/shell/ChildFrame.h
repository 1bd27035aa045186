#pragma once
// The document frame inside the main frame that holds the main view: a child
// window without caption or sizing frame, which the view shrinks to its own
// size. It sits inside the 2-pixel sunken edge of the main frame's client
// area, the band the main frame's window region cuts off, so the view's
// top-left corner is the first visible pixel.
#include "platform/ui/Wnd.h"

class CChildFrame : public CWnd {
public:
    static constexpr int kWidth = 1254;
    static constexpr int kHeight = 775;
    static constexpr int kClientEdge = 2;

    BOOL Create(CWnd* pMainFrame);
    // Shrinks the frame to the view's size (never grows it).
    void ResizeToFit(const CWnd& view);
};
