/*
 * Runs the transfer progress window. Create makes it once, hidden, and publishes it and its bar in
 * globals. Start shows it topmost and disables one window, and the blink timer polls
 * g_transferBusy and calls Finish once the transfer is over. m_hDisabled is the only link between
 * Start and Finish, so every path that ends a transfer re-enables the covered window through
 * EnableDisabledWindow.
 */
#include "shell/DisplayDlg.h"

#include "model/DataDefine.h"
#include "app/AppState.h"

CDisplayDlg* g_pProgressDlg = nullptr;
CGradientProgressCtrl* g_pTransferProgress = nullptr;
CWnd* g_pPresetDlg = nullptr;

namespace {

constexpr COLORREF kBackground = RGB(229, 229, 229);
constexpr COLORREF kLabelBackground = RGB(230, 230, 230);
constexpr int kLabelHeight = 18;
constexpr UINT kLabelCentred = 0x21;
constexpr char kEndRu[] = "Конец передачи данных";
constexpr char kEndEn[] = "End of data transmission";

} // namespace

CDisplayDlg::CDisplayDlg(CWnd* pOwner) : CDialog(IDD, pOwner), m_pOwner(pOwner) {}

CDisplayDlg::~CDisplayDlg()
{
    // Another instance may have been published since; this one clears the globals only while they
    // still point at it.
    if (g_pProgressDlg == this) {
        g_pProgressDlg = nullptr;
        g_pTransferProgress = nullptr;
    }
}

BOOL CDisplayDlg::Create()
{
    if (!CDialog::Create(IDD, m_pOwner))
        return FALSE;
    // Finishing right after creation leaves the window hidden, with no timer running and nothing
    // disabled.
    Finish();
    g_pProgressDlg = this;
    g_pTransferProgress = &m_progress;
    return TRUE;
}

void CDisplayDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_LABEL, m_label);
}

BOOL CDisplayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_brush.CreateSolidBrush(kBackground);
    m_label.SetTextStyle("", kLabelHeight, kNavy, kLabelCentred);
    m_label.SetBackgroundColor(kLabelBackground);
    m_textRu = "Передача данных";
    m_textEn = "Data transmission";
    // 0 makes the owner the covered window until Start says otherwise.
    m_bOverDialog = 0;
    return TRUE;
}

void CDisplayDlg::Start(int overDialog)
{
    m_bOverDialog = overDialog;
    const std::string& text = g_languageRussian.load() == 1 ? m_textRu : m_textEn;
    m_label.SetText(text);
    SetWindowText(text);
    EnableDisabledWindow(); // a transfer that replaces another frees what that one held
    // overDialog 1 covers the preset dialog and any other value covers the owner; a null or
    // destroyed target disables nothing.
    CWnd* target = overDialog == 1 ? g_pPresetDlg : m_pOwner;
    if (target && target->IsWindow()) {
        target->EnableWindow(FALSE);
        m_hDisabled = target->m_hWnd;
    }
    // Topmost, so the window stays above the one it covers.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CenterWindow();
    ShowWindow(SW_SHOW);
    SetTimer(kBlinkTimer, kBlinkPeriodMs);
}

void CDisplayDlg::Finish()
{
    KillTimer(kBlinkTimer);
    EnableDisabledWindow();
    m_bOverDialog = 0;
    ShowWindow(SW_HIDE);
}

void CDisplayDlg::EnableDisabledWindow()
{
    if (CWnd* window = m_hDisabled ? CWnd::FromHandle(m_hDisabled) : nullptr)
        window->EnableWindow(TRUE);
    // Cleared in every case, so a second call enables nothing.
    m_hDisabled = 0;
}

void CDisplayDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBlinkTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // While busy only the text colour flips, and the window stays up.
    if (g_transferBusy.load() == 1) {
        m_bBlink = !m_bBlink;
        m_label.SetTextColor(m_bBlink ? kNavy : kRed);
        return;
    }
    // Reached on the first tick with g_transferBusy other than 1; Finish kills the timer, so this
    // runs once per Start.
    m_label.SetText(g_languageRussian.load() == 1 ? kEndRu : kEndEn);
    Finish();
}

HBRUSH CDisplayDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return nCtlColor == CTLCOLOR_DLG ? &m_brush : brush;
}

BOOL CDisplayDlg::PreTranslateMessage(MSG* pMsg)
{
    // Key-downs skip CDialog's handling, so Enter and Esc never act as OK or Cancel; those two
    // keys only move focus to the window.
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
        SetFocus();
    return CWnd::PreTranslateMessage(pMsg);
}
