#pragma once
// The output page (template 136): the response graph of the selected output
// (g_curOutput), its 31-band equaliser in parametric or graphic mode, its
// high-pass and low-pass crossover filters and the curve toggles. Every edit
// is stored through the model's setters (which mark it pending while online)
// and repeated on the current output's link partners; whole blocks go out
// only through the main view's services.
//
// User-interface thread only. Nothing that reads the model runs before
// AttachData: until then the model operations do nothing.
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/OutputLinkPartners.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "shell/OutputPageSeam.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CFilter;
class CKTV_Data;
class CKTV_OutData;
class CQRV410View;

class COutputDlg : public CDialog, public COutputPageSeam {
public:
    static constexpr UINT IDD = 136;
    static constexpr int kBands = 31;
    static constexpr int kHighPass = 31;
    static constexpr int kLowPass = 32;
    // Ranges of the band and crossover controls.
    static constexpr int kFreqMin = 20;
    static constexpr int kFreqMax = 20000;
    static constexpr int kGainMin = 80; // -12.0 dB
    static constexpr int kGainMax = 320; // +12.0 dB
    static constexpr int kGainZero = 200;
    static constexpr int kFaderMax = 240;

    // Control ids: a band family's id is its first id + band.
    enum : UINT {
        IDC_GRAPH = 4000,
        IDC_FREQ_EDIT = 5200,
        IDC_FREQ_SPIN = 5240,
        IDC_Q_EDIT = 4500,
        IDC_Q_SPIN = 4540,
        IDC_GAIN_EDIT = 5000,
        IDC_GAIN_SPIN = 5040,
        IDC_GAIN_FADER = 5100,
        IDC_BAND_LABEL = 5280,
        IDC_BYPASS = 5320,
        IDC_ALL_BYPASS = 1976,
        IDC_EQ_MODE = 5686,
        IDC_EQ_RESET = 5687,
        IDC_HPF_FREQ = 1004,
        IDC_LPF_FREQ = 1005,
        IDC_HPF_SPIN = 1351,
        IDC_LPF_SPIN = 1352,
        IDC_HPF_TYPE = 1010,
        IDC_LPF_TYPE = 1011,
        IDC_HPF_SLOPE = 1012,
        IDC_LPF_SLOPE = 1013,
    };
    // The notify ids the crossover lists send with WM_DROPLIST_SELECT.
    enum : UINT { NOTIFY_HPF_TYPE = 1014, NOTIFY_HPF_SLOPE = 1015, NOTIFY_LPF_TYPE = 1016, NOTIFY_LPF_SLOPE = 1017 };

    explicit COutputDlg(CWnd* pParent = nullptr);
    ~COutputDlg() override;

    // ---- life cycle, as the main view drives it
    // Creates the page from its template as a child of pParent.
    BOOL CreatePage(CWnd* pParent) override;
    CWnd& PageWnd() override { return *this; }
    void AttachData(CKTV_Data* pData) override;
    void SetOwnerView(CQRV410View* pView, CKTV_Data* pData) override;
    void SetLanguageTexts() override;
    void ShowPage(int nCmdShow) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RedrawGraph(int handle) override { m_graph.Redraw(handle); }

    // ---- the speaker positions, the strips, the bridged-pair panels and the
    // pair-link buttons come with the strips; until then the page has none.
    void ApplySourceMode(int) override {}
    void CheckSpeakerTypeSelection() override {}
    void ApplySpeakerTypeSelection() override {}
    void ShowStrip(int, int) override {}
    void SetStripSelected(int, int) override {}
    void SetStripLinkGroup(int, int) override {}
    void SetStripLinkMask(int, int) override {}
    UINT StripLinkPicture(int, int, int russian) const override { return russian ? 890 : 892; }
    void SetStripLinkButton(int, UINT, int) override {}
    int GetStripLinkButtonCheck(int) const override { return 0; }
    void SetStripRoute(int, int, int) override {}
    void RefreshBTLPanel(int) override {}
    void ShowBTLPanel(int, int) override {}
    void SetBTLSourcePicture(int, int, UINT) override {}
    void SetPairLinkCheck(int, int) override {}

    // ---- selection and refresh
    LRESULT OnSelectChannel(WPARAM wParam, LPARAM lParam);
    void RefreshFromChannel() override;
    void RefreshEqBands() override;
    void LoadMixFromImage() override;
    void ApplyEqModeLook(int mode);
    void UpdateBandShading();
    void ShowBandBypass(int bypassed, int b);
    void HighlightBandLabel(int b, BOOL on);
    void SelectBandLabel(int b);
    // row: 0 frequency, 1 Q, 2 gain.
    void HighlightBandEdit(int band, int row, BOOL on);

    // ---- keys
    LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
    void FocusNextEdit(UINT id);
    void FocusPrevEdit(UINT id);
    void FocusFirstBandEdit() override;

