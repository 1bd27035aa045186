/*
 * Builds dialogs and their controls from a dialog template and runs them modally or modelessly.
 * CreateFromTemplate finds the template, derives base units from its font, and maps every
 * rectangle from dialog units to pixels. It creates the window hidden, makes one control per
 * template item, runs OnInitDialog, and only then shows the dialog. DoModal waits in a nested
 * event loop that EndDialog quits. m_items and m_itemTemplates stay parallel in template order,
 * and tab order and the default button are both read from them.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowClass.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// One responder is shared by every dialog; SetModalResponder replaces it, and an empty one
// disables it.
CDialog::ModalResponder g_modalResponder;

bool IsTabStop(const CWnd* wnd)
{
    // Null and destroyed slots are skipped, so callers can test any slot. Hidden and disabled
    // controls are never tab stops.
    return wnd && wnd->IsWindow() && (wnd->GetStyle() & WS_TABSTOP) && wnd->IsWindowVisible() &&
           wnd->IsWindowEnabled();
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control that is already a window is left alone, so a second UpdateData, such as the one in
    // OnOK after OnInitDialog, does not bind it twice.
    if (!rControl.IsWindow())
        pDX->m_pDlgWnd->SubclassDlgItem(static_cast<UINT>(nIDC), rControl);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

void CDialog::SetModalResponder(ModalResponder responder)
{
    g_modalResponder = std::move(responder);
}

void CDialog::MapDialogRect(CRect* pRect) const
{
    *pRect = ::MapDialogRect(*pRect, m_baseUnits);
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal)
{
    const DialogTemplate* dialog = FindDialogTemplate(m_nIDTemplate);
    if (!dialog || IsWindow())
        return FALSE;
    m_baseUnits = GetDialogBaseUnits(dialog->fontFace, dialog->pointSize);
    m_font.DeleteObject();
    m_font.CreatePointFont(dialog->pointSize * 10, dialog->fontFace.c_str());
    CRect rect = ::MapDialogRect(CRect(dialog->x, dialog->y, dialog->x + dialog->cx, dialog->y + dialog->cy), m_baseUnits);
    // WS_VISIBLE is dropped so the window appears only after its controls exist and OnInitDialog
    // has run (see the ShowWindow below).
    DWORD style = dialog->style & ~WS_VISIBLE;
    if (modal)
        style = (style & ~WS_CHILD) | WS_POPUP;
    // For a top-level window, the template position is relative to the parent's client area. A
    // mapped left of 20 over a client area at screen x 100 becomes 120.
    if (!(style & WS_CHILD) && pParentWnd) {
        CPoint origin(rect.left, rect.top);
        pParentWnd->ClientToScreen(&origin);
        rect.MoveToXY(origin.x, origin.y);
    }
    // These are reset so a reused dialog object starts unended, and a dialog closed without
    // EndDialog reports IDCANCEL.
    m_bEnded = false;
    m_nModalResult = IDCANCEL;
    if (!CWnd::Create(pParentWnd, rect, 0, style, dialog->caption))
        return FALSE;
    SetFont(&m_font, FALSE);
    if (!(style & WS_CHILD))
        GetWidget()->winId(); // the window and its frame exist while the dialog initialises
    CreateItems(*dialog);
    m_bFocusFirstTabStop = OnInitDialog();
    if (dialog->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    if (m_bFocusFirstTabStop && IsWindowVisible())
        FocusFirstTabStop();
    return TRUE;
}

void CDialog::CreateItems(const DialogTemplate& dialog)
{
    m_items.clear();
    m_itemTemplates.clear();
    m_defaultItems.clear();
    for (const DialogItemTemplate& item : dialog.items) {
        auto control = MakeControlOfClass(item.windowClass);
        const CRect rect = ::MapDialogRect(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), m_baseUnits);
        control->Create(this, rect, item.id, item.style | WS_CHILD, item.text);
        m_items.push_back(control.get());
        m_itemTemplates.push_back(&item);
        // The placeholder is owned here, while m_items keeps only a raw pointer, so
        // SubclassDlgItem can replace it with a bound member.
        m_defaultItems.push_back(std::move(control));
    }
}

BOOL CDialog::SubclassDlgItem(UINT nID, CWnd& rControl)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](CWnd* w) { return w && w->GetDlgCtrlID() == nID; });
    if (it == m_items.end() || rControl.IsWindow())
        return FALSE;
    CWnd* placeholder = *it;
    // The same index works in both vectors because they are filled together in CreateItems.
    const DialogItemTemplate& item = *m_itemTemplates[static_cast<std::size_t>(it - m_items.begin())];
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    if (!rControl.Create(this, rect, nID, placeholder->GetStyle(), item.text))
        return FALSE;
    // The new control takes the placeholder's place in stacking order. Erasing the owning pointer
    // below then destroys the placeholder, but its template entry remains for DefaultButtonId.
    rControl.GetWidget()->stackUnder(placeholder->GetWidget());
    *it = &rControl;
    std::erase_if(m_defaultItems, [&](const auto& owned) { return owned.get() == placeholder; });
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    // This is TRUE whatever DoDataExchange did.
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    ReleaseCapture(); // a modal dialog cancels any mouse capture
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!CreateFromTemplate(owner, true))
        return -1;
    GetWidget()->setWindowModality(Qt::ApplicationModal);
    CenterWindow();
    ShowWindow(SW_SHOW);
    GetWidget()->activateWindow();
    if (m_bFocusFirstTabStop)
        FocusFirstTabStop();
    // The responder is queued, so it runs inside the modal loop once the dialog shows. It is tied
    // to the widget, so it is dropped if the widget goes first.
    if (g_modalResponder)
        QTimer::singleShot(0, GetWidget(), [this] { g_modalResponder(*this); });
    // If OnInitDialog already called EndDialog, the loop is skipped and its result is returned.
    if (!m_bEnded) {
        QEventLoop loop;
        m_pModalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pModalLoop = nullptr;
    }
    // The result is read before DestroyWindow, and DoModal can be called again later.
    const int result = m_nModalResult;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd, false);
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pModalLoop)
        m_pModalLoop->quit();
    else
        ShowWindow(SW_HIDE);
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnUnmappedCommand(UINT id, UINT code)
{
    // Anything other than an IDOK or IDCANCEL click returns FALSE, so the command keeps being
    // routed.
    if (code != BN_CLICKED)
        return FALSE;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        return FALSE;
    return TRUE;
}

BOOL CDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    // The brush of the dialog's own colour request, the dialog face without one.
    const HBRUSH brush = SendCtlColor(pDC, CTLCOLOR_DLG);
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CDialog::OnClose()
{
    // Closing goes through the same command as Escape, so an overridden OnCancel also handles the
    // close box.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

UINT CDialog::DefaultButtonId() const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DialogItemTemplate& item = *m_itemTemplates[i];
        // The template style decides, not the control's current style; with no BS_DEFPUSHBUTTON,
        // Enter sends IDOK.
        if (item.windowClass == "BUTTON" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return item.id;
    }
    return IDOK;
}

// The first tab stop in template order, wherever the focus is (a control
// may have taken it while the dialog was built).
void CDialog::FocusFirstTabStop()
{
    const auto first = std::find_if(m_items.begin(), m_items.end(), IsTabStop);
    if (first != m_items.end())
        (*first)->SetFocus();
}

void CDialog::FocusNextTabStop(bool backwards)
{
    const int count = static_cast<int>(m_items.size());
    if (count == 0)
        return;
    CWnd* focus = GetFocus();
    auto at = std::find(m_items.begin(), m_items.end(), focus);
    // When focus is outside the dialog, start sits one step before the first candidate. With 4
    // items, forward starts at 3 and tries 0; backward starts at 0 and tries 3.
    int start = at == m_items.end() ? (backwards ? 0 : count - 1) : static_cast<int>(at - m_items.begin());
    for (int step = 1; step <= count; ++step) {
        // Adding count before the second modulo keeps the index non-negative: (0 - 1) % 4 is -1 in
        // C++, and (-1 + 4) % 4 is 3.
        const int index = ((start + (backwards ? -step : step)) % count + count) % count;
        // At most count steps are taken, so the focused control itself is tried last. If nothing
        // qualifies, the focus stays where it is.
        if (IsTabStop(m_items[static_cast<std::size_t>(index)])) {
            m_items[static_cast<std::size_t>(index)]->SetFocus();
            return;
        }
    }
}

BOOL CDialog::IsDialogMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    // With no target window, the code is 0, so every dialog key is handled here.
    const UINT code = pMsg->hwnd ? pMsg->hwnd->OnGetDlgCode() : 0;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return FALSE;
        // GetKeyState is negative while Shift is held, which moves the focus backwards.
        FocusNextTabStop(GetKeyState(VK_SHIFT) < 0);
        return TRUE;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        SendMessage(WM_COMMAND, MAKEWPARAM(DefaultButtonId(), BN_CLICKED), 0);
        return TRUE;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return IsDialogMessage(pMsg);
}
