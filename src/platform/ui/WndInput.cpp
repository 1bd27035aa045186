// Input routing: Qt's events of a window's widget become window messages
// (mouse with capture, wheel, keys and characters through the pre-translate
// chain, focus, size, leave); capture, hover and focus.
#include "platform/ui/Wnd.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/WndBridge.h"
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

using namespace wnd_internal;

namespace {

// Middle and other buttons map to 0 and RouteMouse drops them; a move maps whatever buttons are
// held.
UINT MouseMessage(const QMouseEvent& e)
{
    const bool left = e.button() == Qt::LeftButton;
    const bool right = e.button() == Qt::RightButton;
    switch (e.type()) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease:
        return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick:
        return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
    default:
        return 0;
    }
}

LPARAM KeyLParam(const QKeyEvent& e)
{
    // The repeat count of 1 sits in bits 0–15, the scan code in bits 16–23, bit 30 for
    // auto-repeat, and bits 30–31 on release. For example, scan code 0x1E gives 0x001E0001 on
    // press and 0xC01E0001 on release.
    LPARAM l = 1 | static_cast<LPARAM>((e.nativeScanCode() & 0xFF) << 16);
    if (e.isAutoRepeat())
        l |= 1 << 30;
    if (e.type() == QEvent::KeyRelease)
        l |= static_cast<LPARAM>(0xC0000000u);
    return l;
}

// Makes an event current for one window and counts nesting per window and globally. The destructor
// restores the previous event, so after a nested dispatch Default again sees the outer event.
class DispatchScope {
public:
    DispatchScope(QEvent*& current, QEvent* e, int& depth) : m_current(current), m_saved(current), m_depth(depth)
    {
        m_current = e;
        ++m_depth;
        ++g_dispatchDepth;
    }
    ~DispatchScope()
    {
        m_current = m_saved;
        --m_depth;
        --g_dispatchDepth;
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    QEvent*& m_current;
    QEvent* m_saved;
    int& m_depth;
};

} // namespace

UINT wnd_internal::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT flags = 0;
    flags |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    flags |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    flags |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    flags |= mods & Qt::ShiftModifier ? MK_SHIFT : 0;
    flags |= mods & Qt::ControlModifier ? MK_CONTROL : 0;
    return flags;
}

