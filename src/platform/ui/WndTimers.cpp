// Timers by id.
#include "platform/ui/Wnd.h"

#include "platform/ui/WndInternal.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

using namespace wnd_internal;

void CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    if (!m_widget)
        return;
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

void CWnd::HandleTimer(int qtTimerId)
{
    if (qtTimerId == m_nHoverTimer) {
        m_widget->killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
        CPoint point = m_widget->mapFromGlobal(QCursor::pos());
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            OnMouseHover(MouseFlags(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()), point);
        return;
    }
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == qtTimerId) {
            OnTimer(id);
            return;
        }
    }
}
