/*
 * Paints a skin button from picture resources chosen by checked state, enabled state, hover and
 * press. Each change of these refits the window to the current picture and repaints it. For the
 * link-group button, PreTranslateMessage and a timer tell single clicks from double clicks: a
 * press starts the timer, a double click posts at once and cancels it, and the timer posts the
 * single press to the parent it saw.
 */
#include "controls/BitButton.h"

#include "app/WindowMessages.h"
#include "platform/ui/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"

namespace {

// Hover time given to TrackMouseEvent, in milliseconds.
constexpr UINT kHoverMs = 1;

// The kinds the button style makes: check boxes and radio buttons keep their
// own drawing; every other button is painted from the pictures.
bool IsPlainKind(UINT type)
{
    // BS_PUSHBUTTON (0) counts as plain and becomes owner-drawn; BS_AUTOCHECKBOX (3) and
    // BS_AUTORADIOBUTTON (9) keep their own drawing.
    const bool checkBox = (type & 3) == 3 && type != BS_OWNERDRAW;
    const bool radio = (type & 9) == 9;
    return !checkBox && !radio;
}

} // namespace

CBitButton::CBitButton()
{
    // Enabling or disabling swaps to the disabled picture, so the size is fitted again; the
    // handler returns 0.
    OnMessage(WM_ENABLE, [this](WPARAM, LPARAM) {
        FitToPicture();
        return LRESULT(0);
    });
}

void CBitButton::PreSubclassWindow()
{
    // Only plain kinds become owner-drawn, so DrawItem paints just those.
    if (IsPlainKind(GetButtonStyle() & BS_TYPEMASK))
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CBitButton::SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal, UINT nCheckedHover,
                            UINT nCheckedPressed)
{
    m_unchecked = {nNormal, nHover, nPressed};
    // A zero checked id falls back to the unchecked picture of the same state.
    m_checked = {nCheckedNormal ? nCheckedNormal : nNormal, nCheckedHover ? nCheckedHover : nHover,
                 nCheckedPressed ? nCheckedPressed : nPressed};
    Refresh();
}

void CBitButton::SetCheckedBitmap(UINT nID)
{
    m_checked = {nID, nID, nID};
    Refresh();
}

void CBitButton::SetDisabledBitmaps(UINT nUnchecked, UINT nChecked)
{
    m_nDisabledUnchecked = nUnchecked;
    m_nDisabledChecked = nChecked;
    Refresh();
}

void CBitButton::SetCheck(int nCheck)
{
    m_nChecked = nCheck;
    Refresh();
}

UINT CBitButton::CurrentBitmap(bool disabled) const
{
    // A disabled button ignores hover and press.
    if (disabled)
        return m_nChecked ? m_nDisabledChecked : m_nDisabledUnchecked;
    const StateBitmaps& set = m_nChecked ? m_checked : m_unchecked;
    // Without hover the normal picture shows even while pressed.
    if (!m_bHover)
        return set.normal;
    return m_bPressed ? set.pressed : set.hover;
}

void CBitButton::FitToPicture()
{
    const UINT id = CurrentBitmap(!IsWindowEnabled());
    // Id 0 passes an empty image to FitTo.
    FitTo(id ? LoadPicture(id) : QImage());
}

void CBitButton::Refresh()
{
    FitToPicture();
    // FALSE skips erasing, because the picture covers the client area.
    InvalidateRect(nullptr, FALSE);
}

void CBitButton::DrawItem(DRAWITEMSTRUCT* pDrawItem)
{
    CDC& dc = *pDrawItem->pDC;
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    const bool disabled = pDrawItem->itemState & ODS_DISABLED;
    const UINT id = CurrentBitmap(disabled);
    const QImage picture = id ? LoadPicture(id) : QImage();
    // With id 0 or a picture that fails to load, the button face colour fills the button.
    if (picture.isNull())
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    else
        dc.DrawImage(picture, 0, 0, client.Width(), client.Height());
    DrawText(dc, client, disabled);
}

void CBitButton::DrawText(CDC& dc, CRect client, bool disabled)
{
    const std::string text = GetWindowText();
    if (disabled) {
        if (m_pDisabledFont)
            dc.SelectObject(m_pDisabledFont);
        dc.SetTextColor(m_crDisabledText);
        // The disabled text is shifted right by the indent, then drawn with its own format plus
        // vertical centring on one line.
        client.left += m_nDisabledIndent;
        dc.DrawText(text, &client, m_nDisabledFormat | DT_VCENTER | DT_SINGLELINE);
    } else if (!text.empty()) {
        // The enabled looks have no text settings of their own: black in the button's font.
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CBitButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the first move after entering refreshes; TrackMouseEvent is renewed on every move so a
    // leave is reported.
    if (!m_bHover) {
        m_bHover = TRUE;
        Refresh();
    }
    TrackMouseEvent(TME_HOVER | TME_LEAVE, kHoverMs);
    CSkinButton::OnMouseMove(nFlags, point);
}

void CBitButton::OnMouseLeave()
{
    m_bHover = FALSE;
    Refresh();
}

void CBitButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = TRUE;
    FitToPicture();
    // Unlike Refresh, this erases the background before the pressed picture is drawn.
    Invalidate(TRUE);
    CSkinButton::OnLButtonDown(nFlags, point);
}

void CBitButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    Refresh();
    CSkinButton::OnLButtonUp(nFlags, point);
}

BOOL CBitButton::PreTranslateMessage(MSG* pMsg)
{
    // Only the control with id kLinkGroupId reports its clicks to the parent.
    if (pMsg->hwnd && pMsg->hwnd->GetDlgCtrlID() == kLinkGroupId) {
        switch (pMsg->message) {
        case WM_RBUTTONDOWN:
            PostToParent(WM_BITBUTTON_MOUSE, WM_RBUTTONDOWN, 0);
            break;
        case WM_LBUTTONDBLCLK:
            PostToParent(WM_BITBUTTON_MOUSE, WM_LBUTTONDBLCLK, 0);
            // Killing the timer stops the first click of a double click from also being posted as
            // a single press.
            KillTimer(kClickTimer);
            break;
        case WM_LBUTTONDOWN:
            SetTimer(kClickTimer, kClickDelayMs);
            // The parent handle is saved at the press, for the timer to use later.
            m_hClickParent = GetParent() ? GetParent()->m_hWnd.load() : 0;
            break;
        default:
            break;
        }
    }
    return CSkinButton::PreTranslateMessage(pMsg);
}

void CBitButton::OnTimer(UINT_PTR)
{
    // The parent of the press, by handle: a parent gone meanwhile gets nothing.
    PostMessageTo(m_hClickParent, WM_BITBUTTON_MOUSE, WM_LBUTTONDOWN, 0);
    // Killing the timer after the post makes each press give one message.
    KillTimer(kClickTimer);
}
