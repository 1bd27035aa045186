#pragma once
// A progress bar that paints its done part as colour bands from red at the
// left end to blue at the right end, the rest in its background colour, and
// optionally the done percentage over it.
//
// SetPos may be called from the device I/O thread: it only stores the
// position and posts PBM_SETPOS to the bar's window; the paint on the
// user-interface thread shows the latest stored position. The range and the
// position can be read from any thread.
#include "platform/ui/ProgressCtrl.h"

#include <atomic>

class CGradientProgressCtrl : public CProgressCtrl {
public:
    CGradientProgressCtrl();

    // Stores both ends and moves the position to the lower end.
    void SetRange(int nLower, int nUpper);
    int GetUpper() const { return m_nUpper.load(); }
    // Limited to the upper end (no lower limit); any thread.
    void SetPos(int nPos);
    int GetPos() const { return m_nPos.load(); }
    // The colour of the part not yet done; the previous one.
    COLORREF SetBkColor(COLORREF color);
    CGradientProgressCtrl& SetShowPercent(int on);

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
    void OnPaint() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintBands(CDC& dc, const CRect& rc, int extent) const;
    void PaintPercent(CDC& dc, CRect rc, int pos, int lower, int upper) const;

    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    std::atomic<int> m_nPos{0};
    COLORREF m_clrBkGround;
    COLORREF m_clrText = RGB(0, 0, 0);
    int m_bShowPercent = 0;
};
