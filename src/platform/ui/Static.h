#pragma once
// A static control: its text (left, centred or right, word-wrapped) or, with
// SS_BITMAP, the picture its template names, at the picture's size. With
// SS_NOTIFY a press sends STN_CLICKED and a double click STN_DBLCLK. Before
// it draws its text it asks for its colours (WM_CTLCOLORSTATIC).
#include "platform/ui/Bitmap.h"
#include "platform/ui/Wnd.h"

class CStatic : public CWnd {
protected:
    int OnCreate() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

private:
    void PaintText(CDC& dc);

    CBitmap m_picture;
};
