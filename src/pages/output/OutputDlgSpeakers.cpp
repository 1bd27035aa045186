// The output page and the speaker types: until the amplifier's types are
// known an output with a type stays selected; afterwards the main view
// refreshes the strips. The car diagram's buttons are hidden for good.
#include "pages/output/OutputDlg.h"

#include "model/SpeakerTypes.h"
#include "shell/QRV410View.h"

namespace {

// A code above the last type counts as none.
bool HasSpeakerType(int output)
{
    const int type = g_outSpeakerType[output];
    return type != 0 && type <= kMaxSpeakerType;
}

} // namespace

// The first output with a speaker type becomes the selected one when the
// selected output has none; nothing when no output has one.
void COutputDlg::SelectTypedOutput()
{
    if (HasSpeakerType(g_curOutput.load()))
        return;
    for (int i = 0; i < kOutputs; ++i)
        if (HasSpeakerType(i)) {
            OnSelectChannel(static_cast<WPARAM>(i), 0);
            return;
        }
}

void COutputDlg::ApplySpeakerTypeSelection()
{
    if (g_speakerTypesPending)
        SelectTypedOutput();
    else if (m_pView)
        m_pView->RefreshOutputStrips();
}

void COutputDlg::CheckSpeakerTypeSelection()
{
    if (!g_speakerTypesPending)
        return;
    if (AnySpeakerTypeAssigned()) {
        SelectTypedOutput();
        return;
    }
    g_speakerTypesPending = 0;
    ApplySpeakerTypeSelection();
}

void COutputDlg::HideSpeakerPositions()
{
    for (CBtnPng& button : m_btnSpeakerPos) {
        button.SetCheck(0);
        button.ShowWindow(SW_HIDE);
    }
}
