/*
 * Creates the view's hidden child window at most once; later calls return at once.
 */
#include "shell/MsgBox.h"

namespace {

constexpr UINT kId = 1000;
constexpr char kName[] = "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}";

} // namespace

void CMsgBox::CreateHidden(CWnd* pView)
{
    if (m_bCreated)
        return;
    Create(pView, CRect(), kId, WS_CHILD, kName);
    m_bCreated = true;
}
