/*
 * Sets the factory-reset confirmation's caption, title, message and both buttons in the current
 * language when it opens; the buttons keep their standard IDOK and IDCANCEL results.
 */
#include "shell/InitDlg.h"

#include "shell/DialogTexts.h"

namespace {

enum : UINT { kMessage = 2836, kTitle = 2837 };

constexpr DialogText kTexts[] = {
    {0, {0, "Ахтунг!"}, "Warning!"},
    {kTitle, {0, "Ахтунг!"}, "Warning! "},
    {kMessage, {0, "Эта операция восстановит заводские настройк. "}, "   This operation will restore factory Settings"},
    {IDOK, {0, "OK"}, "OK"},
    {IDCANCEL, {0, "Выйт. "}, "Quit"},
};

} // namespace

CInitDlg::CInitDlg() : CDialog(IDD) {}

void CInitDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kMessage, m_message);
    DDX_Control(pDX, kTitle, m_title);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CInitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Runs after the base initialisation, so the controls already exist and DoDataExchange has
    // bound them before their texts are set.
    SetDialogTexts(*this, kTexts);
    return TRUE;
}
