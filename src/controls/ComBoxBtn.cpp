/*
 * Implements the list button: a button that, when its style is a push button, is owner-drawn with
 * a normal or hover picture under the current item's caption, and that owns a pop-up drop list. A
 * click opens the pop-up under the button, or above it near the work area's bottom, or hides it
 * again. A choice in the pop-up comes back as WM_DROPLIST_SELECT, which shows the item's text and
 * forwards the index to the parent. Wheel deltas add up to one notch before the selection moves.
 * Mouse moves track hover and, when enabled, report to the parent.
 */
#include "controls/ComBoxBtn.h"

#include "app/WindowMessages.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/SystemParameters.h"

#include <algorithm>

namespace {

constexpr UINT kHandCursor = 213;
// One wheel notch, the standard wheel delta.
constexpr int kWheelNotch = 120;
constexpr int kTextInsetLeft = 3;
constexpr int kTextInsetRight = 15;
// Hover time passed to TrackMouseEvent on every move.
constexpr UINT kHoverMs = 1;

void CreateButtonFont(CFont& font)
{
    font.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 2 /* OUT_CHARACTER_PRECIS */,
                    0x10 /* CLIP_LH_ANGLES */, 1 /* DRAFT_QUALITY */, VARIABLE_PITCH | FF_SWISS, "Arial");
}

} // namespace

CComBoxBtn::CComBoxBtn()
{
    CreateButtonFont(m_normalFont);
    // Both fonts get the same face and size; the hover state differs only in its picture.
    CreateButtonFont(m_hoverFont);
    LoadHandCursor();
    OnMessage(WM_DROPLIST_SELECT, [this](WPARAM wParam, LPARAM) { return OnDropListSelect(wParam); });
}

CComBoxBtn::~CComBoxBtn()
{
    m_pDropList.reset(); // the pop-up goes before the button it belongs to
}

void CComBoxBtn::LoadHandCursor()
{
    // Loaded at most once; on failure OnSetCursor falls back to the arrow.
    if (!m_bCursorLoaded)
        m_bCursorLoaded = LoadAppCursor(kHandCursor, &m_hCursor);
}

void CComBoxBtn::PreSubclassWindow()
{
    const UINT type = GetButtonStyle();
    // Checked before the radio test. Any other style becomes an owner-drawn push button, the only
    // kind DrawItem paints.
    if ((type & 3) == 3) {
        m_nKind = kCheckBox;
    } else if ((type & 9) == 9) {
        m_nKind = kRadioButton;
    } else {
        m_nKind = kPushButton;
        ModifyStyle(0, BS_OWNERDRAW);
    }
    CButton::PreSubclassWindow();
}

// ---------------------------------------------------------------- operations

void CComBoxBtn::SetBitmaps(UINT nNormalID, UINT nHoverID)
{
    m_nNormalID = nNormalID;
    m_nHoverID = nHoverID;
    CBitmap normal;
    // The size changes only if the normal picture loads.
    if (normal.LoadBitmap(nNormalID))
        SetWindowPos(nullptr, 0, 0, normal.GetSize().cx, normal.GetSize().cy, SWP_NOZORDER | SWP_NOMOVE);
}

BOOL CComBoxBtn::CreateDropList(CWnd*, UINT nNotifyID)
{
    GetClientRect(&m_rcClient);
    // The list width is fixed here; a later resize of the button does not change it.
    m_nListWidth = m_rcClient.Width();
    auto popup = std::make_unique<CDropListWnd>();
    // On failure m_pDropList stays empty, so List() returns null and the list operations do
    // nothing.
    if (!popup->CreatePopup(this, 0))
        return FALSE;
    m_pDropList = std::move(popup);
    List()->SetListFont(&m_normalFont);
    m_nNotifyID = nNotifyID;
    return TRUE;
}

int CComBoxBtn::AddString(const std::string& text)
{
    return List() ? List()->AddString(text) : LB_ERR;
}

void CComBoxBtn::ResetContent()
{
    if (List())
        List()->ResetContent();
}

void CComBoxBtn::SetCurSel(int index)
{
    if (!List() || index < 0 || index >= List()->GetCount())
        return;
    List()->SetCurSel(index);
    ShowText(index);
}

