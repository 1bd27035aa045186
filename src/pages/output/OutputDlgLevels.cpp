// The output page: level, delay, polarity, mute and routing edits from the
// strips (repeated on the second output of a bridged pair and mirrored on its
// panel), the master level, the delay unit and the input source.
#include "pages/output/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "shell/QRV410View.h"

namespace {

// Route switches 1 to 8 map to kMixHi1 onward and to mixer rows 1 to 8.
constexpr int kHighLevelRoutes = 8;
// Switches 9 and 10 depend on the input source through kSourcePairs.
constexpr int kLeftPairSwitch = 9;
// The level used when no remembered mixer level exists, and always for a bridged partner.
constexpr int kFullMix = 100;

// The inputs that route switches 9 and 10 stand for, by input source, and
// the mixer row of the left one (the right one is the next row).
struct SourcePair {
    int source;
    int left;
    int right;
    int mixerRow;
};
// A source not listed here has no pair: RouteInput gives -1 and RouteMixerRow gives 0.
constexpr SourcePair kSourcePairs[] = {
    {0, CKTV_OutData::kMixOptL, CKTV_OutData::kMixOptR, 11},
    {2, CKTV_OutData::kMixBleL, CKTV_OutData::kMixBleR, 13},
    {3, CKTV_OutData::kMixAux1, CKTV_OutData::kMixAux2, 9},
};

const SourcePair* SourcePairOf(int source)
{
    for (const SourcePair& pair : kSourcePairs)
        if (pair.source == source)
            return &pair;
    return nullptr;
}

UINT PanelRoutePicture(int level)
{
    // Any non-zero level shows the on picture.
    return level != 0 ? CBTLRouteDlg::kRouteOn : CBTLRouteDlg::kRouteOff;
}

} // namespace

int COutputDlg::RouteInput(int k, int source)
{
    // Example: k = 3 gives kMixHi1 + 2. k = 10 with source 2 gives kMixBleR; with source 1 it
    // gives -1.
    if (k >= 1 && k <= kHighLevelRoutes)
        return CKTV_OutData::kMixHi1 + k - 1;
    const SourcePair* pair = SourcePairOf(source);
    if (!pair || k < kLeftPairSwitch || k > COutRoute_Dlg::kRoutes)
        return -1;
    return k == kLeftPairSwitch ? pair->left : pair->right;
}

int COutputDlg::RouteMixerRow(int k, int source)
{
    // Example: k = 10 with source 0 gives row 11 + 1 = 12; k = 9 with source 3 gives row 9. A
    // result of 0 means no mixer row.
    if (k >= 1 && k <= kHighLevelRoutes)
        return k;
    const SourcePair* pair = SourcePairOf(source);
    if (!pair || k < kLeftPairSwitch || k > COutRoute_Dlg::kRoutes)
        return 0;
    return pair->mixerRow + k - kLeftPairSwitch;
}

CKTV_OutData* COutputDlg::Output(WPARAM output)
{
    // WPARAM is unsigned, so one comparison rejects both large and negative-looking values; a
    // missing data object also gives null.
    return m_pData && output < static_cast<WPARAM>(kOutputs) ? m_pData->GetOutData(static_cast<int>(output)) : nullptr;
}

// The partner of a bridged pair's first output; -1 when the edit is not repeated.
int COutputDlg::PairPartner(int output)
{
    // Example: output 2 with g_outPaired[2] set gives 3. Output 3 gives -1, so edits on the second
    // output are not repeated back.
    return output % 2 == 0 && output + 1 < kOutputs && g_outPaired[output] ? output + 1 : -1;
}

// Level and on flag of one output; a level change always un-mutes it.
void COutputDlg::StoreLevel(CKTV_OutData& out, int level)
{
    out.SetLevel(level);
    out.SetChannelOn(1);
}

LRESULT COutputDlg::OnStripLevel(WPARAM wParam, LPARAM lParam)
{
    CKTV_OutData* out = Output(wParam);
    if (!out)
        return 0;
    const int c = static_cast<int>(wParam);
    m_nLevel = static_cast<int>(lParam);
    // The output's own level is stored only when it changed, and its strip is then shown on.
    if (out->GetLevel() != m_nLevel) {
        StoreLevel(*out, m_nLevel);
        Strip(c).SetChannelOn(1);
    }
    const int partner = PairPartner(c);
    if (partner < 0)
        return 0;
    CKTV_OutData& second = *m_pData->GetOutData(partner);
    // The partner is compared on its own. Its panel, c / 2, mirrors the strip's level text and
    // slider value.
    if (second.GetLevel() != m_nLevel) {
        StoreLevel(second, m_nLevel);
        CBTLRouteDlg& panel = Panel(c / 2);
        ShowPanelOn(c / 2, 1);
        panel.m_stcLevel.SetWindowText(Strip(c).m_editLevel.GetWindowText());
        panel.m_sldLevel.SetValue(m_nLevel);
    }
    return 0;
}

LRESULT COutputDlg::OnStripDelay(WPARAM wParam, LPARAM lParam)
{
    CKTV_OutData* out = Output(wParam);
    if (!out)
        return 0;
    const int c = static_cast<int>(wParam);
    m_nDelay = static_cast<int>(lParam);
    if (out->GetDelay() != m_nDelay)
        out->SetDelay(m_nDelay);
    const int partner = PairPartner(c);
    if (partner < 0)
        return 0;
    CKTV_OutData& second = *m_pData->GetOutData(partner);
    // The panel takes the strip's delay text, so it shows the delay in the strip's current unit.
    if (second.GetDelay() != m_nDelay) {
        second.SetDelay(m_nDelay);
        Panel(c / 2).m_stcDelay.SetWindowText(Strip(c).m_editDelay.GetWindowText());
    }
    return 0;
}

