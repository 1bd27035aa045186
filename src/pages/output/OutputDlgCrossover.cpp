// The output page: the high-pass and low-pass filters of the current output.
#include "pages/output/OutputDlg.h"

#include "model/KTV_Data.h"

void COutputDlg::OnHighPassFreq()
{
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
    if (!CurrentOutput())
        return;
    working = spin.GetPos();
    if (working != m_pOutData->GetBand(element)->GetFreq()) {
        const int limit = m_pOutData->GetBand(highPass ? kLowPass : kHighPass)->GetCutoffFreq();
        if (highPass ? working > limit : working < limit) {
            working = limit;
            spin.SetPos(working);
        }
        m_pOutData->EditBand(element)->SetFreq(working, 1);
        UpdateBandShading();
        RepeatOnPartners(element, [&working](CFilter& f) { f.SetFreq(working, 1); });
    }
    m_graph.Redraw(element);
    HighlightBandLabel(-1, FALSE);
    MarkEdited();
}
