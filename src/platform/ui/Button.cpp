/*
 * Implements button painting and mouse and key handling. Check boxes, radio buttons and group
 * boxes fill with the brush from a static colour request and draw themselves. Other buttons send a
 * button colour request, then paint with either PaintStandard or, when owner-drawn, DrawItem. A
 * press sets m_bTracking and the pushed state. A release while pushed, or a Space release, calls
 * Click, which updates automatic checks and then notifies the parent.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WndBridge.h"

namespace {

constexpr int kBoxSize = 13;  // a check box's square, a radio button's circle
constexpr int kTextGap = 4;   // box to text
constexpr int kCaptionLeft = 8; // a group box's text from its left edge

bool IsGroupBox(const CButton* button)
{
    return (button->GetButtonStyle() & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsRadio(const CWnd* wnd)
{
    const auto* button = dynamic_cast<const CButton*>(wnd);
    const UINT type = button ? button->GetButtonStyle() & BS_TYPEMASK : 0;
    return button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The sibling windows of a window's group, in creation order.
std::vector<CWnd*> GroupOf(const CWnd* wnd)
{
    std::vector<CWnd*> group;
    const QWidget* parent = wnd->GetWidget() ? wnd->GetWidget()->parentWidget() : nullptr;
    if (!parent)
        return group;
    bool reached = false;
    for (QObject* child : parent->children()) {
        auto* bridge = dynamic_cast<CWndBridge*>(child);
        CWnd* sibling = bridge ? bridge->Owner() : nullptr;
        if (!sibling)
            continue;
        // Each WS_GROUP sibling starts a new group, and the first such sibling after the window
        // ends the scan. For children A (WS_GROUP), B, C (WS_GROUP), D, the group of B is A, B and
        // the group of D is C, D.
        if (sibling->GetStyle() & WS_GROUP) {
            if (reached)
                break;
            group.clear();
        }
        group.push_back(sibling);
        reached = reached || sibling == wnd;
    }
    return group;
}

} // namespace

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    // Replaces only the low byte that GetButtonStyle reads; the style bits above it stay as they
    // are.
    ModifyStyle(0xFF, nStyle & 0xFF);
    if (bRedraw)
        Invalidate();
}

void CButton::SetPushed(bool pushed)
{
    if (m_bPushed != pushed) {
        m_bPushed = pushed;
        Invalidate();
    }
}

void CButton::OnPaint()
{
    CPaintDC dc(this);
    const UINT type = GetButtonStyle() & BS_TYPEMASK;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_GROUPBOX: {
        // These ask for their colours as a static does; without a brush the
        // parent shows through.
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        if (HBRUSH brush = SendCtlColor(&dc, CTLCOLOR_STATIC)) {
            CRect client;
            GetClientRect(&client);
            dc.FillRect(client, brush);
        }
        if (type == BS_GROUPBOX)
            PaintGroupBox(dc);
        else
            PaintCheck(dc, type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        return;
    }
    default:
        break;
    }
    // The colour request comes before the paint; what its handlers select
    // into the context stays for DrawItem. A push button draws its own face.
    SendCtlColor(&dc, CTLCOLOR_BTN);
    if (type != BS_OWNERDRAW) {
        PaintStandard(dc);
        return;
    }
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    DRAWITEMSTRUCT item;
    item.CtlID = GetDlgCtrlID();
    item.itemState = (m_bPushed ? UINT(ODS_SELECTED) : 0u) | (GetFocus() == this ? UINT(ODS_FOCUS) : 0u) |
                     (IsWindowEnabled() ? 0u : UINT(ODS_DISABLED));
    item.hwndItem = this;
    item.pDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CButton::PaintStandard(CDC& dc)
{
    CRect rect;
    GetClientRect(&rect);
    // A default push button gets a one-pixel black outline, and its face is drawn inside that
    // outline.
    if ((GetButtonStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        dc.Draw3dRect(rect, RGB(0, 0, 0), RGB(0, 0, 0));
        rect.DeflateRect(1, 1);
    }
    // When pushed, the face is flat with a shadow-coloured rim, and the text moves one pixel down
    // and right.
    if (m_bPushed) {
        dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc.DrawEdge(&rect, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    CRect text = rect;
    if (m_bPushed)
        text.OffsetRect(1, 1);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (GetFocus() == this) {
        // The focus rectangle sits three pixels inside the face, which is four pixels from the
        // edge of a default button.
        rect.DeflateRect(3, 3);
        dc.DrawFocusRect(rect);
    }
}

void CButton::OnLButtonDown(UINT, CPoint)
{
    // A group box ignores presses, so it never captures the mouse or takes the focus this way.
    if (IsGroupBox(this))
        return;
    SetCapture();
    SetFocus();
    m_bTracking = true;
    SetPushed(true);
}

void CButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // An owner-drawn or notifying button reports the double click in place
    // of a second press; a plain push button takes it as a press.
    if ((GetButtonStyle() & BS_TYPEMASK) == BS_OWNERDRAW || (GetStyle() & BS_NOTIFY))
        NotifyParent(BN_DOUBLECLICKED);
    else
        OnLButtonDown(nFlags, point);
}

void CButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    CRect client;
    GetClientRect(&client);
    SetPushed(client.PtInRect(point));
}

void CButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    // Read before SetPushed clears it. Because OnMouseMove keeps the pushed state matching the
    // pointer, this clicks only if the release happened over the button.
    const bool clicked = m_bPushed;
    if (GetCapture() == this)
        ReleaseCapture();
    SetPushed(false);
    if (clicked)
        Click();
}

void CButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Space only pushes the button; the click comes on its release in OnKeyUp.
    if (nChar == VK_SPACE)
        SetPushed(true);
}

void CButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    // Without a pushed state, releasing Space clicks nothing. This happens, for instance, after
    // the focus moved mid-press and OnKillFocus cleared the state.
    if (nChar == VK_SPACE && m_bPushed) {
        SetPushed(false);
        Click();
    }
}

void CButton::OnKillFocus(CWnd*)
{
    if (m_bTracking && GetCapture() == this)
        ReleaseCapture();
    // Losing the focus ends a mouse press or a Space press without a click.
    m_bTracking = false;
    SetPushed(false);
}

void CButton::OnCaptureChanged(CWnd*)
{
    // A press that lost the mouse (a dialog or menu opened) clicks nothing.
    m_bTracking = false;
    SetPushed(false);
}

// ---------------------------------------------------------------- check boxes, radio buttons, group boxes

UINT CButton::OnGetDlgCode()
{
    return IsGroupBox(this) ? DLGC_STATIC : DLGC_BUTTON;
}

void CButton::SetCheck(int nCheck)
{
    if (nCheck != m_nCheck) {
        m_nCheck = nCheck;
        Invalidate();
    }
}

void CButton::Click()
{
    switch (GetButtonStyle() & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0 goes to 1, 1 to 2, and 2 back to 0.
        SetCheck((m_nCheck + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // Clears every other radio button of the group, checked or not, then checks this one;
        // siblings in the group that are not radio buttons are left alone.
        for (CWnd* sibling : GroupOf(this)) {
            if (sibling != this && IsRadio(sibling))
                static_cast<CButton*>(sibling)->SetCheck(BST_UNCHECKED);
        }
        SetCheck(BST_CHECKED);
        break;
    default:
        break;
    }
    // Sent for every button type after any check change, so the parent reads the new check.
    NotifyParent(BN_CLICKED);
}

void CButton::PaintCheck(CDC& dc, bool radio)
{
    CRect client;
    GetClientRect(&client);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    const bool enabled = IsWindowEnabled();
    // The inside of the box is face-coloured while pushed or disabled and window-coloured
    // otherwise; the mark turns grey when disabled or indeterminate.
    const COLORREF inside = GetSysColor(m_bPushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    const COLORREF mark = GetSysColor(enabled && m_nCheck != BST_INDETERMINATE ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    // The box is centred vertically at the left edge: with a client area 20 pixels high, its top
    // is (20 - 13) / 2 = 3 and its bottom is 16.
    CRect box(0, (client.Height() - kBoxSize) / 2, kBoxSize, (client.Height() - kBoxSize) / 2 + kBoxSize);
    if (radio) {
        // A circle with a dot when checked.
        CPen rim(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CBrush face(inside);
        CPen dotPen(PS_SOLID, 1, mark);
        CBrush dot(mark);
        // Restoring the saved state takes the local pens and brushes back out of the context
        // before they go out of scope.
        const int saved = dc.SaveDC();
        dc.SelectObject(&rim);
        dc.SelectObject(&face);
        dc.Ellipse(box);
        if (m_nCheck) {
            dc.SelectObject(&dotPen);
            dc.SelectObject(&dot);
            // The dot is the circle inset by four pixels, which gives 5 by 5 inside the 13-pixel
            // box.
            dc.Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        dc.RestoreDC(saved);
    } else {
        CRect well = box;
        // BF_ADJUST shrinks well to the area inside the sunken edge, and that area is filled next.
        dc.DrawEdge(&well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        dc.FillSolidRect(well, inside);
        if (m_nCheck) {
            // The tick: seven columns three pixels high, down then up.
            static constexpr int kTickTop[] = {2, 3, 4, 3, 2, 1, 0};
            for (int i = 0; i < 7; ++i)
                dc.FillSolidRect(well.left + 1 + i, well.top + 1 + kTickTop[i], 1, 3, mark);
        }
    }
    CRect text(box.right + kTextGap, 0, client.right, client.bottom);
    dc.SetBkMode(TRANSPARENT);
    if (!enabled)
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(GetWindowText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The focus rectangle fits the text itself. DT_CALCRECT measures the text without drawing it,
    // and the result is centred vertically like the text and grown by one pixel.
    if (GetFocus() == this && !GetWindowText().empty()) {
        CRect extent = text;
        dc.DrawText(GetWindowText(), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        extent.OffsetRect(0, (client.Height() - extent.Height()) / 2);
        extent.InflateRect(1, 1);
        dc.DrawFocusRect(extent);
    }
}

void CButton::PaintGroupBox(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    const std::string text = GetWindowText();
    // An empty caption is measured as a space, so the frame still gets a height, but the caption
    // rectangle has zero width.
    const CSize extent = dc.GetTextExtent(text.empty() ? std::string(" ") : text);
    CRect caption(kCaptionLeft, 0, kCaptionLeft + (text.empty() ? 0 : extent.cx), extent.cy);
    // The etched frame runs through the middle of the text, which breaks it.
    CRect frame(0, extent.cy / 2, client.right, client.bottom);
    const int saved = dc.SaveDC();
    if (!text.empty())
        dc.ExcludeClipRect(caption.left - 2, caption.top, caption.right + 2, caption.bottom);
    dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
    dc.RestoreDC(saved);
    dc.SetBkMode(TRANSPARENT);
    if (!IsWindowEnabled())
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(text, &caption, DT_LEFT | DT_TOP | DT_SINGLELINE);
}
