#pragma once
// The exit prompt (template 719): save the presets file before leaving? The
// caller reads m_nResult, not DoModal's result: 6 YES (also Enter), 7 NO,
// 2 Cancel (also Esc and the close box); 1 while the prompt is open.
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

class CSaveData_Dlg : public CDialog {
public:
    static constexpr UINT IDD = 719;
    static constexpr UINT IDC_NO = 2790;

    CSaveData_Dlg();

    int m_nResult = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnNo();

    CButton m_btnYes;
    CButton m_btnCancel;
    CButton m_btnNo;
    CStatic m_staticText;
};
