#pragma once
// A window's own scroll bars (SB_HORZ, SB_VERT), as the original platform
// keeps them: a range, a page and a 32-bit position per bar, set through
// CWnd::SetScrollInfo. A position is clamped to max - page + 1; a bar whose
// range holds no more than a page (a maximum of 0, say) is hidden. A shown
// bar takes its width from the window's client area (at the right or bottom
// edge), which sends the window WM_SIZE.
//
// The bar does not move itself: it reports the user's scrolling to its window
// with WM_VSCROLL or WM_HSCROLL (LOWORD(wParam) an SB_ code, HIWORD the low 16
// bits of a thumb position, lParam 0), and the window sets the position.
// While the thumb is dragged it sends SB_THUMBTRACK on every move, then
// SB_THUMBPOSITION on release; the whole 32-bit position of the drag is
// GetScrollInfo's nTrackPos (SIF_TRACKPOS). Every gesture ends with
// SB_ENDSCROLL. Arrows and the trough repeat while held.
#include "platform/ui/Geometry.h"
#include "platform/ui/WinDefs.h"

#include <QBasicTimer>
#include <QWidget>

class CDC;
class CWnd;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_BOTH = 3;

inline constexpr UINT SIF_RANGE = 0x01;
inline constexpr UINT SIF_PAGE = 0x02;
inline constexpr UINT SIF_POS = 0x04;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// The width of a vertical bar and the height of a horizontal one.
inline constexpr int SM_CXVSCROLL = 17;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// An arrow button of a scroll bar or an up-down control: raised, or flat
// when pushed, with a triangle pointing up, down, left or right.
enum class ArrowDirection { Up, Down, Left, Right };
void DrawArrowButton(CDC& dc, const CRect& rect, ArrowDirection direction, bool bPushed, bool bEnabled = true);

// One scroll bar of a window: a child widget along its right or bottom edge.
class CScrollBar : public QWidget {
    Q_OBJECT

public:
    // The bar of a window; created (hidden) when bCreate is set.
    static CScrollBar* Of(const CWnd* pWnd, int nBar, bool bCreate);
    // The client area a window's shown bars leave it.
    static CRect ClientArea(const QWidget* pWindow);

    // Applies the fields of info's mask; the position afterwards.
    int SetInfo(const SCROLLINFO& info, BOOL bRedraw);
    void GetInfo(SCROLLINFO* pInfo, UINT nMask) const;
    void Show(bool bShow);
    bool IsShown() const { return m_bShown; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };
    struct Layout {
        int arrow = 0;      // length of each arrow button
        int trackEnd = 0;   // where the second arrow starts
        int thumbStart = 0; // thumbLength 0: no thumb
        int thumbLength = 0;
    };

    CScrollBar(QWidget* pWindow, int nBar);
    bool Vertical() const { return m_nBar == SB_VERT; }
    int Along(QPoint point) const { return Vertical() ? point.y() : point.x(); }
    int Length() const { return m_nLength; } // along the bar, without the corner
    int MaxPos() const;
    Layout Measure(int nPos) const;
    Part HitTest(int along) const;
    int PosFromThumb(int thumbStart) const;
    void Place();
    void Report(UINT nSBCode, int nPos = 0);
    void Step();
    CRect PartRect(int start, int length) const;

    int m_nBar;
    SCROLLINFO m_info;
    bool m_bShown = false;
    int m_nLength = 0;
    Part m_pressed = Part::None;
    int m_nTrackPos = 0;
    int m_nGrab = 0; // pointer offset inside the thumb while it is dragged
    int m_nPointer = 0;
    QBasicTimer m_repeat;
};
