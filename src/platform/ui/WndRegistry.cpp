// The handle registry: handles of live windows, looked up from any thread.
#include "platform/ui/Wnd.h"

#include "platform/ui/WndBridge.h"
#include "platform/ui/WndInternal.h"

#include <QCoreApplication>

using namespace wnd_internal;

HandleRegistry& wnd_internal::Registry()
{
    static HandleRegistry registry;
    return registry;
}

HWND wnd_internal::RegisterHandle(CWnd* wnd, QWidget* widget)
{
    std::lock_guard lock(Registry().mutex);
    HandleRegistry& registry = Registry();
    HWND hWnd;
    do
        hWnd = ++registry.next;
    while (hWnd == 0 || registry.entries.count(hWnd));
    registry.entries[hWnd] = {wnd, widget};
    return hWnd;
}

void CWnd::Unregister()
{
    if (m_hWnd) {
        std::lock_guard lock(Registry().mutex);
        Registry().entries.erase(m_hWnd);
        m_hWnd = 0;
    }
    if (g_pCapture == this)
        g_pCapture = nullptr;
    if (g_pLastFocus == this)
        g_pLastFocus = nullptr;
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
    if (g_pCursorWnd == this)
        g_pCursorWnd = nullptr;
    m_timers.clear();
    m_nHoverTimer = 0;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    std::lock_guard lock(Registry().mutex);
    auto it = Registry().entries.find(hWnd);
    return it == Registry().entries.end() ? nullptr : it->second.wnd;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* bridge = dynamic_cast<const CWndBridge*>(widget); bridge && bridge->Owner())
            return bridge->Owner();
    }
    return nullptr;
}

BOOL CWnd::PostMessageTo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostEvent(hWnd, std::make_unique<CMessageEvent>(message, wParam, lParam));
}

BOOL CWnd::PostTextMessageTo(HWND hWnd, UINT message, WPARAM wParam, std::string text)
{
    auto event = std::make_unique<CMessageEvent>(message, wParam, 0);
    event->m_text = std::make_unique<std::string>(std::move(text));
    return PostEvent(hWnd, std::move(event));
}

BOOL wnd_internal::PostEvent(HWND hWnd, std::unique_ptr<CMessageEvent> event)
{
    std::lock_guard lock(Registry().mutex);
    auto it = Registry().entries.find(hWnd);
    if (hWnd == 0 || it == Registry().entries.end())
        return FALSE; // the event, and a text it carries, go here
    // Posting is thread-safe; the entry is removed before the widget goes, and
    // Qt deletes the events still queued for a widget that is deleted.
    QCoreApplication::postEvent(it->second.widget, event.release());
    return TRUE;
}
