// The output page: selecting an output and showing it.
#include "pages/output/OutputDlg.h"

#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "app/ShellState.h"

#include <QWidget>

#include <algorithm>

namespace {

// Paints held while a refresh changes many controls (a fader paints at once
// on every value): the page is repainted once afterwards. Nested refreshes
// leave it to the outermost.
class CPaintBatch {
public:
    // Only the outermost batch turns updates off: m_outer is true just when a widget exists and
    // still paints. So in RefreshFromChannel, the inner batch of RefreshEqBands finds updates
    // already off, and its destructor leaves them off for the outer one to restore.
    explicit CPaintBatch(CWnd& wnd) : m_widget(wnd.GetWidget()), m_outer(m_widget && m_widget->updatesEnabled())
    {
        if (m_outer)
            m_widget->setUpdatesEnabled(false);
    }
    ~CPaintBatch()
    {
        if (m_outer)
            m_widget->setUpdatesEnabled(true);
    }
    // Copying is barred because each copy with m_outer set would turn updates back on when it is
    // destroyed, ending the batch early.
    CPaintBatch(const CPaintBatch&) = delete;
    CPaintBatch& operator=(const CPaintBatch&) = delete;

private:
    QWidget* m_widget;
    bool m_outer;
};

constexpr UINT kThumbGrey = 612;
constexpr UINT kThumb = 611;
constexpr UINT kThumbActive = 613;
constexpr COLORREF kKeyFromBitmap = 0xFF000000;
constexpr COLORREF kLabelWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelRed = RGB(255, 0, 0);

} // namespace

// An out-of-range index is ignored. The old output and its group lose their marks before the new
// ones are set. A strip whose link button is checked becomes the link being edited, with its group
// index being its number minus one. UpdateWindow paints at once instead of waiting for the queued
// repaint.
LRESULT COutputDlg::OnSelectChannel(WPARAM wParam, LPARAM)
{
    const int c = static_cast<int>(wParam);
    if (c < 0 || c >= kOutputs)
        return 0;
    MarkSelection(g_curOutput.load(), 0);
    g_curOutput = c;
    MarkSelection(c, 1);
    if (Strip(c).m_btnLink.GetCheck()) {
        g_linkEditActive = 1;
        g_linkEditOutput = c;
        g_linkEditGroup = LinkGroupOf(c) - 1;
    }
    RefreshFromChannel();
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

// Marks the output and, when it is in a group, every output with the same group number; with group
// 0 only the output itself changes.
void COutputDlg::MarkSelection(int output, int checked)
{
    if (output < 0 || output >= kOutputs)
        return;
    const int group = LinkGroupOf(output);
    for (int i = 0; i < kOutputs; ++i)
        if (i == output || (group != 0 && LinkGroupOf(i) == group))
            Strip(i).SetSelected(checked);
}

// A value the model kept raw is shown clamped into its control's range; the
// model keeps it until the user edits it.
void COutputDlg::RefreshBand(int b)
{
    const auto i = static_cast<std::size_t>(b);
    m_pBand = m_pOutData->GetBand(b);
    m_nFreq = std::clamp(m_pBand->GetFreq(), kFreqMin, kFreqMax);
    m_nQ = std::clamp(m_pBand->GetBandwidthIndex(), 0, kBandwidthIndexMax);
    m_nGain = std::clamp(m_pBand->GetGainIndex(), kGainMin, kGainMax);
    m_spinFreq[i].SetPos(m_nFreq);
    m_spinQ[i].SetPos(m_nQ);
    m_spinGain[i].SetPos(m_nGain);
    m_sldGain[i].SetValue(m_nGain);
    m_pOutData->EditBand(b)->AttachSlider(&m_sldGain[i]);
    // Runs after the gain controls are set, so a bypassed band shows zero gain in place of its
    // stored value.
    ShowBandBypass(m_pBand->IsOff(), b);
}

void COutputDlg::RefreshEqBands()
{
    if (!CurrentOutput())
        return;
    CPaintBatch batch(*this);
    m_nAllBypass = m_pOutData->IsAllBypassed();
    m_btnAllBypass.SetCheck(m_nAllBypass);
    m_nEqMode = m_pOutData->GetEqMode();
    m_btnEqMode.SetCheck(m_nEqMode);
    ApplyEqModeLook(m_nEqMode);
    for (int b = 0; b < kBands; ++b)
        RefreshBand(b);
    // Called with FALSE, these only drop the label and edit highlights left from the previously
    // shown output.
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);
}

void COutputDlg::RefreshFromChannel()
{
    if (!CurrentOutput())
        return;
    CPaintBatch batch(*this);
    RefreshEqBands();
    RefreshCrossover();
    RefreshStrips();
    m_graph.SelectOutput(g_curOutput.load());
    RefreshStripOnStates();
}

