#pragma once
// The list button that takes the place of a drop-down combo box on the
// skinned pages: a push button showing the selected item's text over its
// picture. A click opens the drop list right below it (above it when the work
// area has no room below); a choice there, or a wheel step over the button,
// puts the item's text on the button and posts WM_DROPLIST_SELECT (notify id,
// index) to the parent. SetCurSel posts nothing.
//
// With the mouse-move notification on, a move to a new point sends
// WM_CTRL_MOUSEMOVE (key flags, control id) to the parent while the list is
// closed and the button has no focus; while the list is open the first move
// sends it with -1 and gives the list the focus.
#include "controls/DropListWnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "app/WindowMessages.h"

#include <QCursor>

#include <memory>
#include <string>

class CBitmap;

class CComBoxBtn : public CButton {
public:
    static constexpr int kMaxListHeight = 130;
    static constexpr COLORREF kTextColor = RGB(255, 255, 255);
    static constexpr COLORREF kDisabledTextColor = RGB(155, 155, 155);

    CComBoxBtn();
    ~CComBoxBtn() override;

    // The button takes the normal picture's size.
    void SetBitmaps(UINT nNormalID, UINT nHoverID);
    // The drop list, as wide as the button is now and with its font; FALSE
    // when it cannot be made (the list operations then do nothing). Choices
    // go to the button's parent, which is the owner in every use.
    BOOL CreateDropList(CWnd* pOwner, UINT nNotifyID);
    // The new item's index; the caption does not change.
    int AddString(const std::string& text);
    void ResetContent();
    void SetMouseMoveNotify(BOOL on) { m_bMouseMoveNotify = on; }
    // Selects an item and shows its text at once; an index outside the list
    // changes nothing.
    void SetCurSel(int index);
    int GetCurSel() const;
    // Opens the drop list below the button, or above it near the work area's bottom.
    void ShowDropList();
    CDropListWnd* GetDropList() const { return m_pDropList.get(); }

protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

private:
    enum Kind { kPushButton = 0, kCheckBox = 2, kRadioButton = 4 };

    CDropListBox* List() const { return m_pDropList ? m_pDropList->GetList() : nullptr; }
    void PaintState();
    void PaintBitmap(CDC& dc, UINT nBitmapID);
    static void StretchBitmap(CDC& dc, const CBitmap& source, int width, int height, CBitmap& stretched);
    void LoadHandCursor();
    void ShowText(int index);
    LRESULT OnDropListSelect(WPARAM wParam);

    int m_nKind = kPushButton;
    DRAWITEMSTRUCT* m_pDrawItem = nullptr;
    UINT m_nNormalID = 0;
    UINT m_nHoverID = 0;
    CFont m_normalFont;
    CFont m_hoverFont;
    BOOL m_bHover = FALSE;
    QCursor m_hCursor;
    bool m_bCursorLoaded = false;
    std::unique_ptr<CDropListWnd> m_pDropList;
    int m_nListWidth = 0;
    UINT m_nNotifyID = 0;
    CRect m_rcClient;
    CRect m_rcDrop;
    int m_nWheelDelta = 0;
    BOOL m_bMouseMoveNotify = FALSE;
    CPoint m_ptLastNotify{-1, -1};
};