    // ---- crossover
    LRESULT OnDropListSelect(WPARAM wParam, LPARAM lParam);
    void OnHighPassType();
    void OnHighPassSlope();
    void OnLowPassType();
    void OnLowPassSlope();
    void OnHighPassFreq();
    void OnLowPassFreq();
    // The high-pass slopes for the current output: no off entry on a tweeter.
    void FillHighPassSlopeList();

    // ---- equaliser
    void OnBandFreq(int b);
    void OnBandQ(int b);
    void OnBandGain(int b);
    void OnBandBypass(int b);
    void OnAllBypass();
    void OnEqModeSwitch();
    void OnEqReset();
    LRESULT OnGraphChanged(WPARAM item, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM id, LPARAM lParam);
    LRESULT OnSliderChanged(WPARAM id, LPARAM lParam);
    void ApplyBandFader(int b);
    void UpdateAllBypassButton();

    CQRV410View* m_pView = nullptr;
    CCFStatic m_graph;
    CXPButton m_btnEqReset;
    CXPButton m_btnEqMode;
    std::array<CNumSpin, kBands> m_spinFreq;
    std::array<CNumEdit, kBands> m_editFreq;
    std::array<CXPButton, kBands> m_btnBypass;
    CXPButton m_btnAllBypass;
    std::array<CBitmapSlider, kBands> m_sldGain;
    std::array<CFontStatic, kBands> m_stcBand;
    CComBoxBtn m_cbLpfType;
    CComBoxBtn m_cbLpfSlope;
    CComBoxBtn m_cbHpfType;
    CComBoxBtn m_cbHpfSlope;
    std::array<CNumSpin, kBands> m_spinGain;
    std::array<CNumSpin, kBands> m_spinQ;
    std::array<CNumEdit, kBands> m_editGain;
    std::array<CNumEdit, kBands> m_editQ;
    CNumSpin m_spinHpfFreq;
    CNumEdit m_editHpfFreq;
    CNumSpin m_spinLpfFreq;
    CNumEdit m_editLpfFreq;
    CBitmap m_bmpBackRu;
    CBitmap m_bmpBackEn;
    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pOutData = nullptr;
    const CFilter* m_pBand = nullptr;
    const CFilter* m_pHighPass = nullptr;
    const CFilter* m_pLowPass = nullptr;
    CCFStatic* m_pGraph = nullptr;
    int m_nFreq = 0;
    int m_nQ = 0;
    int m_nGain = 0;
    int m_nHpfType = 0;
    int m_nHpfSlope = 0;
    int m_nLpfType = 0;
    int m_nLpfSlope = 0;
    int m_nHpfFreq = 0;
    int m_nLpfFreq = 0;
    int m_nBypass = 0;
    int m_nAllBypass = 0;
    CFontStatic* m_pHiLabel = nullptr;
    CNumEdit* m_pHiEdit = nullptr;
    int m_nEqMode = 0;
    CChangnal_Line m_dlgCurves;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void MapMessages();
    void InitControls();
    void InitCrossoverFreq(CNumSpin& spin, CNumEdit& edit);
    void InitCrossoverList(CComBoxBtn& list, UINT notifyId);
    void InitBandColumn(int b);
    // The current output; null before AttachData.
    CKTV_OutData* CurrentOutput();
    bool IsGraphicMode() const;
    void RefreshBand(int b);
    void RefreshCrossover();

    // Runs op on element `element` of every link partner of the current output.
    void RepeatOnPartners(int element, const std::function<void(CFilter&)>& op);
    void StoreBandGain(int b);
    void RepeatAllBypass();
    // The common end of the band handlers: the graph, the label and the edit of row.
    void SelectBand(int b, int row);
    void MarkEdited();
    // The crossover frequency handlers: own is the edited filter, other the
    // one that limits it (high-pass not above low-pass, and back).
    void OnCrossoverFreq(int element, CNumSpin& spin, int& working, bool highPass);
    // A type (slope false) or slope chosen in list for the filter element.
    void OnCrossoverList(CComBoxBtn& list, int element, int& working, bool slope);
    // Selects entry index, or none with the caption given when there is no such entry.
    void ShowListEntry(CComBoxBtn& list, int index, const std::string& noEntryCaption);
    // The high-pass slope list's caption without an entry: the off text for
    // the off slope of a tweeter output (whose list has no off entry), else none.
    std::string HighPassSlopeCaption();
    void RefillList(CComBoxBtn& list, const std::vector<std::string>& texts, const std::string& noEntryCaption);
    // The entries of the type and slope lists in a language; the slopes end
    // with the off entry when withOff is set.
    static std::vector<std::string> TypeTexts(bool russian);
    static std::vector<std::string> SlopeTexts(bool russian, bool withOff);
    void OnCrossoverDrag(int element, CNumSpin& spin, CNumEdit& edit, int& working);
    void OnBandDrag(int b);
    // YES to a question of the EQ buttons.
    bool AskYesNo(const std::string& english, const std::string& russian);
    // The focus step: edit id gets the focus, band b (or none, -1) selected.
    void FocusEdit(UINT id, int band);
    void MovePointerOffGraph();
};
