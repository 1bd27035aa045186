// The output page: Enter, Tab and Escape, and the focus ring of its numeric
// edits (frequency row, Q row, gain row, high-pass, low-pass).
#include "pages/output/OutputDlg.h"

#include "app/WindowMessages.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Edit.h"

namespace {

constexpr UINT kLastBand = COutputDlg::kBands - 1;
// One below the first frequency and gain edits: the targets of the first step.
constexpr UINT kBeforeFreqRow = COutputDlg::IDC_FREQ_EDIT - 1;
constexpr UINT kBeforeGainRow = COutputDlg::IDC_GAIN_EDIT - 1;

// The band of an id in the row that starts at first, or -1.
int BandOf(UINT id, UINT first)
{
    return id >= first && id <= first + kLastBand ? static_cast<int>(id - first) : -1;
}

CEdit* FocusedEdit()
{
    return dynamic_cast<CEdit*>(CWnd::GetFocus());
}

} // namespace

BOOL COutputDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (CEdit* edit = FocusedEdit()) {
            if (IsGraphicMode())
                PostMessage(WM_EDIT_NAVIGATE, edit->GetDlgCtrlID(), VK_RIGHT);
            else
                PostMessage(WM_EDIT_ENTER, edit->GetDlgCtrlID(), 0);
        }
        return FALSE;
    case VK_TAB:
        if (CEdit* edit = FocusedEdit())
            PostMessage(WM_EDIT_NAVIGATE, edit->GetDlgCtrlID(), VK_RIGHT);
        return FALSE;
    case VK_ESCAPE:
        SetFocus();
        return FALSE;
    default:
        return CDialog::PreTranslateMessage(pMsg);
    }
}

LRESULT COutputDlg::OnEditNavigate(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam);
    if (lParam == VK_LEFT)
        FocusPrevEdit(id);
    else if (lParam == VK_RIGHT)
        FocusNextEdit(id);
    MovePointerOffGraph();
    return 0;
}

// A pointer resting over the graph goes to the graph's lower left corner,
// just outside it, so that its handles do not follow the typing.
void COutputDlg::MovePointerOffGraph()
{
    const CRect& window = m_graph.m_rcWindow;
    if (window.PtInRect(GetCursorPos()))
        SetCursorPos(window.left, window.top + m_graph.m_rcClient.Height());
}

LRESULT COutputDlg::OnEditEnter(WPARAM wParam, LPARAM)
{
    const UINT id = static_cast<UINT>(wParam);
    if (const int b = BandOf(id, IDC_FREQ_EDIT); b >= 0)
        FocusEdit(IDC_Q_EDIT + b, b);
    else if (const int q = BandOf(id, IDC_Q_EDIT); q >= 0)
        FocusEdit(IDC_GAIN_EDIT + q, q);
    else if (const int g = BandOf(id, IDC_GAIN_EDIT); g >= 0 && g < static_cast<int>(kLastBand))
        FocusEdit(IDC_FREQ_EDIT + g + 1, g + 1);
    else
        FocusNextEdit(id);
    return 0;
}

void COutputDlg::FocusEdit(UINT id, int band)
{
    if (CWnd* edit = GetDlgItem(id))
        edit->SetFocus();
    if (band >= 0)
        SelectBandLabel(band);
}

void COutputDlg::FocusNextEdit(UINT id)
{
    const bool graphic = IsGraphicMode();
    const int freq = BandOf(id, IDC_FREQ_EDIT);
    const int q = BandOf(id, IDC_Q_EDIT);
    const int gain = BandOf(id, IDC_GAIN_EDIT);
    if (freq >= 0 && !graphic)
        freq < static_cast<int>(kLastBand) ? FocusEdit(IDC_FREQ_EDIT + freq + 1, freq + 1) : FocusEdit(IDC_Q_EDIT, 0);
    else if (q >= 0 && !graphic)
        q < static_cast<int>(kLastBand) ? FocusEdit(IDC_Q_EDIT + q + 1, q + 1) : FocusEdit(IDC_GAIN_EDIT, 0);
    else if (gain >= 0)
        gain < static_cast<int>(kLastBand) ? FocusEdit(IDC_GAIN_EDIT + gain + 1, gain + 1) : FocusEdit(IDC_HPF_FREQ, -1);
    else if (id == IDC_HPF_FREQ) {
        FocusEdit(IDC_LPF_FREQ, -1);
        m_graph.Redraw(kLowPass);
    } else if (id == IDC_LPF_FREQ)
        Strip(0).m_editLevel.SetFocus();
    else if (id == kBeforeFreqRow && !graphic)
        FocusEdit(IDC_FREQ_EDIT, 0);
    else if (id == kBeforeGainRow && graphic)
        FocusEdit(IDC_GAIN_EDIT, 0);
}

void COutputDlg::FocusPrevEdit(UINT id)
{
    const bool graphic = IsGraphicMode();
    const int freq = BandOf(id, IDC_FREQ_EDIT);
    const int q = BandOf(id, IDC_Q_EDIT);
    const int gain = BandOf(id, IDC_GAIN_EDIT);
    if ((freq == 0 && !graphic) || (gain == 0 && graphic))
        FocusLastStripDelay();
    else if (freq > 0 && !graphic)
        FocusEdit(IDC_FREQ_EDIT + freq - 1, freq - 1);
    else if (q == 0 && !graphic)
        FocusEdit(IDC_FREQ_EDIT + kLastBand, static_cast<int>(kLastBand));
    else if (q > 0 && !graphic)
        FocusEdit(IDC_Q_EDIT + q - 1, q - 1);
    else if (gain == 0 && !graphic)
        FocusEdit(IDC_Q_EDIT + kLastBand, static_cast<int>(kLastBand));
    else if (gain > 0)
        FocusEdit(IDC_GAIN_EDIT + gain - 1, gain - 1);
    else if (id == IDC_HPF_FREQ)
        FocusEdit(IDC_GAIN_EDIT + kLastBand, -1);
    else if (id == IDC_LPF_FREQ) {
        FocusEdit(IDC_HPF_FREQ, -1);
        m_graph.Redraw(kHighPass);
    }
}

// The ring's last edit: the delay edit of the last strip shown (a bridged
// pair hides its second strip).
void COutputDlg::FocusLastStripDelay()
{
    for (int i = kOutputs - 1; i >= 0; --i)
        if (Strip(i).IsWindowVisible()) {
            Strip(i).m_editDelay.SetFocus();
            return;
        }
}

void COutputDlg::FocusFirstBandEdit()
{
    if (FocusedEdit())
        return;
    PostMessage(WM_EDIT_NAVIGATE, IsGraphicMode() ? kBeforeGainRow : kBeforeFreqRow, VK_RIGHT);
    HighlightBandEdit(0, 0, FALSE);
}
