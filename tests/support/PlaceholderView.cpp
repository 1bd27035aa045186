/*
 * Loads both language backgrounds at Create and sizes the window to the English picture. It paints
 * the Russian picture only when g_languageRussian is 1.
 */
#include "support/PlaceholderView.h"

#include "app/AppState.h"
#include "platform/ui/PaintDC.h"

BOOL CPlaceholderView::Create(CWnd* pChildFrame)
{
    m_bmpBackRu.LoadBitmap(kBackgroundRu);
    m_bmpBackEn.LoadBitmap(kBackgroundEn);
    return CWnd::Create(pChildFrame, CRect(CPoint(0, 0), m_bmpBackEn.GetSize()), 0, WS_CHILD | WS_VISIBLE);
}

void CPlaceholderView::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage((g_languageRussian.load() == 1 ? m_bmpBackRu : m_bmpBackEn).Image(), 0, 0);
}
