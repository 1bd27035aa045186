// The output page: editing the 31 bands, the bypasses, the EQ mode and the
// drags on the response graph.
#include "pages/output/OutputDlg.h"

#include "model/KTV_Data.h"
#include "app/AppState.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/Resources.h"
#include "shell/QRV410View.h"

namespace {

// Resource id of the Russian question that OnEqModeSwitch shows.
constexpr UINT kStringConvert = 61462; // "Преобразовать?"
// Caption ids passed as the last AppMessageBox argument, chosen by the interface language.
constexpr int kCaptionRussian = -2;
constexpr int kCaptionEnglish = -3;

} // namespace

void COutputDlg::RepeatOnPartners(int element, const std::function<void(CFilter&)>& op)
{
    // Every per-band edit writes the current output first and then calls this. Partners whose
    // EditBand yields null are skipped.
    for (int p : COutputLinkPartners(g_curOutput.load())) {
        CKTV_OutData* partner = m_pData->GetOutData(p);
        auto filter = partner->EditBand(element);
        if (filter)
            op(*filter);
    }
}

void COutputDlg::SelectBand(int b, int row)
{
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, row, TRUE);
}

void COutputDlg::OnBandFreq(int b)
{
    if (!CurrentOutput())
        return;
    m_nFreq = m_spinFreq[static_cast<std::size_t>(b)].GetPos();
    if (m_nFreq != m_pOutData->GetBand(b)->GetFreq()) {
        m_pOutData->EditBand(b)->SetFreq(m_nFreq, 1);
        // The lambda captures this, so each partner reads m_nFreq at the moment it is called.
        RepeatOnPartners(b, [this](CFilter& f) { f.SetFreq(m_nFreq, 1); });
    }
    SelectBand(b, 0);
    MarkEdited();
}

void COutputDlg::OnBandQ(int b)
{
    if (!CurrentOutput())
        return;
    m_nQ = m_spinQ[static_cast<std::size_t>(b)].GetPos();
    if (m_nQ != m_pOutData->GetBand(b)->GetBandwidthIndex()) {
        m_pOutData->EditBand(b)->SetBandwidthIndex(m_nQ);
        RepeatOnPartners(b, [this](CFilter& f) { f.SetBandwidthIndex(m_nQ); });
    }
    SelectBand(b, 1);
    MarkEdited();
}

// m_nGain into band b of the current output and its partners when it
// changed; the band is selected on the gain row in any case.
void COutputDlg::StoreBandGain(int b)
{
    // When the gain is unchanged, the model, partners and all-bypass button are left alone. IsOff
    // is read after SetGainIndex, so the bypass display follows the band's state under the new
    // gain.
    if (m_nGain != m_pOutData->GetBand(b)->GetGainIndex()) {
        m_pOutData->EditBand(b)->SetGainIndex(m_nGain);
        ShowBandBypass(m_pOutData->GetBand(b)->IsOff(), b);
        RepeatOnPartners(b, [this](CFilter& f) { f.SetGainIndex(m_nGain); });
        UpdateAllBypassButton();
    }
    SelectBand(b, 2);
}

void COutputDlg::OnBandGain(int b)
{
    if (!CurrentOutput())
        return;
    const auto i = static_cast<std::size_t>(b);
    m_nGain = m_spinGain[i].GetPos();
    m_sldGain[i].SetValue(m_nGain);
    StoreBandGain(b);
    MarkEdited();
}

void COutputDlg::OnBandBypass(int b)
{
    if (!CurrentOutput())
        return;
    const auto i = static_cast<std::size_t>(b);
    // A checked button asks for 0 and an unchecked one for 1.
    m_nBypass = m_btnBypass[i].GetCheck() ? 0 : 1;
    m_pOutData->EditBand(b)->SetBypass(m_nBypass);
    // Read back from IsOff, so partners receive the band's resulting off state rather than the
    // requested value.
    m_nBypass = m_pOutData->GetBand(b)->IsOff();
    if (m_nBypass) {
        ShowBandBypass(1, b);
    } else {
        // When the band is back on, its gain spin and slider are refreshed from the model and the
        // button is unchecked.
        const int gain = m_pOutData->GetBand(b)->GetGainIndex();
        m_spinGain[i].SetPos(gain);
        m_sldGain[i].SetValue(gain);
        m_btnBypass[i].SetCheck(0);
    }
    RepeatOnPartners(b, [this](CFilter& f) { f.SetBypass(m_nBypass); });
    UpdateAllBypassButton();
    SelectBand(b, 2);
    if (m_pHiEdit)
        m_pHiEdit->SetFocus();
    MarkEdited();
}