int CComBoxBtn::GetCurSel() const
{
    return List() ? List()->GetCurSel() : LB_ERR;
}

void CComBoxBtn::ShowText(int index)
{
    std::string text;
    List()->GetText(index, text);
    SetWindowText(text);
    // Repaints at once with erase, so the new caption shows before control returns.
    RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CComBoxBtn::OnDropListSelect(WPARAM wParam)
{
    const int index = static_cast<int>(wParam);
    // After a choice the button is drawn in its hover state.
    m_bHover = TRUE;
    ShowText(index);
    PostToParent(WM_DROPLIST_SELECT, m_nNotifyID, index);
    // The parent is told before the list saves the chosen index.
    List()->SetSavedSel(index);
    return 1;
}

// ---------------------------------------------------------------- the pop-up

void CComBoxBtn::ShowDropList()
{
    if (!m_pDropList)
        return;
    CRect button = m_rcClient;
    ClientToScreen(&button);
    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);

    const CDropListBox* list = List();
    // Height example: 5 items of 20 pixels give 100; 10 give 200, which is capped at 130; an empty
    // list also takes 130.
    int height = kMaxListHeight;
    const int itemsHeight = list->GetCount() * list->GetItemHeight(0);
    if (list->GetCount() > 0 && itemsHeight < kMaxListHeight)
        height = itemsHeight;
    // The pop-up overlaps the button's last pixel row.
    m_rcDrop = CRect(button.left, button.bottom - 1, button.left + m_nListWidth, button.bottom + height);
    // No room below: the pop-up flips to end at the button's top, with the same height.
    if (m_rcDrop.bottom > workArea.bottom) {
        m_rcDrop.bottom = button.top;
        m_rcDrop.top = button.top - height;
    }
    m_pDropList->MoveWindow(m_rcDrop, FALSE);
    CRect listRect;
    List()->GetWindowRect(&listRect);
    // If the list inside does not reach the pop-up's bottom, the pop-up is moved to the list's
    // rectangle stretched to that bottom and grown by one pixel on each side.
    if (listRect.bottom != m_rcDrop.bottom) {
        listRect.bottom = m_rcDrop.bottom;
        listRect.InflateRect(1, 1);
        m_pDropList->MoveWindow(listRect, TRUE);
    }
    m_pDropList->ShowWindow(SW_SHOWNORMAL);
}

// ---------------------------------------------------------------- input

void CComBoxBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    // Repaints only on entering the hover state, not on every move.
    if (!m_bHover) {
        m_bHover = TRUE;
        Invalidate(FALSE);
    }
    TrackMouseEvent(TME_HOVER | TME_LEAVE, kHoverMs);
    // A repeat at the same point sends nothing.
    if (m_bMouseMoveNotify && !(point == m_ptLastNotify)) {
        m_ptLastNotify = point;
        const bool open = m_pDropList && m_pDropList->IsWindowVisible();
        if (open && GetFocus() != List()) {
            SendToParent(WM_CTRL_MOUSEMOVE, static_cast<WPARAM>(-1), static_cast<LPARAM>(GetDlgCtrlID()));
            List()->SetFocus();
        } else if (!open && GetFocus() != this) {
            SendToParent(WM_CTRL_MOUSEMOVE, nFlags, static_cast<LPARAM>(GetDlgCtrlID()));
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

void CComBoxBtn::OnMouseLeave()
{
    m_bHover = FALSE;
    Invalidate(FALSE);
}

void CComBoxBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bHover = FALSE;
    // The button lies outside m_rcDrop, so a click on the button while the pop-up shows hides it;
    // a click toggles the pop-up.
    if (m_pDropList && m_pDropList->IsShowing()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (!m_rcDrop.PtInRect(screen))
            m_pDropList->ShowWindow(SW_HIDE);
    } else if (m_pDropList) {
        ShowDropList();
    }
    // Erases too, since hover was cleared.
    Invalidate(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

void CComBoxBtn::OnKillFocus(CWnd* pNewWnd)
{
    m_bHover = FALSE;
    CButton::OnKillFocus(pNewWnd);
}

void CComBoxBtn::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    GetClientRect(&m_rcClient);
}

BOOL CComBoxBtn::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(m_bCursorLoaded ? &m_hCursor : LoadStandardCursor(IDC_ARROW));
    return TRUE;
}

BOOL CComBoxBtn::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Partial deltas build up, and opposite directions cancel: two steps of -60 reach -120, while
    // +60 then -60 return to 0.
    m_nWheelDelta = std::clamp(m_nWheelDelta + zDelta, -kWheelNotch, kWheelNotch);
    const int count = List() ? List()->GetCount() : 0;
    if (count > 0 && (m_nWheelDelta == -kWheelNotch || m_nWheelDelta == kWheelNotch)) {
        const int selection = List()->GetCurSel();
        // Towards the user steps down the list.
        const int index = m_nWheelDelta < 0 ? std::min(selection + 1, count - 1) : std::max(selection - 1, 0);
        // SetCurSel shows the text but posts nothing, so the notice is posted here.
        SetCurSel(index);
        PostToParent(WM_DROPLIST_SELECT, m_nNotifyID, index);
        // The next move needs a full notch again.
        m_nWheelDelta = 0;
    }
    return CButton::OnMouseWheel(nFlags, zDelta, pt);
}

