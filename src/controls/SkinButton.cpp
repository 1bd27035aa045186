/*
 * Loads the hand cursor once per button and resizes a button to the picture it shows.
 */
#include "controls/SkinButton.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/Resources.h"

CSkinButton::CSkinButton()
{
    QCursor cursor;
    if (LoadAppCursor(kHandCursorId, &cursor))
        m_hHandCursor = cursor;
}

BOOL CSkinButton::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(m_hHandCursor ? &*m_hHandCursor : LoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CSkinButton::FitTo(const QImage& picture)
{
    CRect client;
    GetClientRect(&client);
    // Resizes only when there is a window, a picture and a size mismatch, so repeated fits leave
    // the window alone.
    if (GetWidget() && !picture.isNull() && CSize(picture.size()) != client.Size())
        SetWindowPos(nullptr, 0, 0, picture.width(), picture.height(), SWP_NOMOVE | SWP_NOZORDER);
}