void COutputDlg::LoadMixFromImage()
{
    if (!m_pData)
        return;
    // Each output takes its high mix levels from offset 264 and its pair mix levels from offset
    // 272 of its own output block in the image.
    for (int i = 0; i < COutputLinkPartners::kOutputs; ++i) {
        const BYTE* block = BlockAt(0, TYPE_OUTPUT, i);
        CKTV_OutData* out = m_pData->GetOutData(i);
        out->SetHiMixLevels(block + 264);
        out->SetPairMixLevels(block + 272);
    }
    RefreshFromChannel();
    HideSpeakerPositions();
}

void COutputDlg::ApplyEqModeLook(int mode)
{
    for (int b = 0; b < kBands; ++b) {
        // Frequency and Q can be typed only in mode 0; in any other mode both edits are locked for
        // every band.
        m_editFreq[static_cast<std::size_t>(b)].EnableEdit(mode == 0);
        m_editQ[static_cast<std::size_t>(b)].EnableEdit(mode == 0);
    }
}

void COutputDlg::UpdateBandShading()
{
    if (!CurrentOutput())
        return;
    const bool graphic = m_pOutData->GetEqMode() == 1;
    const int hp = m_pOutData->GetHighPass()->GetFreq();
    const int lp = m_pOutData->GetLowPass()->GetFreq();
    for (int b = 0; b < kBands; ++b) {
        const int centre = g_isoFreqs[static_cast<std::size_t>(b)];
        CBitmapSlider& fader = m_sldGain[static_cast<std::size_t>(b)];
        // In graphic mode, a band centred outside the crossover's pass range gets the grey thumb
        // for both states. For example, with a high-pass at 100 and a low-pass at 10000, a band
        // centred at 50 is grey and one at 1000 is not.
        if (graphic && (centre < hp || centre > lp))
            fader.SetThumbBitmaps(kThumbGrey, kThumbGrey, TRUE, kKeyFromBitmap);
        else
            fader.SetThumbBitmaps(kThumb, kThumbActive, TRUE, kKeyFromBitmap);
    }
}

void COutputDlg::ShowBandBypass(int bypassed, int b)
{
    const auto i = static_cast<std::size_t>(b);
    m_btnBypass[i].SetCheck(bypassed ? 1 : 0);
    // Only the controls move to kGainZero; nothing is written to the band here.
    if (!bypassed)
        return;
    m_spinGain[i].SetPos(kGainZero);
    m_sldGain[i].SetValue(kGainZero);
}

void COutputDlg::HighlightBandLabel(int b, BOOL on)
{
    // At most one label is red: the previous one is turned white first, so a call with on FALSE or
    // a band out of range just clears it.
    if (m_pHiLabel)
        m_pHiLabel->SetTextStyle("", 14, kLabelWhite, 1);
    m_pHiLabel = nullptr;
    if (!on || b < 0 || b >= kBands)
        return;
    m_pHiLabel = &m_stcBand[static_cast<std::size_t>(b)];
    m_pHiLabel->SetTextStyle("", 14, kLabelRed, 1);
}

void COutputDlg::SelectBandLabel(int b)
{
    HighlightBandLabel(b, TRUE);
    m_graph.Redraw(b);
}

void COutputDlg::HighlightBandEdit(int band, int row, BOOL on)
{
    if (m_pHiEdit)
        m_pHiEdit->SetHighlight(FALSE);
    m_pHiEdit = nullptr;
    if (!on || band < 0 || band >= kBands)
        return;
    // Row 0 is frequency, row 1 is Q, and any other row means the gain edits.
    auto& rowEdits = row == 0 ? m_editFreq : row == 1 ? m_editQ : m_editGain;
    m_pHiEdit = &rowEdits[static_cast<std::size_t>(band)];
    m_pHiEdit->SetHighlight(TRUE);
}

// The crossover column from the current output's two filters; a type or
// slope without a list entry selects none.
void COutputDlg::RefreshCrossover()
{
    // The high-pass slope list is refilled before its entry is selected from it.
    FillHighPassSlopeList();
    m_pHighPass = m_pOutData->GetHighPass();
    m_pLowPass = m_pOutData->GetLowPass();
    m_nHpfFreq = std::clamp(m_pHighPass->GetFreq(), kFreqMin, kFreqMax);
    m_nHpfType = m_pHighPass->GetType();
    m_nHpfSlope = m_pHighPass->GetSlope();
    m_spinHpfFreq.SetPos(m_nHpfFreq);
    ShowListEntry(m_cbHpfType, m_nHpfType, "");
    ShowListEntry(m_cbHpfSlope, m_nHpfSlope, HighPassSlopeCaption());
    m_nLpfFreq = std::clamp(m_pLowPass->GetFreq(), kFreqMin, kFreqMax);
    m_nLpfType = m_pLowPass->GetType();
    m_nLpfSlope = m_pLowPass->GetSlope();
    // UpdateBandShading reads the filter frequencies from the model itself, not from the fields
    // just set.
    UpdateBandShading();
    m_spinLpfFreq.SetPos(m_nLpfFreq);
    ShowListEntry(m_cbLpfType, m_nLpfType, "");
    ShowListEntry(m_cbLpfSlope, m_nLpfSlope, "");
}
