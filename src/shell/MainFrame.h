#pragma once
// The top-level window: 1204 x 699 pixels without caption, border or sizing
// frame, centred on the screen's work area, clipped to the 1200 x 695
// rectangle 2 pixels in from its edges (rebuilt at every size change). Its
// title (the task-bar text) is the application caption. After a change of the
// display it goes back to the screen's top-left corner, visible.
#include "platform/ui/Wnd.h"

class CMainFrame : public CWnd {
public:
    static constexpr int kWidth = 1204;
    static constexpr int kHeight = 699;
    static constexpr int kRegionInset = 2;

    // Creates the window (hidden) and makes it the program's main window.
    BOOL LoadFrame();

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
};
