/*
 * Implements a window's scroll bars as child widgets, one per direction, found by object name and
 * created on first use. SetInfo keeps range, page and position consistent, and shows a bar only
 * while the page is smaller than the range. Showing or hiding a bar places both bars again and
 * resizes the window's client area. Measure turns the state into pixel parts, which HitTest,
 * PosFromThumb and paintEvent all share. Mouse input only reports WM_HSCROLL or WM_VSCROLL to the
 * owner, and the position changes when the owner sets it through the CWnd calls at the end.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/ui/DC.h"
#include "platform/ui/KeptSurface.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndBridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The smallest thumb in pixels, so a tiny page still leaves something to grab.
constexpr int kMinThumb = 8;
constexpr int kFirstRepeatMs = 200;
constexpr int kRepeatMs = 50;

const char* BarName(int nBar)
{
    // The object name tells a window's two bars apart, and Of finds an existing bar by it.
    return nBar == SB_VERT ? "qrv-vscroll" : "qrv-hscroll";
}

// The context of a bar's paint: the bar is a widget of its window, not a window.
class CBarPaintDC : public CDC {
public:
    CBarPaintDC(QWidget* pBar, const QRegion& region) { BeginWidget(nullptr, pBar, region); }
};

} // namespace

CScrollBar::CScrollBar(QWidget* pWindow, int nBar) : QWidget(pWindow), m_nBar(nBar)
{
    setObjectName(BarName(nBar));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new bar starts hidden until SetInfo finds that its range needs it. The filter lets the bar
    // follow the window's resizes.
    hide();
    pWindow->installEventFilter(this);
}

CScrollBar* CScrollBar::Of(const CWnd* pWnd, int nBar, bool bCreate)
{
    QWidget* window = pWnd ? pWnd->GetWidget() : nullptr;
    if (!window || (nBar != SB_HORZ && nBar != SB_VERT))
        return nullptr;
    auto* bar = window->findChild<CScrollBar*>(BarName(nBar), Qt::FindDirectChildrenOnly);
    // With bCreate false a missing bar stays null, so queries never create one.
    return bar || !bCreate ? bar : new CScrollBar(window, nBar);
}

CRect CScrollBar::ClientArea(const QWidget* pWindow)
{
    CRect area(0, 0, pWindow->width(), pWindow->height());
    for (auto* bar : pWindow->findChildren<CScrollBar*>(Qt::FindDirectChildrenOnly)) {
        // Each shown bar takes SM_CXVSCROLL off the client width or height. The results are kept
        // at zero or more for very small windows.
        if (bar->m_bShown)
            (bar->Vertical() ? area.right : area.bottom) -= SM_CXVSCROLL;
    }
    area.right = std::max(area.right, 0);
    area.bottom = std::max(area.bottom, 0);
    return area;
}

// ---------------------------------------------------------------- state

int CScrollBar::MaxPos() const
{
    // The highest position that still shows a full page. Range 0..99 with page 10 gives 99 - 9 =
    // 90; a page of 0 counts as 1.
    return m_info.nMax - static_cast<int>(std::max(m_info.nPage, 1u) - 1);
}

int CScrollBar::SetInfo(const SCROLLINFO& info, BOOL bRedraw)
{
    if (info.fMask & SIF_RANGE) {
        m_info.nMin = info.nMin;
        // An upper end below the lower end is raised to it, so span is always at least 1.
        m_info.nMax = std::max(info.nMax, info.nMin);
    }
    const auto span = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
    // The page never exceeds the span, whether it is newly given or kept from before a range
    // change.
    if (info.fMask & SIF_PAGE)
        m_info.nPage = static_cast<UINT>(std::min<long long>(info.nPage, span));
    else
        m_info.nPage = static_cast<UINT>(std::min<long long>(m_info.nPage, span));
    if (info.fMask & SIF_POS)
        m_info.nPos = info.nPos;
    // The clamp's top is kept at least nMin, so a page as large as the span still gives a valid
    // range.
    m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, std::max(MaxPos(), m_info.nMin));
    // Visibility changes only with range or page. Range 0..99 with page 100 hides the bar; with
    // page 10 it shows the bar.
    if (info.fMask & (SIF_RANGE | SIF_PAGE))
        Show(m_info.nMax > m_info.nMin && static_cast<long long>(m_info.nPage) < span);
    if (bRedraw)
        update();
    // Returns the position after clamping, which may differ from the one asked for.
    return m_info.nPos;
}

void CScrollBar::GetInfo(SCROLLINFO* pInfo, UINT nMask) const
{
    pInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        pInfo->nMin = m_info.nMin;
        pInfo->nMax = m_info.nMax;
    }
    if (nMask & SIF_PAGE)
        pInfo->nPage = m_info.nPage;
    if (nMask & SIF_POS)
        pInfo->nPos = m_info.nPos;
    // While the thumb is dragged, the tracked position differs from nPos, which only the owner
    // changes.
    if (nMask & SIF_TRACKPOS)
        pInfo->nTrackPos = m_pressed == Part::Thumb ? m_nTrackPos : m_info.nPos;
}

void CScrollBar::Show(bool bShow)
{
    // Returning when nothing changed avoids sending the window another resize.
    if (bShow == m_bShown)
        return;
    m_bShown = bShow;
    QWidget* window = parentWidget();
    CWnd* owner = CWnd::FromWidget(window);
    const DWORD style = Vertical() ? WS_VSCROLL : WS_HSCROLL;
    // The window style mirrors the bar, so code that reads WS_VSCROLL or WS_HSCROLL sees its
    // state.
    if (owner)
        owner->ModifyStyle(bShow ? 0 : style, bShow ? style : 0);
    // Both bars are placed again, because one bar's visibility changes the other bar's length.
    for (auto* bar : window->findChildren<CScrollBar*>(Qt::FindDirectChildrenOnly))
        bar->Place();
    // The client area changed: the window hears WM_SIZE.
    QResizeEvent resize(window->size(), window->size());
    QApplication::sendEvent(window, &resize);
}

void CScrollBar::Place()
{
    const QWidget* window = parentWidget();
    const CRect client = ClientArea(window);
    // The vertical bar also covers the corner between the two bars.
    m_nLength = Vertical() ? client.bottom : client.right;
    // The vertical bar spans the full window height beside the client area; the horizontal bar
    // spans only the client width under it.
    if (Vertical())
        setGeometry(client.right, 0, SM_CXVSCROLL, window->height());
    else
        setGeometry(0, client.bottom, client.right, SM_CXVSCROLL);
    setVisible(m_bShown);
}

bool CScrollBar::eventFilter(QObject* watched, QEvent* e)
{
    // Returns false so the window still handles its own resize.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        Place();
    return false;
}

// ---------------------------------------------------------------- geometry

CScrollBar::Layout CScrollBar::Measure(int nPos) const
{
    Layout layout;
    const int length = Length();
    // Each arrow takes at most half the length, so a very short bar is all arrows and has no
    // track.
    layout.arrow = std::min(SM_CXVSCROLL, length / 2);
    layout.trackEnd = length - layout.arrow;
    const int track = layout.trackEnd - layout.arrow;
    const long long span = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
    // The thumb is the page's share of the track, or SM_CXVSCROLL long when there is no page. A
    // 100-pixel track with range 0..99 and page 10 gives a thumb of 10.
    int thumb = m_info.nPage ? static_cast<int>(track * static_cast<long long>(m_info.nPage) / span) : SM_CXVSCROLL;
    thumb = std::max(thumb, kMinThumb);
    // When the thumb would fill the track, the layout has no thumb. HitTest and paintEvent read a
    // zero thumbLength as no thumb.
    if (thumb >= track)
        return layout;
    const long long travel = static_cast<long long>(MaxPos()) - m_info.nMin;
    // With that track, travel 90 and position 45, the thumb starts 45 * 90 / 90 = 45 pixels past
    // the arrow.
    const long long offset = travel > 0 ? (static_cast<long long>(nPos) - m_info.nMin) * (track - thumb) / travel : 0;
    layout.thumbStart = layout.arrow + static_cast<int>(offset);
    layout.thumbLength = thumb;
    return layout;
}

CScrollBar::Part CScrollBar::HitTest(int along) const
{
    const Layout layout = Measure(m_info.nPos);
    // Points beyond the length fall in the corner under the vertical bar, which does nothing.
    if (along >= Length())
        return Part::None;
    if (along < layout.arrow)
        return Part::LineUp;
    if (along >= layout.trackEnd)
        return Part::LineDown;
    if (layout.thumbLength == 0)
        return Part::None;
    if (along < layout.thumbStart)
        return Part::PageUp;
    if (along >= layout.thumbStart + layout.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

int CScrollBar::PosFromThumb(int thumbStart) const
{
    const Layout layout = Measure(m_info.nPos);
    const int room = layout.trackEnd - layout.arrow - layout.thumbLength;
    const long long travel = static_cast<long long>(MaxPos()) - m_info.nMin;
    if (room <= 0 || travel <= 0)
        return m_info.nMin;
    // Dragging past either end pins the thumb at that end.
    const long long offset = std::clamp(thumbStart - layout.arrow, 0, room);
    // Rounds to the nearest position: room 80, travel 90 and an offset of 45 give (4050 + 40) / 80
    // = 51, where truncation would give 50.
    return m_info.nMin + static_cast<int>((offset * travel + room / 2) / room);
}

CRect CScrollBar::PartRect(int start, int length) const
{
    return Vertical() ? CRect(0, start, width(), start + length) : CRect(start, 0, start + length, height());
}

// ---------------------------------------------------------------- input

void CScrollBar::Report(UINT nSBCode, int nPos)
{
    // The part code goes in the low word of wParam and the position in the high word.
    if (CWnd* owner = CWnd::FromWidget(parentWidget()))
        owner->SendMessage(Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nSBCode, static_cast<unsigned>(nPos)), 0);
}

void CScrollBar::Step()
{
    switch (m_pressed) {
    case Part::LineUp:
        Report(SB_LINEUP);
        break;
    case Part::LineDown:
        Report(SB_LINEDOWN);
        break;
    // Steps only report to the owner, and the thumb moves only when the owner sets the position.
    case Part::PageUp:
    case Part::PageDown:
        // The trough repeats until the thumb reaches the pointer.
        if (HitTest(m_nPointer) == m_pressed)
            Report(m_pressed == Part::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        break;
    default:
        break;
    }
}

void CScrollBar::mousePressEvent(QMouseEvent* e)
{
    // A press with another button, or a press while a part is already held, is ignored.
    if (e->button() != Qt::LeftButton || m_pressed != Part::None)
        return;
    m_nPointer = Along(e->position().toPoint());
    m_pressed = HitTest(m_nPointer);
    if (m_pressed == Part::None)
        return;
    if (m_pressed == Part::Thumb) {
        m_nTrackPos = m_info.nPos;
        // The grab offset keeps the pointer at the same spot on the thumb throughout the drag.
        m_nGrab = m_nPointer - Measure(m_info.nPos).thumbStart;
    } else {
        // Steps once at once, then repeats after a 200 ms pause; timerEvent then shortens the
        // interval to 50 ms.
        Step();
        m_repeat.start(kFirstRepeatMs, Qt::PreciseTimer, this);
    }
    update();
}

void CScrollBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a press, so fast clicks on an arrow keep stepping.
    mousePressEvent(e);
}

void CScrollBar::mouseMoveEvent(QMouseEvent* e)
{
    // The pointer is recorded even when no drag is under way, because Step's trough test reads it.
    m_nPointer = Along(e->position().toPoint());
    if (m_pressed != Part::Thumb)
        return;
    const int pos = PosFromThumb(m_nPointer - m_nGrab);
    // Only changes of the tracked position are reported.
    if (pos == m_nTrackPos)
        return;
    m_nTrackPos = pos;
    update();
    Report(SB_THUMBTRACK, pos);
}

void CScrollBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || m_pressed == Part::None)
        return;
    const Part pressed = m_pressed;
    m_repeat.stop();
    // This is sent before m_pressed is cleared, so an owner asking for SIF_TRACKPOS in its handler
    // still gets the dragged position.
    if (pressed == Part::Thumb)
        Report(SB_THUMBPOSITION, m_nTrackPos);
    m_pressed = Part::None;
    update();
    // Each press ends with SB_ENDSCROLL, sent after the pressed look has been cleared.
    Report(SB_ENDSCROLL);
}

void CScrollBar::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_repeat.timerId())
        return;
    // Restarting the timer turns the longer first delay into the repeat interval.
    m_repeat.start(kRepeatMs, Qt::PreciseTimer, this);
    Step();
}

// ---------------------------------------------------------------- painting

void CScrollBar::paintEvent(QPaintEvent* e)
{
    CBarPaintDC dc(this, e->region());
    // During a drag the thumb is drawn at the tracked position, because nPos changes only when the
    // owner sets it.
    const Layout layout = Measure(m_pressed == Part::Thumb ? m_nTrackPos : m_info.nPos);
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled) && layout.thumbLength > 0; // its own state
    const ArrowDirection first = Vertical() ? ArrowDirection::Up : ArrowDirection::Left;
    const ArrowDirection second = Vertical() ? ArrowDirection::Down : ArrowDirection::Right;
    DrawArrowButton(dc, PartRect(0, layout.arrow), first, m_pressed == Part::LineUp, enabled);
    DrawArrowButton(dc, PartRect(layout.trackEnd, Length() - layout.trackEnd), second, m_pressed == Part::LineDown,
                    enabled);
    // With no thumb, thumbEnd and troughStart make both trough fills cover the whole track.
    const int thumbEnd = layout.thumbLength ? layout.thumbStart + layout.thumbLength : layout.arrow;
    const int troughStart = layout.thumbLength ? layout.thumbStart : layout.trackEnd;
    // The trough on each side of the thumb, darkened while it is held.
    dc.FillSolidRect(PartRect(layout.arrow, troughStart - layout.arrow),
                     GetSysColor(m_pressed == Part::PageUp ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR));
    dc.FillSolidRect(PartRect(thumbEnd, layout.trackEnd - thumbEnd),
                     GetSysColor(m_pressed == Part::PageDown ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR));
    if (layout.thumbLength) {
        CRect thumb = PartRect(layout.thumbStart, layout.thumbLength);
        dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    // Fills the part past the length, which is the corner of a vertical bar; for a horizontal bar
    // this rectangle is empty.
    dc.FillSolidRect(PartRect(Length(), (Vertical() ? height() : width()) - Length()), GetSysColor(COLOR_BTNFACE));
}

void DrawArrowButton(CDC& dc, const CRect& rect, ArrowDirection direction, bool bPushed, bool bEnabled)
{
    CRect face = rect;
    if (bPushed) {
        dc.FillSolidRect(face, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(face, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc.DrawEdge(&face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    // A triangle of half the smaller side's width, centred (one pixel lower
    // and to the right when pushed).
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    // The width is odd and at least 3. A 16 by 16 button gives 8 | 1 = 9 across and 9 / 2 + 1 = 5
    // deep.
    const int across = std::max((std::min(rect.Width(), rect.Height()) / 2) | 1, 3);
    const int depth = across / 2 + 1;
    const int shift = bPushed ? 1 : 0;
    const int cx = (rect.left + rect.right) / 2 + shift;
    const int cy = (rect.top + rect.bottom) / 2 + shift;
    CPoint points[3];
    if (vertical) {
        const int tip = direction == ArrowDirection::Up ? cy - depth / 2 : cy + depth / 2;
        const int base = direction == ArrowDirection::Up ? tip + depth - 1 : tip - depth + 1;
        points[0] = {cx, tip};
        points[1] = {cx - across / 2, base};
        points[2] = {cx + across / 2, base};
    } else {
        const int tip = direction == ArrowDirection::Left ? cx - depth / 2 : cx + depth / 2;
        const int base = direction == ArrowDirection::Left ? tip + depth - 1 : tip - depth + 1;
        points[0] = {tip, cy};
        points[1] = {base, cy - across / 2};
        points[2] = {base, cy + across / 2};
    }
    const COLORREF color = GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    // Restoring the saved state deselects the local pen and brush before they are destroyed.
    const int saved = dc.SaveDC();
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Polygon(points, 3);
    dc.RestoreDC(saved);
}

// ---------------------------------------------------------------- the window's side

BOOL CWnd::SetScrollInfo(int nBar, const SCROLLINFO* lpScrollInfo, BOOL bRedraw)
{
    // Setting creates the bar on first use; the same holds for SetScrollPos.
    CScrollBar* bar = CScrollBar::Of(this, nBar, true);
    if (!bar || !lpScrollInfo)
        return FALSE;
    bar->SetInfo(*lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask) const
{
    // Reading never creates a bar, so a window without one gets FALSE.
    const CScrollBar* bar = CScrollBar::Of(this, nBar, false);
    if (!bar || !lpScrollInfo)
        return FALSE;
    bar->GetInfo(lpScrollInfo, nMask);
    return TRUE;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    CScrollBar* bar = CScrollBar::Of(this, nBar, true);
    // The result is 0 only when there is no window or nBar is neither SB_HORZ nor SB_VERT.
    if (!bar)
        return 0;
    SCROLLINFO info;
    bar->GetInfo(&info, SIF_POS);
    const int previous = info.nPos;
    info.fMask = SIF_POS;
    info.nPos = nPos;
    bar->SetInfo(info, bRedraw);
    // Returns the position from before the call, not the new clamped one.
    return previous;
}

int CWnd::GetScrollPos(int nBar) const
{
    SCROLLINFO info;
    return GetScrollInfo(nBar, &info, SIF_POS) ? info.nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = nMinPos;
    info.nMax = nMaxPos;
    SetScrollInfo(nBar, &info, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    SCROLLINFO info;
    // Without a bar, both ends read as zero.
    if (!GetScrollInfo(nBar, &info, SIF_RANGE))
        info.nMin = info.nMax = 0;
    *lpMinPos = info.nMin;
    *lpMaxPos = info.nMax;
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO info;
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // Follows the same rule as MaxPos: range 0..99 with page 10 gives 90.
    return info.nMax - static_cast<int>(std::max(info.nPage, 1u) - 1);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (nBar == SB_BOTH || static_cast<int>(nBar) == bar) {
            // Hiding never creates a missing bar, because bCreate follows bShow.
            if (CScrollBar* scrollBar = CScrollBar::Of(this, bar, bShow))
                scrollBar->Show(bShow);
        }
    }
}

void CWnd::ScrollWindow(int xAmount, int yAmount, const CRect* lpRect, const CRect* lpClipRect)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    CRect client;
    GetClientRect(&client);
    // The scrolled area is the client area, cut to lpRect and then to lpClipRect.
    QRect area = lpRect ? QRect(*lpRect) & QRect(client) : QRect(client);
    if (lpClipRect)
        area &= QRect(*lpClipRect);
    // A kept surface is shifted inside its image and the area is repainted from it. Other windows
    // use Qt's own widget scroll.
    if (CKeptSurface* surface = CKeptSurface::Of(widget)) {
        surface->Scroll(area, xAmount, yAmount);
        widget->update(area);
    } else {
        widget->scroll(xAmount, yAmount, area);
    }
    // Child windows move only when the whole client area scrolls.
    if (lpRect)
        return;
    // Scrolling the whole client area moves the child windows with it.
    for (QObject* child : widget->children()) {
        // Only children that are bridges with an owner window are moved.
        if (auto* bridge = dynamic_cast<CWndBridge*>(child); bridge && bridge->Owner())
            bridge->Widget()->move(bridge->Widget()->pos() + QPoint(xAmount, yAmount));
    }
}
