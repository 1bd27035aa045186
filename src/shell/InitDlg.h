#pragma once
// The factory-reset confirmation (template 881): IDOK from its OK button,
// IDCANCEL from Quit, Esc and the close box; the caller acts only on IDOK.
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

class CInitDlg : public CDialog {
public:
    static constexpr UINT IDD = 881;

    CInitDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CStatic m_message;
    CStatic m_title;
    CButton m_btnCancel;
    CButton m_btnOK;
};
