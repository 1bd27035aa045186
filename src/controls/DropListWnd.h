#pragma once
// The borderless top-most pop-up of a list button, holding its drop list. A
// selection change of the list hides it; when the pointer is inside the
// pop-up the change is a choice, sent to the owner button as
// WM_DROPLIST_SELECT (index, 0), otherwise the list goes back to its
// remembered selection. It stays created while hidden.
#include "controls/DropListBox.h"
#include "app/WindowMessages.h"

#include <memory>

class CDropListWnd : public CWnd {
public:
    static constexpr UINT kListId = 1825;

    CDropListWnd();
    ~CDropListWnd() override;

    // Makes the hidden pop-up and its list; FALSE when either cannot be made.
    BOOL CreatePopup(CWnd* pOwner, UINT nID);
    CDropListBox* GetList() const { return m_pList.get(); }
    BOOL IsShowing() const { return m_bShowing; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

private:
    void OnListSelChange();

    CWnd* m_pOwner = nullptr;
    BOOL m_bShowing = FALSE;
    std::unique_ptr<CDropListBox> m_pList;
};
