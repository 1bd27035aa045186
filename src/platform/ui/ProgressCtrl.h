#pragma once
// The progress bar of the original platform: a range (0..100 at first), a
// position kept inside it and a step (10 at first). Its operations are
// messages to its own window (PBM_*), so a class derived from it sees them in
// WindowProc; from a worker thread SetPos and the other setters are posted,
// and the position is applied, and the bar repainted, on the user-interface
// thread. GetPos may be read from any thread.
#include "platform/ui/Wnd.h"

#include <atomic>

inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

class CProgressCtrl : public CWnd {
public:
    // Both ends as 16-bit numbers (PBM_SETRANGE).
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    // Each returns the previous position (0 when posted from a worker).
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    // Advances by the step; past the upper end the bar starts over from the lower end.
    int StepIt();
    int GetPos() const { return m_nPos.load(); }

protected:
    void OnPaint() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int MoveTo(int nPos); // clamped into the range; the previous position

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    std::atomic<int> m_nPos{0};
};
