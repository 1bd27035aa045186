/*
 * Replaces the message box with a dialog from template 115. Show builds one from a request, runs
 * it modally and returns the result that SetResult stored from the pressed button or the close
 * timer. A non-zero kind sets a close timer of that period, 2000 and 2001 pick a current-language
 * caption, and -2 to -5 pick a fixed-language one. InstallMessageBoxRouting registers Show as the
 * handler for the platform's message-box calls.
 */
#include "shell/MessageBox.h"

#include "app/AppState.h"
#include "app/SharedTexts.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/Resources.h"

namespace {

constexpr UINT kTemplate = 115;
constexpr UINT kTextControl = 1001;
constexpr UINT_PTR kCloseTimer = 300;
constexpr UINT kAppTitle = 57344;
constexpr UINT kStrCancelRu = 61446;
constexpr UINT kStrNoRu = 61447;
constexpr UINT kStrYesRu = 61448;

// Only these values of the MB_TYPEMASK bits get texts, arrangement and results; other types keep
// the template's buttons.
enum ButtonType : UINT { kOk = 0, kOkCancel = 1, kYesNo = 4, kQuit = 6 };

// The results of the first button (OK, YES) and of the second (Cancel, NO,
// Quit; also Esc, the close box and the time-out); 0 leaves the result.
struct ButtonResults {
    UINT type;
    int first;
    int second;
};
// Example: a YES/NO box answers IDYES from its first button and IDNO from its second, and an OK
// box answers IDOK from both.
constexpr ButtonResults kResults[] = {
    {kOk, IDOK, IDOK},
    {kOkCancel, IDOK, IDCANCEL},
    {kYesNo, IDYES, IDNO},
    {kQuit, 0, IDCANCEL},
};

} // namespace

CMessageBox::CMessageBox(const std::string& text, UINT nType, const std::string& caption, int captionKind)
    : CDialog(kTemplate), m_lpszText(text), m_nType(nType), m_nCaptionKind(captionKind), m_lpszCaption(caption)
{
}

int CMessageBox::Show(const MessageBoxRequest& request)
{
    // The caption starts as the application title string; OnInitDialog may replace it according to
    // the kind.
    CMessageBox box(request.text, request.type, LoadString(kAppTitle), static_cast<int>(request.kind));
    box.DoModal();
    // The answer comes from GetResult rather than from DoModal's return value.
    return box.GetResult();
}

void CMessageBox::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, kTextControl, m_staticText);
}

BOOL CMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The text is centred even when the template aligns it right.
    m_staticText.ModifyStyle(SS_RIGHT, SS_CENTER);
    m_staticText.SetWindowText(m_lpszText);
    SetWindowText(m_lpszCaption);
    const bool russian = g_languageRussian.load() == 1;
    if (m_nCaptionKind != 0) {
        // Kind 2000 gives the prompt caption and 2001 the warning one, in the current language;
        // other positive kinds keep the application title. Each non-zero kind is also the close
        // period in milliseconds, e.g. 2000 closes the box after two seconds.
        if (m_nCaptionKind == 2000)
            SetWindowText(russian ? g_strPromptRu : g_strPromptEn);
        else if (m_nCaptionKind == 2001)
            SetWindowText(russian ? g_strWarningRu : g_strWarningEn);
        // Negative kinds read as periods beyond the longest a timer takes: no close.
        SetTimer(kCloseTimer, static_cast<UINT>(m_nCaptionKind));
    }
    // Kinds -2 to -5 fix the caption's language whatever the setting is; the timer set above is
    // armed for them too.
    switch (m_nCaptionKind) {
    case -5:
        SetWindowText(g_strWarningEn);
        break;
    case -4:
        SetWindowText(g_strWarningRu);
        break;
    case -3:
        SetWindowText(g_strPromptEn);
        break;
    case -2:
        SetWindowText(g_strPromptRu);
        break;
    default:
        break;
    }
    SetButtonTexts();
    ArrangeButtons();
    return TRUE;
}

void CMessageBox::SetButtonTexts()
{
    // When HasIcon is true, the template's button texts stay as they are.
    if (HasIcon())
        return;
    const bool russian = g_languageRussian.load() == 1;
    switch (m_nType & MB_TYPEMASK) {
    case kOk:
        m_btnOK.SetWindowText("OK");
        break;
    case kOkCancel:
        m_btnOK.SetWindowText("OK");
        m_btnCancel.SetWindowText(russian ? LoadString(kStrCancelRu) : "Cancel");
        break;
    case kYesNo:
        m_btnOK.SetWindowText(russian ? LoadString(kStrYesRu) : "YES");
        m_btnCancel.SetWindowText(russian ? LoadString(kStrNoRu) : "NO");
        break;
    case kQuit:
        m_btnCancel.SetWindowText(russian ? LoadString(kStrCancelRu) : "Quit");
        break;
    default:
        break;
    }
}

void CMessageBox::ArrangeButtons()
{
    if (HasIcon())
        return;
    if ((m_nType & MB_TYPEMASK) == kOk) {
        m_btnCancel.ShowWindow(SW_HIDE);
        CenterButton(m_btnOK);
    } else if ((m_nType & MB_TYPEMASK) == kQuit) {
        m_btnOK.ShowWindow(SW_HIDE);
        CenterButton(m_btnCancel);
    }
}

void CMessageBox::CenterButton(CButton& button)
{
    CRect dialog, rect;
    GetWindowRect(&dialog);
    button.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Centred on the dialog's outer width; e.g. a 300-wide dialog and an 80-wide button put the
    // button at x 110.
    const int left = (dialog.Width() - rect.Width()) / 2;
    button.MoveWindow(left, rect.top, rect.Width(), rect.Height());
}

void CMessageBox::SetResult(bool firstButton)
{
    for (const ButtonResults& row : kResults) {
        const int result = firstButton ? row.first : row.second;
        // Every row is scanned, but only the row of this type can set m_nResult; a 0 in it keeps
        // the previous result, as the first button of a Quit box does.
        if (row.type == (m_nType & MB_TYPEMASK) && result != 0)
            m_nResult = result;
    }
}

void CMessageBox::OnOK()
{
    // When HasIcon is true, SetResult is skipped and m_nResult stays as it was.
    if (!HasIcon())
        SetResult(true);
    CDialog::OnOK();
}

void CMessageBox::OnCancel()
{
    if (!HasIcon())
        SetResult(false);
    CDialog::OnCancel();
}

void CMessageBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCloseTimer) {
        SetResult(false); // the time-out answers as the second button does
        // Closes through the base OnOK, so the overridden OnOK cannot overwrite the time-out
        // result with the first button's; other timer ids are ignored.
        CDialog::OnOK();
    }
}

void InstallMessageBoxRouting()
{
    SetMessageBoxHandler(&CMessageBox::Show);
}
