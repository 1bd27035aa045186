#pragma once
// The "Data transmission" window (template 104): while a counted transfer
// runs it shows a blinking status text and the transfer's progress bar, and
// keeps the user away from the window it covers. One instance lives as long
// as the main view; Start shows it, Finish hides it.
//
// Start (1) disables the open machine-preset dialog (g_pPresetDlg; nothing
// when none is open), Start (0) the owner. Every 200 ms (timer 8) the text
// blinks navy/red while g_transferBusy is 1; the first tick after it turned
// 0 shows the end text in the language of that moment and finishes. Finish
// re-enables the window Start disabled if it still exists. Neither Esc, Enter
// nor closing the window ends it.
//
// The bar is published as g_pTransferProgress; the I/O thread moves it only
// through CGradientProgressCtrl::SetPos, which posts.
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Dialog.h"

#include <string>

class CDisplayDlg : public CDialog {
public:
    static constexpr UINT IDD = 104;
    static constexpr UINT IDC_PROGRESS = 2777;
    static constexpr UINT IDC_LABEL = 1433;
    static constexpr UINT_PTR kBlinkTimer = 8;
    static constexpr UINT kBlinkPeriodMs = 200;
    static constexpr COLORREF kNavy = RGB(0, 0, 128);
    static constexpr COLORREF kRed = RGB(255, 0, 0);

    explicit CDisplayDlg(CWnd* pOwner);
    ~CDisplayDlg() override;

    // Creates the window hidden with the owner as parent and publishes it as
    // g_pProgressDlg and its bar as g_pTransferProgress.
    BOOL Create();

    void Start(int overDialog);
    void Finish();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pOwner;
    CGradientProgressCtrl m_progress;
    CFontStatic m_label;
    CBrush m_brush;
    std::string m_textRu;
    std::string m_textEn;
    int m_bBlink = 0;
    int m_bOverDialog = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    // The user cannot close the window.
    void OnClose() override {}

private:
    // Enables the window Start disabled, if it still exists.
    void EnableDisabledWindow();

    HWND m_hDisabled = 0;
};

// The progress window while the main view lives; null otherwise.
extern CDisplayDlg* g_pProgressDlg;
// Its bar, which the command layer moves as the replies of a transfer arrive.
extern CGradientProgressCtrl* g_pTransferProgress;
// The machine-preset dialog while it is open; null otherwise (set by that dialog).
extern CWnd* g_pPresetDlg;