void COutputDlg::UpdateAllBypassButton()
{
    if (!CurrentOutput())
        return;
    m_nAllBypass = m_pOutData->IsAllBypassed();
    m_btnAllBypass.SetCheck(m_nAllBypass);
}

void COutputDlg::OnAllBypass()
{
    if (!CurrentOutput())
        return;
    const int c = g_curOutput.load();
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);
    m_graph.m_pCurFilter = nullptr;
    m_graph.Redraw(-1);
    // The requested state is the inverse of the button's check.
    m_nAllBypass = m_btnAllBypass.GetCheck() ? 0 : 1;
    m_pOutData->SetAllBandsBypass(m_nAllBypass);
    if (m_nAllBypass == 0 && m_pOutData->IsAllBypassed()) {
        // Every band is off by itself: nothing to switch on, nothing to send.
        m_pOutData->SetAllBandsBypass(1);
        m_btnAllBypass.SetCheck(1);
        return;
    }
    // Reread after applying, so the loop, partners and button all use the model's actual state.
    m_nAllBypass = m_pOutData->IsAllBypassed();
    for (int b = 0; b < kBands; ++b) {
        // Gain controls are refreshed only when bands are on; bypass display is updated for every
        // band.
        if (!m_nAllBypass) {
            m_nGain = m_pOutData->GetBand(b)->GetGainIndex();
            m_spinGain[static_cast<std::size_t>(b)].SetPos(m_nGain);
            m_sldGain[static_cast<std::size_t>(b)].SetValue(m_nGain);
        }
        ShowBandBypass(m_pOutData->GetBand(b)->IsOff(), b);
    }
    // The device gets the mute first and then the output block of the current output; partners
    // follow in RepeatAllBypass.
    if (m_pView) {
        m_pView->MuteOutputOnDevice(c);
        m_pView->SendOutputBlock(c);
    }
    RepeatAllBypass();
    m_btnAllBypass.SetCheck(m_nAllBypass);
    m_graph.Redraw(-1);
    MarkEdited();
}

void COutputDlg::RepeatAllBypass()
{
    const int c = g_curOutput.load();
    for (int p : COutputLinkPartners(c))
        m_pData->GetOutData(p)->SetAllBandsBypass(m_nAllBypass);
    // Partner models are updated even without a view; only the device sends need one.
    if (!m_pView)
        return;
    for (int p : COutputLinkPartners(c, true))
        m_pView->SendOutputBlockLocked(p);
}

bool COutputDlg::AskYesNo(const std::string& english, const std::string& russian)
{
    const bool ru = g_languageRussian.load() == 1;
    // Any answer but IDYES counts as no.
    return AppMessageBox(this, ru ? russian : english, "", MB_YESNO, 0, ru ? kCaptionRussian : kCaptionEnglish) ==
           IDYES;
}

void COutputDlg::OnEqModeSwitch()
{
    if (!CurrentOutput())
        return;
    // On a no answer, the return below leaves the button, the look and the model mode unchanged.
    m_nEqMode = m_btnEqMode.GetCheck() ? 0 : 1;
    if (!AskYesNo(m_nEqMode == 1 ? "Switch the Parametric EQ to Grafic EQ?" : "Switch the Grafic EQ to Parametric EQ?",
                  LoadString(kStringConvert)))
        return;
    m_btnEqMode.SetCheck(m_nEqMode);
    ApplyEqModeLook(m_nEqMode);
    // The model mode is set before the shading update and the device frequency reset, which both
    // run under the new mode.
    m_pOutData->SetEqMode(m_nEqMode);
    UpdateBandShading();
    if (m_pView)
        m_pView->ResetOutputEqFrequencies();
    m_graph.Redraw(-1);
}

void COutputDlg::OnEqReset()
{
    if (!CurrentOutput())
        return;
    if (!AskYesNo("Whether Reset EQ of Selected Channels?", "Удалить настройки эквалайзера?"))
        return;
    // Without a view, the reset only redraws the graph.
    if (m_pView)
        m_pView->ResetOutputEqFrequencies();
    m_graph.Redraw(-1);
}

