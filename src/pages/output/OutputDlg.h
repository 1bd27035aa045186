#pragma once
// The output page (template 136): the response graph of the selected output
// (g_curOutput), its 31-band equaliser in parametric or graphic mode, its
// high-pass and low-pass crossover filters and the curve toggles; along the
// bottom the ten output strips, the bridged-pair panels standing in for the
// second strip of a linked pair, the pair-link buttons, and the master level
// and delay-unit panels. Every edit is stored through the model's setters
// (which mark it pending while online) and repeated on the outputs tied to
// the edited one; whole blocks go out only through the main view's services,
// between the hold packets of a link copy.
//
// User-interface thread only. Nothing that reads the model runs before
// AttachData: until then the model operations do nothing.
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "pages/output/BTLRouteDlg.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/DELAC.h"
#include "pages/output/GainDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputLinkPartners.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "shell/OutputPageSeam.h"
#include "app/WindowMessages.h"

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

    // ---- the strips, the bridged-pair panels and the pair-link buttons as the view sees them
    void ShowStrip(int output, int show) override;
    void SetStripSelected(int output, int selected) override;
    void SetStripLinkMask(int output, int mask) override;
    UINT StripLinkPicture(int output, int group, int russian) const override;
    void SetStripLinkButton(int output, UINT checkedPicture, int check) override;
    int GetStripLinkButtonCheck(int output) const override;
    void SetStripRoute(int output, int routeSwitch, int on) override;
    void RefreshBTLPanel(int pair) override;
    void ShowBTLPanel(int pair, int show) override;
    void SetBTLSourcePicture(int pair, int source, UINT picture) override;
    void SetPairLinkCheck(int pair, int check) override;

    // ---- speaker types
    void ApplySpeakerTypeSelection() override;
    void CheckSpeakerTypeSelection() override;
    void HideSpeakerPositions();

    // ---- level, delay, polarity, mute and routing
    LRESULT OnStripMute(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripLevel(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripPhase(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripDelay(WPARAM wParam, LPARAM lParam);
    // Route switch k (1..10) of output wParam.
    LRESULT OnStripRoute(int k, WPARAM wParam, LPARAM lParam);
    LRESULT OnGainChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelayUnitSelected(WPARAM wParam, LPARAM lParam);
    void ApplySourceMode(int mode) override;
    void RefreshStripOnStates();

    // ---- pair links and link groups
    void OnPairLink(int pair);
    void LinkPair(int first, int second);
    void UnlinkPair(int first, int second, int select);
    // A gesture of strip c's link button: 0x201 single click, 0x203 double
    // click, 0x204 right button.
    void OnLinkGroupGesture(int c, int gesture);
    // Holds the outputs of strip output's link mask and the copy's targets
    // (a mask) off on the amplifier (hold 1) or releases them (hold 0).
    void HoldOutputsOff(int output, int hold, int targets = 0);
    void CopyLinkEqAndLimiter(int source, int target);
    void CopyPairSettings(int first, int second);
    void SpreadGroupSelection(int output, int group);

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

    static constexpr int kOutputs = 10;
    static constexpr int kPairs = 5;
    static constexpr int kSpeakerPositions = 24;
    enum : UINT { IDC_SPEAKER_POS = 4600 };

    CQRV410View* m_pView = nullptr;
    CBitButton m_btnLink12;
    CBitButton m_btnLink56;
    CBitButton m_btnLink34;
    CBitButton m_btnLink78;
    CBitButton m_btnLink910;
    std::array<CBtnPng, kSpeakerPositions> m_btnSpeakerPos;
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
    CGainDlg m_dlgMaster;
    CDELAC m_dlgDelayUnit;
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
    int m_nDelay = 0;
    int m_nLevel = 0;
    int m_nPolarity = 0;
    int m_nChannelOn = 0;
    CFontStatic* m_pHiLabel = nullptr;
    CNumEdit* m_pHiEdit = nullptr;
    int m_nEqMode = 0;
    std::array<COutRoute_Dlg, kOutputs> m_strip;
    CChangnal_Line m_dlgCurves;
    std::array<CBTLRouteDlg, kPairs> m_dlgBridge;
    std::array<int, 12> m_nRouteLevel{};
    std::array<int, kOutputs> m_bSavedOn{};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnOK() override {}
    void OnCancel() override {}

public:
    static const std::array<UINT, kPairs> kPairLinkIds;
    CBitButton& PairLinkButton(int pair);
    COutRoute_Dlg& Strip(int output);
    CBTLRouteDlg& Panel(int pair);
    // The link group 1..10 of an output; 0 for none or a number outside them.
    static int LinkGroupOf(int output);
    // The mix input (CKTV_OutData::MixInput) of route switch k under an
    // input source, and the input mixer's row 1..14 of it; -1 and 0 when
    // the switch stands for no input.
    static int RouteInput(int k, int source);
    static int RouteMixerRow(int k, int source);

private:
    void MapMessages();
    void InitControls();
    void InitPairLinkButtons();
    void InitStrips();
    void InitBridgePanels();
    void InitLevelPanels();
    void SetStripLanguageTexts();
    void RefreshStrips();
    // Unmarks (0) or marks (1) the name buttons of an output, or of its whole link group.
    void MarkSelection(int output, int checked);
    static bool IsPairFlagSet(int pair);
    void ShowPanelPolarity(int pair, int polarity);
    void ShowPanelOn(int pair, int on);
    // The strip's link button with the picture of group 1..10 (or the unlinked one for 0).
    void ShowLinkButton(int output, int group, int check);
    CKTV_OutData* Output(WPARAM output);
    static int PairPartner(int output);
    static void StoreLevel(CKTV_OutData& out, int level);
    void SelectTypedOutput();
    void WriteLinkBytes(int output);
    void SelectOnly(int output);
    void UncheckNames(int output);
    void LeaveGroup(int c);
    void LeaveForget(int c);
    void LeaveRemember(int c);
    void StartGroup(int c, bool selecting);
    void JoinGroup(int c, int group, int source);
    void OnSingleClick(int c);
    static int RejoinSource(int g);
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
    void FocusLastStripDelay();
};
