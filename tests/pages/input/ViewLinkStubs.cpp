// Until the main view's window handling is on this branch, the view's
// virtual functions that the library does not define yet link to these
// weak stand-ins; the library's own definitions win once they exist.
#include "shell/QRV410View.h"

__attribute__((weak)) BOOL CQRV410View::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

__attribute__((weak)) void CQRV410View::OnDestroy() {}

__attribute__((weak)) void CQRV410View::OnLButtonDown(UINT, CPoint) {}
__attribute__((weak)) void CQRV410View::OnMouseMove(UINT, CPoint) {}
__attribute__((weak)) void CQRV410View::OnLButtonUp(UINT, CPoint) {}
