/*
 * Builds the output page, sets up its controls, switches its language and paints it. The
 * constructor maps every command and message to its handler before the window exists, and
 * DoDataExchange binds the template's controls to the members. OnInitDialog then loads both
 * backgrounds and runs InitControls, which sets up the crossover lists and edits, the 31 band
 * columns, the strips, the bridged-pair and level panels, and finally the curve panel. The model
 * is reachable only after AttachData or SetOwnerView sets m_pData; until then CurrentOutput
 * returns null. SetLanguageTexts refills the lists without losing their selections, swaps the EQ
 * button pictures and repaints.
 */
#include "pages/output/OutputDlg.h"

#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/SpeakerTypes.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"
#include "shell/SharedResources.h"

namespace {

// Background bitmap resources, one per language; OnPaint picks one on each paint from
// g_languageRussian.
constexpr UINT kBackRu = 287;
constexpr UINT kBackEn = 286;
constexpr UINT kFaderTrack = 610;
constexpr UINT kFaderThumb = 611;
constexpr UINT kFaderThumbActive = 613;
// Passed as the transparency key of the band faders' thumb pictures.
constexpr COLORREF kKeyFromBitmap = 0xFF000000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Text limit of the two crossover frequency edits.
constexpr int kCrossoverChars = 7;

constexpr UINT kListNormal = 701;
constexpr UINT kListHover = 702;

// The pictures of the EQ buttons by language: on normal, hover, pressed, off normal, hover, pressed.
struct LanguagePictures {
    // A pointer to member, so one loop in SetLanguageTexts can reach each of the three buttons.
    CXPButton COutputDlg::*button;
    std::array<UINT, 6> russian;
    std::array<UINT, 6> english;
};

// Each array holds six picture ids in the argument order of SetBitmaps: on normal, hover, pressed,
// then off normal, hover, pressed.
const LanguagePictures kLanguagePictures[] = {
    {&COutputDlg::m_btnEqReset, {7004, 7003, 7003, 7004, 7003, 7003}, {359, 360, 360, 359, 360, 360}},
    {&COutputDlg::m_btnAllBypass, {7002, 7001, 7001, 7000, 7005, 7005}, {8822, 8823, 8823, 8820, 8821, 8821}},
    {&COutputDlg::m_btnEqMode, {746, 745, 745, 744, 747, 747}, {742, 741, 741, 740, 743, 743}},
};

// The curve toggle panel's place in the page's client area.
constexpr int kCurvePanelX = 919;
constexpr int kCurvePanelY = 16;
constexpr int kCurvePanelWidth = 40;
constexpr int kCurvePanelHeight = 170;

} // namespace

// Handlers are registered here, before Create, so the page is fully mapped as soon as its window
// exists.
COutputDlg::COutputDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapMessages();
}

COutputDlg::~COutputDlg() = default;

BOOL COutputDlg::CreatePage(CWnd* pParent)
{
    return Create(IDD, pParent);
}

