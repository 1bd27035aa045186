/*
 * Creates the view's frame kClientEdge pixels inside the main frame, and later shrinks it to the
 * view with ResizeToFit.
 */
#include "shell/ChildFrame.h"

#include <algorithm>

BOOL CChildFrame::Create(CWnd* pMainFrame)
{
    return CWnd::Create(pMainFrame, CRect(CPoint(kClientEdge, kClientEdge), CSize(kWidth, kHeight)), 0,
                        WS_CHILD | WS_VISIBLE);
}

void CChildFrame::ResizeToFit(const CWnd& view)
{
    CRect frame, client;
    GetClientRect(&frame);
    view.GetClientRect(&client);
    // Each side takes the smaller of frame and view; e.g. a 1300-wide view in the 1254-wide frame
    // leaves the frame 1254 wide.
    SetWindowPos(0, 0, std::min(frame.Width(), client.Width()), std::min(frame.Height(), client.Height()),
                 SWP_NOMOVE | SWP_NOZORDER);
}
