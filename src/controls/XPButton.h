#pragma once
// The owner-drawn push button whose whole face is a picture: an on/off state
// set only by its owner, and for each state a picture for the mouse away, one
// for the mouse over it and one for the button pressed with the mouse over
// it. It takes the size of the picture it shows, draws no text, focus or
// disabled look, shows the program's hand, and can tell its parent when the
// mouse enters it (WM_CTRL_MOUSEMOVE, sent: wParam the mouse key flags,
// lParam the control id), once per entry and only at a new point.
//
// It paints at once on SetBitmaps and SetCheck, onto its kept surface: a case
// whose picture is 0 (or names no picture) paints nothing, so the last image
// stays, and a button given no pictures shows nothing of its own. The
// template gives it BS_OWNERDRAW. User-interface thread only.
#include "controls/SkinButton.h"
#include "app/WindowMessages.h"

class CXPButton : public CSkinButton {
public:
    // On pictures first, then off pictures. Paints at once.
    void SetBitmaps(UINT nOnNormal, UINT nOnHover, UINT nOnDown, UINT nOffNormal, UINT nOffHover, UINT nOffDown);
    // 0 off, any other value on; paints at once, also when unchanged.
    void SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    void SetHoverNotify(BOOL on) { m_bHoverNotify = on; }

protected:
    int OnCreate() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    // The picture of the current case; null when it has none.
    QImage CurrentPicture() const;
    // Takes the size of the current case's picture; never while painting.
    void FitToPicture();
    // Fits, then paints the current picture at once.
    void PaintState();
    void Paint(CDC& dc);

    UINT m_nOffNormal = 0;
    UINT m_nOffHover = 0;
    UINT m_nOffDown = 0;
    UINT m_nOnNormal = 0;
    UINT m_nOnHover = 0;
    UINT m_nOnDown = 0;
    int m_nCheck = 1;
    BOOL m_bHover = FALSE;
    BOOL m_bDown = FALSE;
    BOOL m_bHoverNotify = FALSE;
    CPoint m_ptLastNotify{-1, -1};
};