void COutputDlg::MapMessages()
{
    // A band's edit and spin share one handler because their ids are the family base plus the
    // band: for band 3, ids 5203 and 5243 both call OnBandFreq(3).
    for (int b = 0; b < kBands; ++b) {
        const UINT band = static_cast<UINT>(b);
        for (UINT id : {IDC_FREQ_EDIT + band, IDC_FREQ_SPIN + band})
            OnCommand(id, [this, b] { OnBandFreq(b); });
        for (UINT id : {IDC_Q_EDIT + band, IDC_Q_SPIN + band})
            OnCommand(id, [this, b] { OnBandQ(b); });
        for (UINT id : {IDC_GAIN_EDIT + band, IDC_GAIN_SPIN + band})
            OnCommand(id, [this, b] { OnBandGain(b); });
        OnCommand(IDC_BYPASS + band, [this, b] { OnBandBypass(b); });
    }
    OnCommand(IDC_ALL_BYPASS, [this] { OnAllBypass(); });
    OnCommand(IDC_EQ_MODE, [this] { OnEqModeSwitch(); });
    OnCommand(IDC_EQ_RESET, [this] { OnEqReset(); });
    for (UINT id : {UINT(IDC_HPF_FREQ), UINT(IDC_HPF_SPIN)})
        OnCommand(id, [this] { OnHighPassFreq(); });
    for (UINT id : {UINT(IDC_LPF_FREQ), UINT(IDC_LPF_SPIN)})
        OnCommand(id, [this] { OnLowPassFreq(); });
    // These buttons react only to the BN_DOUBLECLICKED notification code, not to a plain click
    // command.
    OnCommandCode(IDC_HPF_TYPE, BN_DOUBLECLICKED, [this] { OnHighPassType(); });
    OnCommandCode(IDC_HPF_SLOPE, BN_DOUBLECLICKED, [this] { OnHighPassSlope(); });
    OnCommandCode(IDC_LPF_TYPE, BN_DOUBLECLICKED, [this] { OnLowPassType(); });
    OnCommandCode(IDC_LPF_SLOPE, BN_DOUBLECLICKED, [this] { OnLowPassSlope(); });
    // A choice in any crossover list arrives here with the notify id that was given to
    // CreateDropList.
    OnMessage(WM_DROPLIST_SELECT, [this](WPARAM w, LPARAM l) { return OnDropListSelect(w, l); });

    OnMessage(WM_OUTSTRIP_SELECT, [this](WPARAM w, LPARAM l) { return OnSelectChannel(w, l); });
    OnMessage(WM_OUTSTRIP_MUTE, [this](WPARAM w, LPARAM l) { return OnStripMute(w, l); });
    OnMessage(WM_OUTSTRIP_LEVEL, [this](WPARAM w, LPARAM l) { return OnStripLevel(w, l); });
    OnMessage(WM_OUTSTRIP_PHASE, [this](WPARAM w, LPARAM l) { return OnStripPhase(w, l); });
    OnMessage(WM_OUTSTRIP_DELAY, [this](WPARAM w, LPARAM l) { return OnStripDelay(w, l); });
    // Each of the ten route messages captures its own k, so OnStripRoute serves them all: k = 4 is
    // WM_OUTSTRIP_ROUTE_1 + 3 and calls OnStripRoute(4, ...).
    for (int k = 1; k <= COutRoute_Dlg::kRoutes; ++k)
        OnMessage(WM_OUTSTRIP_ROUTE_1 + static_cast<UINT>(k - 1),
                  [this, k](WPARAM w, LPARAM l) { return OnStripRoute(k, w, l); });
    OnMessage(WM_GAIN_CHANGED, [this](WPARAM w, LPARAM l) { return OnGainChanged(w, l); });
    OnMessage(WM_DELAY_UNIT_SELECTED, [this](WPARAM w, LPARAM l) { return OnDelayUnitSelected(w, l); });
    for (int k = 0; k < kPairs; ++k)
        OnCommand(kPairLinkIds[static_cast<std::size_t>(k)], [this, k] { OnPairLink(k); });
    OnMessage(WM_EDIT_NAVIGATE, [this](WPARAM w, LPARAM l) { return OnEditNavigate(w, l); });
    OnMessage(WM_EDIT_ENTER, [this](WPARAM w, LPARAM l) { return OnEditEnter(w, l); });
    OnMessage(WM_GRAPH_CHANGED, [this](WPARAM w, LPARAM l) { return OnGraphChanged(w, l); });
    // These two messages are handled and swallowed with 0.
    OnMessage(WM_GRAPH_KILLFOCUS, [](WPARAM, LPARAM) { return LRESULT(0); });
    OnMessage(WM_CTRL_MOUSEMOVE, [](WPARAM, LPARAM) { return LRESULT(0); });
    OnMessage(WM_SLIDER_MOVING, [this](WPARAM w, LPARAM l) { return OnSliderMoving(w, l); });
    OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM l) { return OnSliderChanged(w, l); });
}

void COutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The five pair-link buttons take their ids from kPairLinkIds and are bound through
    // PairLinkButton.
    for (int k = 0; k < kPairs; ++k)
        DDX_Control(pDX, static_cast<int>(kPairLinkIds[static_cast<std::size_t>(k)]), PairLinkButton(k));
    // The 24 speaker position buttons use consecutive ids from IDC_SPEAKER_POS.
    for (int i = 0; i < kSpeakerPositions; ++i)
        DDX_Control(pDX, static_cast<int>(IDC_SPEAKER_POS) + i, m_btnSpeakerPos[static_cast<std::size_t>(i)]);
    DDX_Control(pDX, IDC_GRAPH, m_graph);
    DDX_Control(pDX, IDC_EQ_RESET, m_btnEqReset);
    DDX_Control(pDX, IDC_EQ_MODE, m_btnEqMode);
    for (int b = 0; b < kBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        DDX_Control(pDX, IDC_FREQ_SPIN + b, m_spinFreq[i]);
        DDX_Control(pDX, IDC_FREQ_EDIT + b, m_editFreq[i]);
        DDX_Control(pDX, IDC_BYPASS + b, m_btnBypass[i]);
    }
    DDX_Control(pDX, IDC_ALL_BYPASS, m_btnAllBypass);
    for (int b = 0; b < kBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        DDX_Control(pDX, IDC_GAIN_FADER + b, m_sldGain[i]);
        DDX_Control(pDX, IDC_BAND_LABEL + b, m_stcBand[i]);
    }
    DDX_Control(pDX, IDC_LPF_TYPE, m_cbLpfType);
    DDX_Control(pDX, IDC_LPF_SLOPE, m_cbLpfSlope);
    DDX_Control(pDX, IDC_HPF_TYPE, m_cbHpfType);
    DDX_Control(pDX, IDC_HPF_SLOPE, m_cbHpfSlope);
    for (int b = 0; b < kBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        DDX_Control(pDX, IDC_GAIN_SPIN + b, m_spinGain[i]);
        DDX_Control(pDX, IDC_Q_SPIN + b, m_spinQ[i]);
        DDX_Control(pDX, IDC_GAIN_EDIT + b, m_editGain[i]);
        DDX_Control(pDX, IDC_Q_EDIT + b, m_editQ[i]);
    }
    DDX_Control(pDX, IDC_HPF_SPIN, m_spinHpfFreq);
    DDX_Control(pDX, IDC_HPF_FREQ, m_editHpfFreq);
    DDX_Control(pDX, IDC_LPF_SPIN, m_spinLpfFreq);
    DDX_Control(pDX, IDC_LPF_FREQ, m_editLpfFreq);
}

BOOL COutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both backgrounds are loaded once, so OnPaint can follow a language change without reloading
    // anything.
    m_bmpBackRu.LoadBitmap(kBackRu);
    m_bmpBackEn.LoadBitmap(kBackEn);
    // No band label or edit starts highlighted.
    m_pHiLabel = nullptr;
    m_pHiEdit = nullptr;
    m_pGraph = &m_graph;
    InitControls();
    // A speaker type selection that was waiting is applied only now, once the controls exist.
    if (g_speakerTypesPending)
        ApplySpeakerTypeSelection();
    return TRUE;
}

void COutputDlg::InitCrossoverFreq(CNumSpin& spin, CNumEdit& edit)
{
    edit.SetDisplayMode(8, "");
    spin.SetBuddy(&edit);
    // The buddy edit shows the spin's value, limited to kFreqMin..kFreqMax (20..20000).
    spin.SetRange(kFreqMin, kFreqMax);
    edit.SetFont(&g_fontArial14);
    edit.LimitText(kCrossoverChars);
}

// The texts are placeholders until SetLanguageTexts, which runs before the page is first shown.
void COutputDlg::InitCrossoverList(CComBoxBtn& list, UINT notifyId)
{
    list.SetBitmaps(kListNormal, kListHover);
    list.CreateDropList(this, notifyId);
    list.ResetContent();
    // Only the two slope lists get slope texts, and those include the off entry; the type lists
    // get the type texts. Both start in English.
    const bool slope = notifyId == NOTIFY_HPF_SLOPE || notifyId == NOTIFY_LPF_SLOPE;
    for (const std::string& text : slope ? SlopeTexts(false, true) : TypeTexts(false))
        list.AddString(text);
    list.SetMouseMoveNotify(1);
}