bool CWnd::HandleEvent(QEvent* e)
{
    DispatchScope scope(m_pCurrentEvent, e, m_nDispatchDepth);
    // Posted messages go to HandlePosted and never to Qt.
    if (e->type() == kMessageEvent) {
        auto* message = static_cast<CMessageEvent*>(e);
        HandlePosted(message->m_message, message->m_wParam, message->LParam());
        return true;
    }
    // Neither a disabled window nor one inside it takes input; the widget's
    // own handling drops it.
    if (dynamic_cast<QInputEvent*>(e) && m_widget && !m_widget->isEnabled())
        return m_pBridge->CallBase(e);
    // Routed cases return true so Qt counts them handled; unlisted types get the widget's own
    // handling.
    switch (e->type()) {
    case QEvent::Paint:
        HandlePaint(static_cast<QPaintEvent*>(e));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        RouteMouse(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::Wheel:
        RouteWheel(static_cast<QWheelEvent*>(e));
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        RouteKey(static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::FocusIn: {
        // The window that had focus last becomes the previous window; refocusing the same window
        // passes null.
        CWnd* previous = g_pLastFocus == this ? nullptr : g_pLastFocus;
        g_pLastFocus = this;
        OnSetFocus(previous);
        return true;
    }
    case QEvent::FocusOut:
        // At FocusOut Qt's focus widget is the window taking focus, or null when focus leaves the
        // application.
        OnKillFocus(FromWidget(QApplication::focusWidget()));
        return true;
    case QEvent::Timer:
        // Timer ids that HandleTimer does not claim fall to the widget's own handling.
        return HandleTimer(static_cast<QTimerEvent*>(e)->timerId()) || m_pBridge->CallBase(e);
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        m_pBridge->CallBase(e);
        // The base runs first so the widget's geometry is current when OnSize reads the client
        // area.
        ReportSize();
        return true;
    case QEvent::Leave:
        m_pBridge->CallBase(e);
        if (m_bTrackLeave) {
            // The leave is reported once per TrackMouseEvent. The flag is cleared before the
            // handler, so the handler can request it again.
            m_bTrackLeave = false;
            OnMouseLeave();
        }
        return true;
    case QEvent::Close:
        e->ignore(); // the window decides in OnClose
        OnClose();
        return true;
    default:
        return m_pBridge->CallBase(e);
    }
}

void CWnd::ReportSize()
{
    if (!m_widget)
        return;
    const UINT type = m_widget->isMinimized() ? SIZE_MINIMIZED : m_widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const CRect client = CScrollBar::ClientArea(m_widget);
    OnSize(type, client.Width(), client.Height());
}

void CWnd::RouteMouse(QMouseEvent* e)
{
    // Accepted at once, so Qt never passes a mouse event to the parent, not even a dropped one.
    e->accept();
    const UINT message = MouseMessage(*e);
    if (!message)
        return;
    const QPoint screen = e->globalPosition().toPoint();
    CWnd* target = this;
    // Capture takes every mouse message. Without capture, a move or release outside this widget
    // (Qt keeps sending to the pressed widget) goes to the window under the pointer.
    if (g_pCapture && g_pCapture != this) {
        target = g_pCapture;
    } else if (!g_pCapture && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP) &&
               !m_widget->rect().contains(e->position().toPoint())) {
        // Without a capture the window under the pointer gets the input.
        target = FromWidget(QApplication::widgetAt(screen));
    }
    // The cursor position is stored even when no window takes the message.
    g_ptCursor = screen;
    if (!target || !target->GetWidget())
        return;
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    // The handler may end the window; its widget is watched.
    const QPointer<QWidget> targetWidget = target->GetWidget();
    if (target == this) {
        DispatchMouse(message, flags, e->position().toPoint());
    } else {
        const QPoint local = target->GetWidget()->mapFromGlobal(screen);
        // A copy carries coordinates local to the target and becomes the target's current event,
        // so its Default works with its own coordinates.
        QMouseEvent moved(e->type(), local, screen, e->button(), e->buttons(), e->modifiers());
        DispatchScope scope(target->m_pCurrentEvent, &moved, target->m_nDispatchDepth);
        target->DispatchMouse(message, flags, local);
    }
    // A press activates its window, after the window's own handler (a list
    // button closes its open list before the click takes the focus from it).
    const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (press && targetWidget)
        ActivateWindowOf(targetWidget);
}

void CWnd::DispatchMouse(UINT message, UINT flags, CPoint point)
{
    m_ptLastMouse = point;
    m_nLastMouseFlags = flags;
    // WM_SETCURSOR is sent only without a capture.
    if (!g_pCapture)
        SendSetCursor(message);
    // The WM_SETCURSOR handler may have destroyed the window.
    if (!m_widget)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    MSG msg{this, message, flags, MAKELPARAM(point.x, point.y), screen};
    // A pre-translator or the input hook can consume the message, and then no On handler runs.
    if (WalkPreTranslateTree(msg) || RunInputHook(msg))
        return;
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        break;
    default:
        break;
    }
}

void CWnd::RouteWheel(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    // The vertical delta is used unless it is zero. For example, (0,120) gives 120 and (-120,0)
    // gives -120.
    const short zDelta = static_cast<short>(delta.y() ? delta.y() : delta.x());
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    const CPoint screen = e->globalPosition().toPoint();
    g_ptCursor = screen;
    CWnd* target = g_pCapture && g_pCapture->GetWidget() ? g_pCapture : this;
    MSG msg{target, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<unsigned>(zDelta)), MAKELPARAM(screen.x, screen.y), screen};
    // A message consumed by a pre-translator reaches no OnMouseWheel.
    if (!target->WalkPreTranslateTree(msg)) {
        // A window that leaves the wheel to its default handling passes it to
        // its parent, up to the top-level window; Qt's own propagation is not used.
        for (CWnd* wnd = target; wnd && wnd->GetWidget();) {
            // Accepting before each handler lets Default's ignore mark the wheel unhandled.
            e->accept();
            DispatchScope scope(wnd->m_pCurrentEvent, e, wnd->m_nDispatchDepth);
            wnd->OnMouseWheel(flags, zDelta, screen);
            // The walk stops when the wheel is handled, when the window is destroyed, or at the
            // top-level window.
            if (e->isAccepted() || !wnd->GetWidget() || wnd->GetWidget()->isWindow())
                break;
            wnd = wnd->GetParent();
        }
    }
    // Always accepted at the end, so Qt's own propagation never runs.
    e->accept();
}

