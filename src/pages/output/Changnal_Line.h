#pragma once
// The curve toggle panel of the output page (template 982): ten toggles, CH1
// at the top to CH10 at the bottom, each showing or hiding its output's
// response curve under the selected output's on the page's graph. The choice
// lives in g_curveShown only, from program start to its end.
#include "controls/BitButton.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <array>

class COutputDlg;

class CChangnal_Line : public CDialog {
public:
    static constexpr UINT IDD = 982;
    static constexpr int kToggles = 10;
    static constexpr UINT kFirstToggleId = 2847; // CH1; CH10 is 2856
    static constexpr UINT kBackground = 983;
    // Output c's pictures: kFirstPicture + 3c normal, + 1 mouse over, + 2 pressed and checked.
    static constexpr UINT kFirstPicture = 984;

    explicit CChangnal_Line(CWnd* pParent = nullptr);

    // Output c's toggle (c = 0..9).
    CBitButton& Toggle(int c) { return m_btnCurve[static_cast<std::size_t>(kToggles - 1 - c)]; }
    // The click on output c's toggle.
    void OnCurve(int c);

    COutputDlg* m_pPage = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
    // Enter and Esc never close the panel.
    void OnOK() override {}
    void OnCancel() override {}

private:
    CBitmap m_bmpBack;
    // Bound in declaration order to 2856 .. 2847: CH10 first, CH1 last.
    std::array<CBitButton, kToggles> m_btnCurve;
};
