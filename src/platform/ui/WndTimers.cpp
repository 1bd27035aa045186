// Timers by id, and the hover timer of TrackMouseEvent.
#include "platform/ui/Wnd.h"

#include "platform/ui/WndInternal.h"

#include <algorithm>

using namespace wnd_internal;

namespace {

CWnd::TimerObserver g_timerObserver;

} // namespace

void CWnd::SetTimerObserver(TimerObserver observer)
{
    g_timerObserver = std::move(observer);
}

void CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    if (!m_widget)
        return;
    if (g_timerObserver)
        g_timerObserver(*this, nIDEvent, nElapse);
    KillTimer(nIDEvent);
    const int ms = static_cast<int>(std::clamp(nElapse, kMinTimerMs, kMaxTimerMs));
    m_timers[nIDEvent] = m_widget->startTimer(ms, Qt::PreciseTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    if (m_widget)
        m_widget->killTimer(it->second);
    m_timers.erase(it);
    return TRUE;
}

bool CWnd::HandleTimer(int qtTimerId)
{
    if (qtTimerId == m_nHoverTimer) {
        m_widget->killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
        // As the original platform, from the mouse messages the window got, not
        // from the pointer device.
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(m_ptLastMouse))
            OnMouseHover(m_nLastMouseFlags, m_ptLastMouse);
        return true;
    }
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& timer) { return timer.second == qtTimerId; });
    if (it == m_timers.end())
        return false; // the widget's own
    WindowProc(WM_TIMER, it->first, 0);
    return true;
}