void COutputDlg::InitBandColumn(int b)
{
    const auto i = static_cast<std::size_t>(b);
    m_spinFreq[i].SetBuddy(&m_editFreq[i]);
    m_editFreq[i].SetDisplayMode(4, "");
    m_spinFreq[i].SetRange(kFreqMin, kFreqMax);
    m_editFreq[i].SetFont(&g_fontArial12);

    m_spinQ[i].SetBuddy(&m_editQ[i]);
    m_editQ[i].SetDisplayMode(11, "");
    m_spinQ[i].SetRange(0, kBandwidthIndexMax);
    m_editQ[i].SetFont(&g_fontArial12);

    m_spinGain[i].SetBuddy(&m_editGain[i]);
    // The step and offset match the header's gain scale: 80 × 0.1 − 20 gives −12.0 dB, 200 gives 0
    // and 320 gives +12.0.
    m_editGain[i].SetStep(0.1);
    m_editGain[i].SetOffset(20.0);
    m_editGain[i].SetDisplayMode(10, "");
    m_spinGain[i].SetRange(kGainMin, kGainMax);
    m_editGain[i].SetFont(&g_fontArial12);

    CBitmapSlider& fader = m_sldGain[i];
    fader.SetChannelBitmaps(kFaderTrack, kFaderTrack, FALSE);
    fader.SetThumbBitmaps(kFaderThumb, kFaderThumbActive, TRUE, kKeyFromBitmap);
    // The fader's 0..240 covers as many steps as the gain range 80..320 (320 − 80 = 240).
    fader.SetRange(0, kFaderMax);
    fader.SetMouseMoveNotify(1);
    fader.SetMargins(4, 1, 1, 1);
    fader.SetValueMode(10);
    // The fader and the gain edit are linked to each other in both directions.
    fader.SetLinkedEdit(&m_editGain[i]);
    m_editGain[i].SetLinkedWnd(&fader);

    m_stcBand[i].SetTextStyle("", 14, kWhite, 1);
    m_btnBypass[i].SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    m_btnBypass[i].SetHoverNotify(TRUE);
}

void COutputDlg::InitControls()
{
    // The strips and panels come after the band columns, and the curve panel is created last.
    InitPairLinkButtons();
    InitCrossoverList(m_cbHpfType, NOTIFY_HPF_TYPE);
    InitCrossoverList(m_cbHpfSlope, NOTIFY_HPF_SLOPE);
    InitCrossoverFreq(m_spinLpfFreq, m_editLpfFreq);
    InitCrossoverFreq(m_spinHpfFreq, m_editHpfFreq);
    InitCrossoverList(m_cbLpfType, NOTIFY_LPF_TYPE);
    InitCrossoverList(m_cbLpfSlope, NOTIFY_LPF_SLOPE);
    for (CComBoxBtn* list : {&m_cbHpfType, &m_cbHpfSlope, &m_cbLpfType, &m_cbLpfSlope})
        list->SetFont(&g_fontArial14);
    for (int b = 0; b < kBands; ++b)
        InitBandColumn(b);
    InitStrips();
    InitBridgePanels();
    InitLevelPanels();
    // The curve panel is a child of this page at a fixed rectangle, and m_pPage tells it where to
    // report.
    m_dlgCurves.Create(CChangnal_Line::IDD, this);
    m_dlgCurves.m_pPage = this;
    m_dlgCurves.MoveWindow(kCurvePanelX, kCurvePanelY, kCurvePanelWidth, kCurvePanelHeight);
    m_dlgCurves.ShowWindow(SW_SHOW);
}

