#pragma once
// State the window layer's source files share: the posted-message event, the
// handle registry and the user-interface thread's capture, focus and dispatch
// bookkeeping. Not for use outside the layer.
#include "platform/ui/Wnd.h"

#include <QEvent>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace wnd_internal {

inline constexpr QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::User + 410);
inline constexpr UINT kMinTimerMs = 10;
inline constexpr UINT kMaxTimerMs = 0x7FFFFFFF;

// A posted message; a text it carries is its own and goes with it.
class CMessageEvent : public QEvent {
public:
    CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kMessageEvent), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    LPARAM LParam() const { return m_text ? reinterpret_cast<LPARAM>(m_text.get()) : m_lParam; }

    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    std::unique_ptr<std::string> m_text;
};

// Queues the event for the window of hWnd; FALSE (the event deleted) when
// there is no such window. Any thread.
BOOL PostEvent(HWND hWnd, std::unique_ptr<CMessageEvent> event);

// Handles to windows, shared with the threads that post.
struct HandleEntry {
    CWnd* wnd;
    QWidget* widget;
};
struct HandleRegistry {
    std::mutex mutex;
    std::unordered_map<HWND, HandleEntry> entries;
    HWND next = 0;
};
HandleRegistry& Registry();
// A fresh handle for wnd, whose posted messages go to widget.
HWND RegisterHandle(CWnd* wnd, QWidget* widget);

// Makes the top-level window of widget the active one, when it shows and is
// not already: focus given to a window of another top-level window moves the
// activation there, as on the original platform.
void ActivateWindowOf(QWidget* widget);

// User-interface thread only.
inline CWnd* g_pCapture = nullptr;
inline CWnd* g_pLastFocus = nullptr;
inline CWnd* g_pMainWnd = nullptr;
inline int g_dispatchDepth = 0;
// Screen point of the last mouse input, once there was some.
inline std::optional<CPoint> g_ptCursor;
// The window handling WM_SETCURSOR, whose cursor SetCursor sets.
inline CWnd* g_pCursorWnd = nullptr;

// MK_ flags of Qt's buttons and modifiers.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

} // namespace wnd_internal
