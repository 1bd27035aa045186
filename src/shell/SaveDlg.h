#pragma once
// The name of a machine preset being saved (template 666): the slot's number
// and an edit holding its current name, at most 13 bytes of the device code
// page, double-byte characters kept whole.
#include "controls/ChEnEdit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

#include <string>

class CSaveDlg : public CDialog {
public:
    static constexpr UINT IDD = 666;
    enum : UINT { IDC_SLOT = 2725, IDC_NAME = 2726 };
    static constexpr int kNameLimit = 13;

    CSaveDlg();

    CChEnEdit m_editName;
    CStatic m_lblSlot;
    CButton m_btnOK;
    CButton m_btnCancel;
    int m_slot = 1;     // set by the caller
    std::string m_name; // UTF-8; valid after IDOK
    std::string m_slotText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ApplyTexts();
};
