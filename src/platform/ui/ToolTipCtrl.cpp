/*
 * Sets each tooltip text directly on the window's widget and remembers those windows, so that
 * DestroyWindow, which both Create and the destructor call, clears every text this control set.
 */
#include "platform/ui/ToolTipCtrl.h"

#include "platform/ui/Wnd.h"

#include <QWidget>

#include <algorithm>

CToolTipCtrl::~CToolTipCtrl()
{
    DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* pParent)
{
    DestroyWindow();
    return pParent && pParent->IsWindow();
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const std::string& text)
{
    if (!pWnd || !pWnd->GetWidget())
        return FALSE;
    pWnd->GetWidget()->setToolTip(QString::fromStdString(text));
    // A window is listed once, however often its text is replaced.
    if (std::find(m_tools.begin(), m_tools.end(), pWnd) == m_tools.end())
        m_tools.push_back(pWnd);
    return TRUE;
}

std::string CToolTipCtrl::GetText(const CWnd* pWnd) const
{
    return pWnd && pWnd->GetWidget() ? pWnd->GetWidget()->toolTip().toStdString() : std::string();
}

void CToolTipCtrl::DestroyWindow()
{
    for (CWnd* tool : m_tools)
        if (tool->GetWidget())
            tool->GetWidget()->setToolTip({});
    m_tools.clear();
}
