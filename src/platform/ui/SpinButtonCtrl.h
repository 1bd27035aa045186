#pragma once
// The up-down control of the original platform: a position in a 32-bit range
// (100..0 until one is set, so that up counts down) and two arrows. Each step
// first asks the parent with UDN_DELTAPOS (WM_NOTIFY with an NMUPDOWN: the
// position and the proposed change, +1 up and -1 down, reversed for a range
// whose lower end is above its upper end); a non-zero answer vetoes the step,
// and the parent may change iDelta. The notification is sent at the ends of
// the range too; the position then stays (or wraps round with UDS_WRAP).
//
// A press on an arrow steps once and, while held over it, again every 100 ms
// after 500 ms, without acceleration. With UDS_ARROWKEYS the Up and Down keys
// pressed in the buddy step it; they are taken from the buddy after the
// pre-translate chain and before the buddy's own handlers. The up-down writes
// its position into the buddy's text only with UDS_SETBUDDYINT (and reads
// the text back before each step); otherwise the buddy's text is the
// buddy's own. UDS_AUTOBUDDY takes the window made just before it as buddy.
#include "platform/ui/Wnd.h"

#include <memory>

class QTimer;

inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

class CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    // The previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& nLower, int& nUpper) const;
    // Kept inside the range; the previous position.
    int SetPos32(int nPos);
    // With UDS_SETBUDDYINT the buddy's number; lpbError is set when its text is none.
    int GetPos32(BOOL* lpbError = nullptr) const;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    // +1 for the upper arrow, -1 for the lower one, 0 for neither.
    int ArrowAt(CPoint point) const;
    void Step(int direction);
    void Repeat();
    void EndPress();
    void ReleaseBuddy();
    BOOL TakeArrowKey(const MSG* pMsg);
    bool ReadBuddy(int& nPos) const;
    void WriteBuddy();

    int m_nLower = 100;
    int m_nUpper = 0;
    int m_nPos = 0;
    HWND m_hBuddy = 0;
    int m_nPressed = 0; // the arrow held down
    bool m_bOverPressed = false;
    std::unique_ptr<QTimer> m_repeat;
};