// ---------------------------------------------------------------- painting

void CComBoxBtn::DrawItem(DRAWITEMSTRUCT* pDrawItem)
{
    m_pDrawItem = pDrawItem;
    if (m_nKind == kPushButton)
        PaintState();
}

void CComBoxBtn::PaintState()
{
    CDC& dc = *m_pDrawItem->pDC;
    CRect client;
    GetClientRect(&client);
    const std::string text = GetWindowText();
    dc.SetBkMode(TRANSPARENT);

    UINT bitmapID = 0;
    CFont* font = nullptr;
    COLORREF color = kDisabledTextColor;
    // A disabled button gets no picture: a face-coloured fill and grey text in the DC's current
    // font.
    if (!(m_pDrawItem->itemState & ODS_DISABLED)) {
        bitmapID = m_bHover ? m_nHoverID : m_nNormalID;
        font = m_bHover ? &m_hoverFont : &m_normalFont;
        color = kTextColor;
    }
    if (bitmapID)
        PaintBitmap(dc, bitmapID);
    else
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));

    if (text.empty())
        return;
    // The earlier font is put back after drawing.
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(color);
    CRect textRect = client;
    textRect.left += kTextInsetLeft;
    // The right inset is larger than the left.
    textRect.right -= kTextInsetRight;
    // A caption wider than the button shows its start and an ellipsis.
    dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    if (font)
        dc.SelectObject(previous);
}

void CComBoxBtn::PaintBitmap(CDC& dc, UINT nBitmapID)
{
    CBitmap bitmap;
    CRect client;
    GetClientRect(&client);
    if (!bitmap.LoadBitmap(nBitmapID)) {
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    CRect window;
    GetWindowRect(&window);
    // The window is resized to the picture, so the stretch below normally copies it at its own
    // size.
    if (window.Size() != bitmap.GetSize()) {
        SetWindowPos(nullptr, 0, 0, bitmap.GetSize().cx, bitmap.GetSize().cy, SWP_NOZORDER | SWP_NOMOVE);
        GetWindowRect(&window);
        GetClientRect(&client);
    }
    CBitmap stretched;
    StretchBitmap(dc, bitmap, window.Width(), window.Height(), stretched);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    memDC.SelectObject(&stretched);
    // Copies the window's width but only the client's height.
    dc.BitBlt(0, 0, window.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
}

void CComBoxBtn::StretchBitmap(CDC& dc, const CBitmap& source, int width, int height, CBitmap& stretched)
{
    stretched.CreateCompatibleBitmap(&dc, width, height);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(&dc);
    sourceDC.SelectObject(const_cast<CBitmap*>(&source));
    CDC targetDC;
    targetDC.CreateCompatibleDC(&dc);
    targetDC.SelectObject(&stretched);
    // COLORONCOLOR drops the removed pixel rows and columns instead of blending them.
    targetDC.SetStretchBltMode(COLORONCOLOR);
    targetDC.StretchBlt(0, 0, width, height, &sourceDC, 0, 0, source.GetSize().cx, source.GetSize().cy, SRCCOPY);
}
