/*
 * Shows the exit question and records in m_nResult how it closed: OnOK sets 6, OnNo 7 and OnCancel
 * 2, while OnInitDialog puts 1 back and fills the caption, buttons and question from kTexts.
 */
#include "shell/SaveData_Dlg.h"

#include "shell/DialogTexts.h"

namespace {

constexpr UINT kQuestion = 2774;

constexpr DialogText kTexts[] = {
    {0, {61449, nullptr}, "Prompting"},
    {IDOK, {61448, nullptr}, "YES"},
    {CSaveData_Dlg::IDC_NO, {61447, nullptr}, "NO"},
    {IDCANCEL, {61446, nullptr}, "Cancel"},
    {kQuestion, {61450, nullptr}, "Whether to save the current Presets file?"},
};

} // namespace

CSaveData_Dlg::CSaveData_Dlg() : CDialog(IDD)
{
    // NO has no built-in handler, so its command is routed to OnNo; that ends the dialog with
    // IDCANCEL, so only m_nResult tells NO from Cancel.
    OnCommand(IDC_NO, [this] { OnNo(); });
}

void CSaveData_Dlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDOK, m_btnYes);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_NO, m_btnNo);
    DDX_Control(pDX, kQuestion, m_staticText);
}

BOOL CSaveData_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDialogTexts(*this, kTexts);
    m_nResult = 1;
    return TRUE;
}

void CSaveData_Dlg::OnOK()
{
    m_nResult = 6;
    CDialog::OnOK();
}

void CSaveData_Dlg::OnNo()
{
    m_nResult = 7;
    EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel()
{
    m_nResult = 2;
    CDialog::OnCancel();
}