LRESULT COutputDlg::OnStripPhase(WPARAM wParam, LPARAM lParam)
{
    CKTV_OutData* out = Output(wParam);
    if (!out)
        return 0;
    const int c = static_cast<int>(wParam);
    m_nPolarity = static_cast<int>(lParam);
    if (out->GetPolarity() != m_nPolarity)
        out->SetPolarity(m_nPolarity);
    if (const int partner = PairPartner(c); partner >= 0) {
        // Unlike the level and delay, the partner's polarity is written without comparing.
        m_pData->GetOutData(partner)->SetPolarity(m_nPolarity);
        ShowPanelPolarity(c / 2, m_nPolarity);
    }
    return 0;
}

LRESULT COutputDlg::OnStripMute(WPARAM wParam, LPARAM lParam)
{
    CKTV_OutData* out = Output(wParam);
    if (!out)
        return 0;
    const int c = static_cast<int>(wParam);
    m_nChannelOn = static_cast<int>(lParam);
    // Mute is written without comparing, and the partner follows when paired.
    out->SetChannelOn(m_nChannelOn);
    if (const int partner = PairPartner(c); partner >= 0) {
        m_pData->GetOutData(partner)->SetChannelOn(m_nChannelOn);
        ShowPanelOn(c / 2, m_nChannelOn);
    }
    return 0;
}

// The output takes the level the mixer last gave that input (100 when none);
// a bridged partner always takes 100.
LRESULT COutputDlg::OnStripRoute(int k, WPARAM wParam, LPARAM lParam)
{
    CKTV_OutData* out = Output(wParam);
    if (!out || k < 1 || k > COutRoute_Dlg::kRoutes)
        return 0;
    const int c = static_cast<int>(wParam);
    // The source is taken from the first input setting at every call.
    const int source = g_inputSettings[0];
    const int on = lParam != 0 ? 1 : 0;
    const int row = RouteMixerRow(k, source);
    int& remembered = m_nRouteLevel[static_cast<std::size_t>(k - 1)];
    // Example: k = 9 with source 3 gives row 9, so m_mixLevel[c][8] is read. A 0 there, no row or
    // no view ends at 100.
    remembered = row > 0 && m_pView ? m_pView->m_mixLevel[c][row - 1] : 0;
    if (remembered == 0)
        remembered = kFullMix;
    const int input = RouteInput(k, source);
    // Switching off writes 0 whatever level is remembered.
    out->SetMixLevel(input, on ? remembered : 0);
    if (const int partner = PairPartner(c); partner >= 0) {
        m_pData->GetOutData(partner)->SetMixLevel(input, on ? kFullMix : 0);
        Panel(c / 2).SetRoutePicture(k, PanelRoutePicture(on));
    }
    return 0;
}

LRESULT COutputDlg::OnGainChanged(WPARAM, LPARAM)
{
    const int level = m_dlgMaster.GetLevel();
    // The level is compared with the first 16-bit value of g_masterSettings; an unchanged level
    // sends nothing.
    if (level == GetInt16(g_masterSettings.data()))
        return 0;
    PutInt16(g_masterSettings.data(), level);
    // A level change switches the master output on and clears the mute button before the send is
    // requested.
    if (g_masterSettings[MASTER_OUTPUT_ON] == 0)
        g_masterSettings[MASTER_OUTPUT_ON] = 1;
    if (m_dlgMaster.m_btnMasterMute.GetCheck())
        m_dlgMaster.m_btnMasterMute.SetCheck(0);
    if (m_pView)
        m_pView->RequestMasterSettingsSend(1);
    return 0;
}

LRESULT COutputDlg::OnDelayUnitSelected(WPARAM, LPARAM lParam)
{
    for (COutRoute_Dlg& strip : m_strip)
        strip.SetDelayUnit(static_cast<int>(lParam));
    for (int k = 0; k < kPairs; ++k)
        if (g_outPaired[2 * k])
            Panel(k).m_stcDelay.SetWindowText(Strip(2 * k).m_editDelay.GetWindowText());
    return 0;
}

void COutputDlg::ApplySourceMode(int mode)
{
    for (int i = 0; i < kOutputs; ++i) {
        COutRoute_Dlg& strip = Strip(i);
        strip.SetSourceMode(mode);
        const CKTV_OutData* out = m_pData ? m_pData->GetOutData(i) : nullptr;
        // Only sources with a pair refresh switches 9 and 10. Outputs 2k and 2k + 1 both write
        // panel k, so the odd output's pictures are the ones left.
        if (!out || !SourcePairOf(mode))
            continue;
        for (int k = kLeftPairSwitch; k <= COutRoute_Dlg::kRoutes; ++k) {
            const int level = out->GetMixLevel(RouteInput(k, mode));
            strip.SetRoute(k, level);
            Panel(i / 2).SetRoutePicture(k, PanelRoutePicture(level));
        }
    }
    // Row labels are reset on every panel after all strips are updated.
    for (CBTLRouteDlg& panel : m_dlgBridge)
        panel.SetRowLabels();
}