LRESULT COutputDlg::OnSliderMoving(WPARAM id, LPARAM)
{
    if (!CurrentOutput())
        return 1;
    // Fader ids map to band indexes, for example IDC_GAIN_FADER + 3 to band 3. Other ids only mark
    // the page edited, and 1 is returned in every case.
    if (id >= IDC_GAIN_FADER && id < IDC_GAIN_FADER + kBands)
        ApplyBandFader(static_cast<int>(id - IDC_GAIN_FADER));
    MarkEdited();
    return 1;
}

LRESULT COutputDlg::OnSliderChanged(WPARAM id, LPARAM)
{
    if (!CurrentOutput())
        return 1;
    if (id >= IDC_GAIN_FADER && id < IDC_GAIN_FADER + kBands) {
        ApplyBandFader(static_cast<int>(id - IDC_GAIN_FADER));
        // Unlike a move, a finished slide also returns focus to the highlighted edit.
        if (m_pHiEdit)
            m_pHiEdit->SetFocus();
    }
    MarkEdited();
    return 1;
}

void COutputDlg::ApplyBandFader(int b)
{
    const auto i = static_cast<std::size_t>(b);
    // The fader leads here: slider, then spin, then model. OnBandGain runs the other way, from
    // spin to slider.
    m_nGain = m_sldGain[i].GetValue();
    m_spinGain[i].SetPos(m_nGain);
    StoreBandGain(b);
}

LRESULT COutputDlg::OnGraphChanged(WPARAM item, LPARAM)
{
    if (!CurrentOutput())
        return 0;
    // The crossover items are tested first; any other item below kBands is an equaliser band.
    if (item == kHighPass)
        OnCrossoverDrag(kHighPass, m_spinHpfFreq, m_editHpfFreq, m_nHpfFreq);
    else if (item == kLowPass)
        OnCrossoverDrag(kLowPass, m_spinLpfFreq, m_editLpfFreq, m_nLpfFreq);
    else if (item < kBands)
        OnBandDrag(static_cast<int>(item));
    return 0;
}

void COutputDlg::OnCrossoverDrag(int element, CNumSpin& spin, CNumEdit& edit, int& working)
{
    HighlightBandLabel(-1, FALSE);
    // The drag has already written the model. Its frequency is copied to the spin and partners
    // without the clamp OnCrossoverFreq applies.
    working = m_pOutData->GetBand(element)->GetFreq();
    spin.SetPos(working);
    RepeatOnPartners(element, [&working](CFilter& f) { f.SetFreq(working, 1); });
    UpdateBandShading();
    m_graph.Redraw(element);
    if (m_pHiEdit)
        m_pHiEdit->SetHighlight(FALSE);
    m_pHiEdit = &edit;
    edit.SetHighlight(TRUE);
    // m_bReleased is consumed once, so focus moves only after the mouse is released and not on
    // every move.
    if (m_graph.m_bReleased) {
        m_graph.m_bReleased = FALSE;
        edit.SetFocus();
    }
}

void COutputDlg::OnBandDrag(int b)
{
    const auto i = static_cast<std::size_t>(b);
    const CFilter* band = m_pOutData->GetBand(b);
    m_nFreq = band->GetFreq();
    m_nQ = band->GetBandwidthIndex();
    m_nGain = band->GetGainIndex();
    // All four values are copied into the working fields and controls. Partners get frequency, Q
    // and gain, but not bypass.
    m_nBypass = band->IsOff();
    m_spinFreq[i].SetPos(m_nFreq);
    m_spinQ[i].SetPos(m_nQ);
    m_spinGain[i].SetPos(m_nGain);
    m_sldGain[i].SetValue(m_nGain);
    ShowBandBypass(m_nBypass, b);
    RepeatOnPartners(b, [this](CFilter& f) {
        f.SetFreq(m_nFreq, 1);
        f.SetBandwidthIndex(m_nQ);
        f.SetGainIndex(m_nGain);
    });
    m_graph.Redraw(-1);
    UpdateAllBypassButton();
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, 2, TRUE);
    if (m_graph.m_bReleased) {
        m_graph.m_bReleased = FALSE;
        if (m_pHiEdit)
            m_pHiEdit->SetFocus();
    }
    MarkEdited();
}
