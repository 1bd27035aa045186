#pragma once
// A push button with the original platform's default behaviour: a left press
// captures the mouse and pushes it, the pushed look follows the pointer, and
// a release over it sends BN_CLICKED (WM_COMMAND) to the parent; Space clicks
// it too. An owner-drawn (BS_OWNERDRAW) or BS_NOTIFY button answers a double
// click with BN_DOUBLECLICKED instead of a second press. Losing the capture
// ends a press without a click. With BS_OWNERDRAW it is painted by DrawItem,
// on a context with the button's font selected;
// otherwise it draws itself as a raised 3-D button with its text centred.
// Skinned buttons derive from it and call these handlers for the default handling.
//
// Check boxes and radio buttons draw their box or circle with the text at its
// right; a click on an automatic one (BS_AUTOCHECKBOX, BS_AUTO3STATE,
// BS_AUTORADIOBUTTON) changes its check before BN_CLICKED, and an automatic
// radio button clears the others of its group (the siblings from the last
// WS_GROUP before it to the next). A group box (BS_GROUPBOX) is an etched
// frame with its text in the top edge; it takes neither clicks nor the focus.
#include "platform/ui/Wnd.h"

class CDC;

inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

// Owner-drawn control types and draw actions.
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_TAB = 101;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;

struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_BUTTON;
    UINT CtlID = 0;
    UINT itemID = 0; // the item of a list box or tab control
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0; // ODS_SELECTED, ODS_FOCUS, ODS_DISABLED
    CWnd* hwndItem = nullptr;
    CDC* pDC = nullptr;
    CRect rcItem;
    std::uintptr_t itemData = 0;
};

class CButton : public CWnd {
public:
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // TRUE while the button shows pushed.
    BOOL IsPushed() const { return m_bPushed; }
    // The check of a check box or radio button (BST_*).
    int GetCheck() const { return m_nCheck; }
    void SetCheck(int nCheck);
    UINT OnGetDlgCode() override;

protected:
    // Paints an owner-drawn button.
    virtual void DrawItem(DRAWITEMSTRUCT* pDrawItem) {}
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    void SetPushed(bool pushed);
    // Changes an automatic check box or radio button, then sends BN_CLICKED.
    void Click();
    void PaintStandard(CDC& dc);
    void PaintCheck(CDC& dc, bool radio);
    void PaintGroupBox(CDC& dc);

    bool m_bPushed = false;
    int m_nCheck = BST_UNCHECKED;
    bool m_bTracking = false;
};
