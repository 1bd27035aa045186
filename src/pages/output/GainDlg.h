#pragma once
// The master level panel of the output page (template 737): the amplifier's
// master level 0..66 (shown as level - 60 dB, 0 = OFF) in an edit and a
// fader that always agree, and the master mute button. Level changes are
// posted to the parent as WM_GAIN_CHANGED; the mute button writes the master
// on flag (byte 6 of g_masterSettings) and asks the main view to send it.
//
// User-interface thread only.
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "app/WindowMessages.h"

class COutputDlg;

class CGainDlg : public CDialog {
public:
    static constexpr UINT IDD = 737;
    static constexpr int kLevelMax = 66;
    static constexpr std::size_t kMasterOnByte = 6;
    enum : UINT { IDC_EDIT = 2812, IDC_SPIN = 2814, IDC_FADER = 2816, IDC_MUTE = 2819 };

    explicit CGainDlg(CWnd* pParent = nullptr);

    void SetBackground(UINT bitmapId);
    void SetFaderChannelBitmaps(UINT channel, UINT active, BOOL transparent, COLORREF key, int x, int y);
    void SetFaderThumbBitmaps(UINT thumb, UINT active, BOOL transparent, COLORREF key, int x, int y);
    void SetFaderRange(int min, int max, BOOL redraw);
    // Shows a master level without reporting it; outside 0..66 at the nearest bound.
    void SetLevel(int level);
    int GetLevel() const;
    // Background, OFF text and mute pictures for the language (1 Russian).
    void ApplyLanguage(int russian);
    // Enter and Esc of a panel: the focus goes to the panel (an edit being
    // typed in commits) and the key is consumed.
    static BOOL TakeEnterAndEscape(CWnd& panel, const MSG* pMsg);

    CNumEdit m_editMaster;
    CNumSpin m_spinMaster;
    CBitButton m_btnMasterMute;
    CBitmapSlider m_sldMaster;
    CBitmap m_bmpBack;
    COutputDlg* m_pPage = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnEditCommand();
    LRESULT OnFader(WPARAM id, bool changed);
    void OnMute();
    void PostLevel(int level);
};
