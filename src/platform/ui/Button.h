#pragma once
// A push button with the original platform's default behaviour: a left press
// captures the mouse and pushes it, the pushed look follows the pointer, and
// a release over it sends BN_CLICKED (WM_COMMAND) to the parent; Space clicks
// it too. An owner-drawn (BS_OWNERDRAW) or BS_NOTIFY button answers a double
// click with BN_DOUBLECLICKED instead of a second press. Losing the capture
// ends a press without a click. With BS_OWNERDRAW it is painted by DrawItem;
// otherwise it draws itself as a raised 3-D button with its text centred.
// Skinned buttons derive from it and call these handlers for the default handling.
#include "platform/ui/Wnd.h"

class CDC;

struct DRAWITEMSTRUCT {
    UINT CtlID = 0;
    UINT itemState = 0; // ODS_SELECTED, ODS_FOCUS, ODS_DISABLED
    CWnd* hwndItem = nullptr;
    CDC* pDC = nullptr;
    CRect rcItem;
};

class CButton : public CWnd {
public:
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // TRUE while the button shows pushed.
    BOOL IsPushed() const { return m_bPushed; }
    UINT OnGetDlgCode() override { return DLGC_BUTTON; }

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
    void PaintStandard(CDC& dc);

    bool m_bPushed = false;
    bool m_bTracking = false;
};
