/*
 * Picks one of six picture ids from the check state and the hover and pressed flags, then loads
 * that picture and draws it stretched over the client area. Changes made by the owner paint at
 * once through a client context. Mouse changes resize the button and invalidate it, so DrawItem
 * repaints. Entry is tracked with TME_LEAVE so that the hover flag clears when the mouse leaves.
 */
#include "controls/XPButton.h"

#include "app/WindowMessages.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Resources.h"

int CXPButton::OnCreate()
{
    KeepSurface(TRUE); // painted at once, outside a paint
    return CSkinButton::OnCreate();
}

void CXPButton::SetBitmaps(UINT nOnNormal, UINT nOnHover, UINT nOnDown, UINT nOffNormal, UINT nOffHover,
                           UINT nOffDown)
{
    m_nOnNormal = nOnNormal;
    m_nOnHover = nOnHover;
    m_nOnDown = nOnDown;
    m_nOffNormal = nOffNormal;
    m_nOffHover = nOffHover;
    m_nOffDown = nOffDown;
    PaintState();
}

void CXPButton::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    PaintState();
}

QImage CXPButton::CurrentPicture() const
{
    const bool on = m_nCheck != 0;
    const UINT normal = on ? m_nOnNormal : m_nOffNormal;
    const UINT hover = on ? m_nOnHover : m_nOffHover;
    const UINT down = on ? m_nOnDown : m_nOffDown;
    // With the mouse over it the hover picture is looked at first: without
    // one nothing is painted, pressed or not.
    const UINT id = !m_bHover ? normal : hover == 0 ? 0 : m_bDown ? down : hover;
    return id ? LoadPicture(id) : QImage();
}

void CXPButton::FitToPicture()
{
    FitTo(CurrentPicture());
}

void CXPButton::PaintState()
{
    // Before the window exists there is nothing to size or paint; the ids are kept and used once
    // it does.
    if (!GetWidget())
        return;
    FitToPicture();
    CClientDC dc(this);
    Paint(dc);
}

void CXPButton::Paint(CDC& dc)
{
    const QImage picture = CurrentPicture();
    if (picture.isNull())
        return;
    CRect client;
    GetClientRect(&client);
    dc.DrawImage(picture, 0, 0, client.Width(), client.Height());
}

void CXPButton::DrawItem(DRAWITEMSTRUCT* pDrawItem)
{
    // The paint's context draws onto the kept surface too.
    Paint(*pDrawItem->pDC);
}

void CXPButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the first move after entry acts; later moves inside the button pass straight to the
    // base.
    if (!m_bHover) {
        m_bHover = TRUE;
        FitToPicture();
        InvalidateRect(nullptr, FALSE);
        TrackMouseEvent(TME_LEAVE);
        // Re-entering at the same point as the last notice sends nothing.
        if (m_bHoverNotify && point != m_ptLastNotify) {
            m_ptLastNotify = point;
            SendToParent(WM_CTRL_MOUSEMOVE, nFlags, static_cast<LPARAM>(GetDlgCtrlID()));
        }
    }
    CSkinButton::OnMouseMove(nFlags, point);
}

void CXPButton::OnMouseLeave()
{
    // Fits to the normal picture again, since the hover and normal pictures may differ in size.
    m_bHover = FALSE;
    FitToPicture();
    InvalidateRect(nullptr, FALSE);
}

void CXPButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDown = TRUE;
    FitToPicture();
    CSkinButton::OnLButtonDown(nFlags, point);
}

void CXPButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDown = FALSE;
    FitToPicture();
    CSkinButton::OnLButtonUp(nFlags, point);
}
