#pragma once
// The document frame inside the main frame that holds the main view: a child
// window at the main frame's origin without caption or sizing frame, which
// the view shrinks to its own size.
#include "platform/ui/Wnd.h"

class CChildFrame : public CWnd {
public:
    static constexpr int kWidth = 1254;
    static constexpr int kHeight = 775;

    BOOL Create(CWnd* pMainFrame);
    // Shrinks the frame to the view's size (never grows it).
    void ResizeToFit(const CWnd& view);
};