void CWnd::RouteKey(QKeyEvent* e)
{
    e->accept();
    const UINT vk = VirtualKeyOf(*e);
    const bool down = e->type() == QEvent::KeyPress;
    // The high word of the lParam holds the scan code and the repeat and transition bits.
    const UINT flags = HIWORD(static_cast<std::uintptr_t>(KeyLParam(*e)));
    // The key state is recorded before pre-translators and hooks see the message.
    NoteKeyState(vk, down);
    MSG msg{this, down ? WM_KEYDOWN : WM_KEYUP, vk, KeyLParam(*e), GetCursorPos()};
    if (WalkPreTranslateTree(msg) || RunInputHook(msg))
        return;
    if (!down) {
        OnKeyUp(vk, 1, flags);
        return;
    }
    // Default reads this flag to tell the OnKeyDown call from the OnChar calls.
    m_bCharPhase = false;
    if (vk)
        OnKeyDown(vk, 1, flags);
    // One WM_CHAR goes out per character of the key's text; a key with no text sends none.
    for (QChar ch : e->text()) {
        MSG charMsg{this, WM_CHAR, ch.unicode(), KeyLParam(*e), msg.pt};
        // A handler that destroyed the window ends the loop.
        if (!m_widget || WalkPreTranslateTree(charMsg) || RunInputHook(charMsg))
            return;
        m_bCharPhase = true;
        OnChar(ch.unicode(), 1, flags);
    }
    m_bCharPhase = false;
}

void CWnd::SendSetCursor(UINT message)
{
    // g_pCursorWnd names the window whose cursor is asked for during the send. It is restored
    // afterwards for nested sends.
    CWnd* saved = std::exchange(g_pCursorWnd, this);
    SendMessage(WM_SETCURSOR, m_hWnd, MAKELPARAM(HTCLIENT, message));
    g_pCursorWnd = saved;
}

void CWnd::ChangeCapture(CWnd* pNew)
{
    CWnd* previous = g_pCapture;
    g_pCapture = pNew;
    // WM_CAPTURECHANGED goes to the losing window only when capture really moves; its lParam is
    // the new window's handle, or 0.
    if (previous && previous != pNew)
        previous->SendMessage(WM_CAPTURECHANGED, 0, pNew ? static_cast<LPARAM>(pNew->m_hWnd.load()) : 0);
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_pCapture;
    ChangeCapture(this);
    // Returns the window that held the capture before.
    return previous;
}

BOOL CWnd::ReleaseCapture()
{
    ChangeCapture(nullptr);
    return TRUE;
}

CWnd* CWnd::GetCapture()
{
    return g_pCapture;
}

void CWnd::TrackMouseEvent(UINT flags, UINT hoverMs)
{
    if (!m_widget)
        return;
    if (flags & TME_LEAVE)
        m_bTrackLeave = true;
    if (flags & TME_HOVER) {
        if (m_nHoverTimer)
            m_widget->killTimer(m_nHoverTimer);
        // The delay is clamped to 1..kMaxTimerMs, so 0 becomes 1. A second call restarts the
        // timer.
        m_nHoverTimer = m_widget->startTimer(static_cast<int>(std::clamp(hoverMs, 1u, kMaxTimerMs)));
    }
}

void wnd_internal::ActivateWindowOf(QWidget* widget)
{
    QWidget* top = widget->window();
    // A hidden or already active window is left alone.
    if (!top->isVisible() || QApplication::activeWindow() == top)
        return;
    top->activateWindow();             // the window system's focus
    QApplication::setActiveWindow(top); // at once, as the original platform does
}

CWnd* CWnd::SetFocus()
{
    // Returns the previous focus window even when this window has no widget.
    CWnd* previous = GetFocus();
    if (m_widget) {
        ActivateWindowOf(m_widget);
        m_widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromWidget(QApplication::focusWidget());
}
