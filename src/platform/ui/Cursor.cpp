/*
 * Keeps cursor position and shape for windows over Qt. A position set here overrides the one Qt
 * reports. Shapes go to the window in g_pCursorWnd, or else to the widget under the pointer.
 */
#include "platform/ui/Cursor.h"

#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QCursor>

#include <array>
#include <utility>

using namespace wnd_internal;

namespace {

QWidget* CursorWidget()
{
    if (g_pCursorWnd && g_pCursorWnd->GetWidget())
        return g_pCursorWnd->GetWidget();
    return QApplication::widgetAt(QPoint(GetCursorPos()));
}

} // namespace

BOOL GetCursorPos(CPoint* point)
{
    if (!point)
        return FALSE;
    *point = GetCursorPos();
    return TRUE;
}

CPoint GetCursorPos()
{
    // After SetCursorPos, this returns the position set there rather than the one Qt reports.
    return g_ptCursor ? *g_ptCursor : CPoint(QCursor::pos());
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    g_ptCursor = CPoint(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    static HCURSOR s_current = nullptr;
    const HCURSOR previous = std::exchange(s_current, cursor);
    if (QWidget* widget = CursorWidget())
        widget->setCursor(cursor ? *cursor : QCursor(Qt::BlankCursor));
    return previous;
}

HCURSOR LoadStandardCursor(UINT idc)
{
    static const std::array<std::pair<UINT, Qt::CursorShape>, 7> kShapes{{
        {IDC_ARROW, Qt::ArrowCursor},
        {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},
        {IDC_SIZEWE, Qt::SizeHorCursor},
        {IDC_SIZENS, Qt::SizeVerCursor},
        {IDC_SIZEALL, Qt::SizeAllCursor},
        {IDC_HAND, Qt::PointingHandCursor},
    }};
    // Each returned pointer points into this static array, so it stays valid for the program's
    // life; an unknown id gives null.
    static std::array<QCursor, kShapes.size()> cursors;
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
        if (kShapes[i].first == idc) {
            cursors[i] = QCursor(kShapes[i].second);
            return &cursors[i];
        }
    }
    return nullptr;
}