void COutputDlg::AttachData(CKTV_Data* pData)
{
    m_pData = pData;
    // The graph sends its notifications to this page, reads output data from the model and starts
    // on output 0.
    m_graph.SetNotifyWnd(this);
    m_graph.SetDataSource(pData, CCFStatic::kKindOutput);
    m_graph.SelectOutput(0);
    m_graph.SetKind(CCFStatic::kKindOutput);
}

void COutputDlg::SetOwnerView(CQRV410View* pView, CKTV_Data* pData)
{
    // This also sets the model pointer, so either this call or AttachData makes CurrentOutput
    // usable.
    m_pView = pView;
    m_pData = pData;
}

void COutputDlg::ShowPage(int nCmdShow)
{
    ShowWindow(nCmdShow);
}

// Refills a list with texts, keeping its selected index.
void COutputDlg::RefillList(CComBoxBtn& list, const std::vector<std::string>& texts,
                            const std::string& noEntryCaption)
{
    // The index is read before ResetContent clears it. If the new texts have no such entry,
    // ShowListEntry shows the caption instead; a -1 selection ends up the same way.
    const int index = list.GetCurSel();
    list.ResetContent();
    for (const std::string& text : texts)
        list.AddString(text);
    ShowListEntry(list, index, noEntryCaption);
}

void COutputDlg::SetLanguageTexts()
{
    const bool russian = g_languageRussian.load() == 1;
    SetStripLanguageTexts();
    RefillList(m_cbLpfType, TypeTexts(russian), "");
    RefillList(m_cbHpfType, TypeTexts(russian), "");
    RefillList(m_cbLpfSlope, SlopeTexts(russian, true), "");
    // The high-pass slope list is rebuilt by FillHighPassSlopeList, because its entries depend on
    // the output (a tweeter has no off entry); its caption comes from HighPassSlopeCaption.
    const int hpfSlope = m_cbHpfSlope.GetCurSel();
    FillHighPassSlopeList();
    ShowListEntry(m_cbHpfSlope, hpfSlope, HighPassSlopeCaption());
    for (const LanguagePictures& row : kLanguagePictures) {
        const auto& ids = russian ? row.russian : row.english;
        (this->*row.button).SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
    // Repainting without erasing is enough, because OnPaint covers the area with the new
    // language's background.
    Invalidate(FALSE);
}

void COutputDlg::OnPaint()
{
    CPaintDC dc(this);
    CBitmap& back = g_languageRussian.load() == 1 ? m_bmpBackRu : m_bmpBackEn;
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* old = memDC.SelectObject(&back);
    // Only the part being painted: a strip's small change repaints the page
    // behind it, not all of the picture.
    const CSize size = back.GetSize();
    // The copy is clipped to the bitmap: with a paint rectangle from x 900 to 1100 over a bitmap
    // 1000 wide, only x 900..1000 is copied.
    const CRect area = QRect(dc.m_ps.rcPaint).intersected(QRect(0, 0, size.cx, size.cy));
    if (!area.IsRectEmpty())
        dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &memDC, area.left, area.top, SRCCOPY);
    // The DC's previous bitmap is put back, so the background bitmap is no longer selected when
    // memDC goes away.
    memDC.SelectObject(old);
}

BOOL COutputDlg::OnEraseBkgnd(CDC*)
{
    // Erasing is skipped because OnPaint covers the background itself.
    return TRUE;
}

CKTV_OutData* COutputDlg::CurrentOutput()
{
    // Read again on every call from g_curOutput, and cached in m_pOutData; it is null while no
    // model is attached.
    m_pOutData = m_pData ? m_pData->GetOutData(g_curOutput.load()) : nullptr;
    return m_pOutData;
}

bool COutputDlg::IsGraphicMode() const
{
    return m_btnEqMode.GetCheck() != 0;
}

void COutputDlg::MarkEdited()
{
    const int c = g_curOutput.load();
    // A g_curOutput outside 0..COutputLinkPartners::kOutputs − 1 marks nothing.
    if (c >= 0 && c < COutputLinkPartners::kOutputs)
        g_outEdited[c] = 1;
}
