// The output page: the high-pass and low-pass filters of the current output.
#include "pages/output/OutputDlg.h"

#include "model/KTV_Data.h"
#include "model/SpeakerTypes.h"
#include "app/AppState.h"
#include "platform/ui/Resources.h"

namespace {

// Resource id that SlopeTexts passes to LoadString for the Russian caption of the extra slope
// entry.
constexpr UINT kStringOff = 61463; // "Выкл"

} // namespace

void COutputDlg::OnHighPassFreq()
{
    // The true flag makes OnCrossoverFreq clamp the high-pass value against the low-pass cutoff;
    // the low-pass call passes false and is clamped from below.
    OnCrossoverFreq(kHighPass, m_spinHpfFreq, m_nHpfFreq, true);
}

void COutputDlg::OnLowPassFreq()
{
    OnCrossoverFreq(kLowPass, m_spinLpfFreq, m_nLpfFreq, false);
}

// The high-pass frequency stays at or below the low-pass one, and back; the
// partners take the kept value without their own limits.
void COutputDlg::OnCrossoverFreq(int element, CNumSpin& spin, int& working, bool highPass)
{
    // Without a current output the spin is not read, the graph is not redrawn and nothing is
    // marked edited.
    if (!CurrentOutput())
        return;
    // The working field follows the spin first, so it matches the spin even when the model already
    // holds that frequency.
    working = spin.GetPos();
    if (working != m_pOutData->GetBand(element)->GetFreq()) {
        // The limit is the other filter's cutoff frequency (GetCutoffFreq, not GetFreq). Example:
        // high-pass spun to 5000 while the low-pass cutoff is 4000; 5000 > 4000, so working
        // becomes 4000 and the spin is pushed back to 4000.
        const int limit = m_pOutData->GetBand(highPass ? kLowPass : kHighPass)->GetCutoffFreq();
        if (highPass ? working > limit : working < limit) {
            working = limit;
            spin.SetPos(working);
        }
        m_pOutData->EditBand(element)->SetFreq(working, 1);
        UpdateBandShading();
        RepeatOnPartners(element, [&working](CFilter& f) { f.SetFreq(working, 1); });
    }
    // Redraw, label reset and edit mark run whether or not the frequency changed.
    m_graph.Redraw(element);
    HighlightBandLabel(-1, FALSE);
    MarkEdited();
}

std::vector<std::string> COutputDlg::TypeTexts(bool russian)
{
    if (russian)
        return {"Лнк/Рл", "Бессел. ", "Баттерворт"};
    return {"Link_Ril", "Bessel", "Butter_W"};
}

std::vector<std::string> COutputDlg::SlopeTexts(bool russian, bool withOff)
{
    // Seven captions at indexes 0 to 6; the optional off caption lands at index 7. OnCrossoverList
    // stores a list index directly as the slope value, so this order is the slope numbering.
    std::vector<std::string> texts = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct"};
    if (withOff)
        texts.push_back(russian ? LoadString(kStringOff) : "OFF");
    return texts;
}

void COutputDlg::FillHighPassSlopeList()
{
    const int c = g_curOutput.load();
    // The index is range-checked before g_outSpeakerType is read; an out-of-range output counts as
    // not a tweeter and so gets the off entry.
    const bool tweeter = c >= 0 && c < COutputLinkPartners::kOutputs && IsTweeterType(g_outSpeakerType[c]);
    m_cbHpfSlope.ResetContent();
    for (const std::string& text : SlopeTexts(g_languageRussian.load() == 1, !tweeter))
        m_cbHpfSlope.AddString(text);
}

std::string COutputDlg::HighPassSlopeCaption()
{
    const int c = g_curOutput.load();
    // The caption is non-empty only for a tweeter whose high-pass slope is kSlopeOff, the case
    // FillHighPassSlopeList builds without an off entry. The speaker type is read only after
    // CurrentOutput succeeds, because of short-circuit evaluation.
    if (!CurrentOutput() || !IsTweeterType(g_outSpeakerType[c]) || m_pOutData->GetHighPass()->GetSlope() != kSlopeOff)
        return "";
    return SlopeTexts(g_languageRussian.load() == 1, true).back();
}

void COutputDlg::ShowListEntry(CComBoxBtn& list, int index, const std::string& noEntryCaption)
{
    const CDropListWnd* dropList = list.GetDropList();
    // A missing drop list counts as empty, so every index takes the caption path.
    const int count = dropList ? dropList->GetList()->GetCount() : 0;
    // Example: a tweeter slope list holds 7 entries, so index 7 fails here and the caption is
    // written into the button text instead.
    if (index >= 0 && index < count) {
        list.SetCurSel(index);
        return;
    }
    if (dropList)
        dropList->GetList()->SetCurSel(-1);
    list.SetWindowText(noEntryCaption);
    list.Invalidate(FALSE);
}

LRESULT COutputDlg::OnDropListSelect(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case NOTIFY_HPF_TYPE:
        OnHighPassType();
        break;
    case NOTIFY_HPF_SLOPE:
        OnHighPassSlope();
        break;
    case NOTIFY_LPF_TYPE:
        OnLowPassType();
        break;
    case NOTIFY_LPF_SLOPE:
        OnLowPassSlope();
        break;
    default:
        break;
    }
    // The label highlight is cleared for every notification, known or not.
    HighlightBandLabel(-1, FALSE);
    return 0;
}

void COutputDlg::OnHighPassType()
{
    OnCrossoverList(m_cbHpfType, kHighPass, m_nHpfType, false);
}

void COutputDlg::OnHighPassSlope()
{
    OnCrossoverList(m_cbHpfSlope, kHighPass, m_nHpfSlope, true);
}

void COutputDlg::OnLowPassType()
{
    OnCrossoverList(m_cbLpfType, kLowPass, m_nLpfType, false);
}

void COutputDlg::OnLowPassSlope()
{
    OnCrossoverList(m_cbLpfSlope, kLowPass, m_nLpfSlope, true);
}

// The entry shown chosen again changes nothing in the model, yet selects the
// filter's handle and marks the output edited; no entry changes nothing.
void COutputDlg::OnCrossoverList(CComBoxBtn& list, int element, int& working, bool slope)
{
    if (!CurrentOutput())
        return;
    working = list.GetCurSel();
    const CFilter* filter = m_pOutData->GetBand(element);
    if (working >= 0 && working != (slope ? filter->GetSlope() : filter->GetType())) {
        // One lambda serves the current output and its partners, so both write the same field; the
        // slope flag picks SetSlope or SetType.
        const auto set = [&working, slope](CFilter& f) { slope ? f.SetSlope(working, 1) : f.SetType(working, 1); };
        set(*m_pOutData->EditBand(element));
        RepeatOnPartners(element, set);
    }
    m_graph.Redraw(element);
    MarkEdited();
}
