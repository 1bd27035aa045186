#pragma once
// The delay-unit panel of the output page (template 859): three picture
// buttons acting as one radio group (milliseconds, centimetres, inches). A
// click checks its unit and posts WM_DELAY_UNIT_SELECTED (0, unit code 1, 2
// or 3) to the parent, also for the unit already checked.
//
// User-interface thread only.
#include "controls/BitButton.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "app/WindowMessages.h"

class CDELAC : public CDialog {
public:
    static constexpr UINT IDD = 859;
    enum : UINT { IDC_MS = 2820, IDC_CM = 2819, IDC_INCH = 2821 };

    explicit CDELAC(CWnd* pParent = nullptr);

    // The unit buttons' pictures for the language (1 Russian).
    void ApplyLanguage(int russian);
    // Checks the button of unit 1..3 and unchecks the others.
    void CheckUnit(int unit);

    CBitButton m_btnUnitMs;
    CBitButton m_btnUnitInch;
    CBitButton m_btnUnitCm;
    CBitmap m_bmpBack;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

private:
    CBitButton& UnitButton(int unit);
};
