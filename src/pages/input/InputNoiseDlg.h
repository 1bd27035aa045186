#pragma once
// The advanced settings dialog (template 1039), run modally from item 728
// of the view's settings popup: one field for the input noise-gate level,
// raw 0..80 shown as raw - 120 dBu (0 "OFF"), kept in byte 3 of
// g_masterSettings with its copy in byte 7. A committed level that differs
// from either byte is written into both, then the view is asked to send
// system value 5 (it asks only while connected). Enter and Esc commit a
// typed text and never close it; the caption's close button does, after
// committing.
//
// User-interface thread only.
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"

class CQRV410View;

class CInputNoiseDlg : public CDialog {
public:
    static constexpr UINT IDD = 1039;
    static constexpr int kLevelMax = 80;
    enum : UINT { IDC_NOISE_GATE = 2821, IDC_NOISE_GATE_SPIN = 2861 };

    explicit CInputNoiseDlg(CWnd* pParent = nullptr);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Stores the field's level in bytes 3 and 7 unless both already hold it.
    void OnNoiseGateCommand();

    CNumEdit& Field() { return m_editNoiseGate; }

    // The view that sends system value 5; none: the level is only stored.
    CQRV410View* m_pView = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnClose() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CNumEdit m_editNoiseGate;
    CNumSpin m_spinNoiseGate;
    CBitmap m_bmpBackRussian;
    CBitmap m_bmpBackEnglish;
};
