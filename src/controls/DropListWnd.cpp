#include "controls/DropListWnd.h"

#include "app/WindowMessages.h"
#include "platform/ui/Cursor.h"

namespace {

constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_NOTIFY;

} // namespace

CDropListWnd::CDropListWnd()
{
    OnCommandCode(kListId, LBN_SELCHANGE, [this] { OnListSelChange(); });
}

CDropListWnd::~CDropListWnd()
{
    DestroyWindow();
}

BOOL CDropListWnd::CreatePopup(CWnd* pOwner, UINT)
{
    // Made hidden: it shows only when its button opens it. A frameless tool
    // window, so it takes no place among the program's windows.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, pOwner, CRect(), 0, WS_POPUP | WS_CHILD))
        return FALSE;
    // Showing it leaves the button's window active; the list takes the focus
    // from the first move over the button or a click inside it.
    GetWidget()->setAttribute(Qt::WA_ShowWithoutActivating);
    auto list = std::make_unique<CDropListBox>();
    if (!list->Create(this, CRect(), kListId, kListStyle)) {
        DestroyWindow();
        return FALSE;
    }
    m_pList = std::move(list);
    m_pOwner = pOwner;
    return TRUE;
}

void CDropListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pList)
        m_pList->MoveWindow(0, 0, cx, cy, TRUE);
}

void CDropListWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    m_bShowing = bShow;
    CWnd::OnShowWindow(bShow, nStatus);
}

void CDropListWnd::OnListSelChange()
{
    ShowWindow(SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    if (window.PtInRect(GetCursorPos())) {
        if (m_pOwner)
            m_pOwner->SendMessage(WM_DROPLIST_SELECT, static_cast<WPARAM>(m_pList->GetCurSel()), 0);
    } else {
        m_pList->SetCurSel(m_pList->GetSavedSel());
    }
}
