// The output page: its strips, bridged-pair panels, pair-link buttons and the
// master level and delay-unit panels; their set-up, language and refresh.
#include "pages/output/OutputDlg.h"

#include "model/BlockLayouts.h"
#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "app/AppState.h"

#include <algorithm>

namespace {

constexpr int kStripX = 4;
// Strip i sits at x = kStripPitch * i + kStripX, so output 3 starts at 364, leaving 8 pixels
// between strips of width 112.
constexpr int kStripPitch = 120;
constexpr int kStripY = 407;
constexpr int kStripWidth = 112;
constexpr int kStripHeight = 278;
constexpr UINT kStripBackRu = 851;
constexpr UINT kStripBackEn = 852;
constexpr UINT kStripFader = 281;
constexpr UINT kStripThumb = 358;
constexpr UINT kStripThumbActive = 280;
// Output i uses the three pictures around kFirstNamePicture + 3i: output 2 has 824, with 823 on
// hover and 825 when pressed.
constexpr UINT kFirstNamePicture = 818; // normal; hover one below, pressed one above

// Panel k's x position; panels share the strips' top edge, kStripY.
constexpr std::array<int, COutputDlg::kPairs> kPanelX = {125, 366, 606, 846, 1083};
constexpr int kPanelWidth = 110;
constexpr int kPanelHeight = 250;
// Backgrounds of panel k: language flag 1, then 0.
constexpr UINT kPanelBack[COutputDlg::kPairs][2] = {{963, 968}, {960, 965}, {961, 966}, {959, 964}, {962, 967}};
constexpr UINT kBadgeRu = 980;
constexpr UINT kBadgeEn = 981;

constexpr UINT kMasterBack = 739;
constexpr UINT kMasterFader = 357;
constexpr UINT kMasterThumb = 358;
constexpr UINT kMasterThumbActive = 282;
constexpr COLORREF kKeyFromBitmap = 0xFF000000;
constexpr int kMasterRect[4] = {970, 16, 78, 178}; // x, y, width, height
constexpr int kDelayUnitRect[4] = {1070, 335, 117, 28};
constexpr int kMilliseconds = 1;

// Pair-link button pictures (unchecked normal, hover, pressed) by language; checked: pressed, pressed, normal.
constexpr UINT kPairLinkRu[3] = {952, 953, 954};
constexpr UINT kPairLinkEn[3] = {955, 956, 957};
constexpr UINT kUnlinkedRu = 890;
constexpr UINT kUnlinkedEn = 892;

// Pair k's button: member and control id.
constexpr CBitButton COutputDlg::*kPairLinkButtons[COutputDlg::kPairs] = {
    &COutputDlg::m_btnLink12, &COutputDlg::m_btnLink34, &COutputDlg::m_btnLink56, &COutputDlg::m_btnLink78,
    &COutputDlg::m_btnLink910};

// Only a stored 1 selects the Russian pictures; any other value gives the English ones.
bool Russian()
{
    return g_languageRussian.load() == 1;
}

void SetPairLinkPictures(CBitButton& button, const UINT (&p)[3])
{
    button.SetBitmaps(p[0], p[1], p[2], p[2], p[2], p[0]);
}

} // namespace

const std::array<UINT, COutputDlg::kPairs> COutputDlg::kPairLinkIds = {4702, 4700, 4701, 4703, 4704};

// Pointer-to-member lookup into kPairLinkButtons; pair is not checked and must be 0 to kPairs - 1.
CBitButton& COutputDlg::PairLinkButton(int pair)
{
    return this->*kPairLinkButtons[static_cast<std::size_t>(pair)];
}

// No bounds check: output must lie in 0 to kOutputs - 1.
COutRoute_Dlg& COutputDlg::Strip(int output)
{
    return m_strip[static_cast<std::size_t>(output)];
}

CBTLRouteDlg& COutputDlg::Panel(int pair)
{
    return m_dlgBridge[static_cast<std::size_t>(pair)];
}

// Zero means unlinked. An output out of range and a stored number outside 1 to LINK_GROUP_COUNT
// both give 0, so callers may use a nonzero result minus one as a group table index.
int COutputDlg::LinkGroupOf(int output)
{
    if (output < 0 || output >= kOutputs)
        return 0;
    const int group = g_outLinkGroup[static_cast<std::size_t>(output)];
    return group >= 1 && group <= LINK_GROUP_COUNT ? group : 0;
}

// Reads the flag from the block of the pair's first output (output 2 * pair) in the image, not
// from g_outPaired.
bool COutputDlg::IsPairFlagSet(int pair)
{
    return BlockAt(0, TYPE_OUTPUT, 2 * pair)[OutBlock::kPaired] != 0;
}

// ---- set-up

void COutputDlg::InitStrips()
{
    for (int i = 0; i < kOutputs; ++i) {
        COutRoute_Dlg& strip = Strip(i);
        strip.Create(COutRoute_Dlg::IDD, this);
        strip.SetBackground(kStripBackRu);
        const UINT name = kFirstNamePicture + 3u * static_cast<UINT>(i);
        strip.SetNameButtonBitmaps(name, name - 1, name + 1);
        strip.SetFaderChannelBitmaps(kStripFader, kStripFader, FALSE, 0, 0, 0);
        strip.SetFaderThumbBitmaps(kStripThumb, kStripThumbActive, FALSE, 0, 0, 0);
        strip.MoveWindow(kStripPitch * i + kStripX, kStripY, kStripWidth, kStripHeight);
        strip.ShowWindow(SW_SHOW);
        strip.m_channel = i;
        strip.m_pPage = this;
        strip.m_pStrips = m_strip.data();
        strip.SetSelected(0);
        // Each strip starts linked only to itself: output 3 gets mask 8, which HoldOutputsOff
        // widens with its targets.
        strip.m_linkMask = 1 << i;
    }
    // All strips were unselected above; the stored current output gets its mark back when it is in
    // range.
    const int current = g_curOutput.load();
    if (current >= 0 && current < kOutputs)
        Strip(current).SetSelected(1);
}

void COutputDlg::InitBridgePanels()
{
    for (int k = 0; k < kPairs; ++k) {
        CBTLRouteDlg& panel = Panel(k);
        panel.Create(CBTLRouteDlg::IDD, this);
        panel.MoveWindow(kPanelX[static_cast<std::size_t>(k)], kStripY, kPanelWidth, kPanelHeight);
        // Panels start hidden; OnPairLink shows a pair's panel when the pair is linked.
        panel.ShowWindow(SW_HIDE);
        panel.m_bmpBackRu.LoadBitmap(kPanelBack[k][0]);
        panel.m_bmpBackEn.LoadBitmap(kPanelBack[k][1]);
    }
}

void COutputDlg::InitLevelPanels()
{
    m_dlgMaster.SetBackground(kMasterBack);
    m_dlgMaster.Create(CGainDlg::IDD, this);
    m_dlgMaster.SetFaderChannelBitmaps(kMasterFader, kMasterFader, FALSE, kKeyFromBitmap, 0, 0);
    m_dlgMaster.SetFaderThumbBitmaps(kMasterThumb, kMasterThumbActive, TRUE, kKeyFromBitmap, 0, 0);
    m_dlgMaster.SetFaderRange(0, CGainDlg::kLevelMax, FALSE);
    m_dlgMaster.MoveWindow(kMasterRect[0], kMasterRect[1], kMasterRect[2], kMasterRect[3]);
    m_dlgMaster.ShowWindow(SW_SHOWNORMAL);
    m_dlgMaster.m_pPage = this;

    m_dlgDelayUnit.Create(CDELAC::IDD, this);
    m_dlgDelayUnit.MoveWindow(kDelayUnitRect[0], kDelayUnitRect[1], kDelayUnitRect[2], kDelayUnitRect[3]);
    // The delay unit starts with kMilliseconds checked.
    m_dlgDelayUnit.CheckUnit(kMilliseconds);
    m_dlgDelayUnit.ShowWindow(SW_SHOWNORMAL);
}

void COutputDlg::InitPairLinkButtons()
{
    SetPairLinkPictures(m_btnLink34, kPairLinkRu);
    SetPairLinkPictures(m_btnLink56, kPairLinkRu);
}

// ---- language

void COutputDlg::SetStripLanguageTexts()
{
    // Re-applies every language-dependent picture and text. Each strip's link button is rebuilt
    // from its group and its current check, so the link state survives the change.
    const bool russian = Russian();
    m_dlgMaster.ApplyLanguage(russian ? 1 : 0);
    m_dlgDelayUnit.ApplyLanguage(russian ? 1 : 0);
    for (int k = 0; k < kPairs; ++k)
        SetPairLinkPictures(PairLinkButton(k), russian ? kPairLinkRu : kPairLinkEn);
    for (int i = 0; i < kOutputs; ++i) {
        COutRoute_Dlg& strip = Strip(i);
        strip.m_editLevel.UpdateOffText();
        ShowLinkButton(i, LinkGroupOf(i), strip.m_btnLink.GetCheck());
        strip.SetBackground(russian ? kStripBackRu : kStripBackEn);
        strip.SetLanguage(russian ? 1 : 0);
    }
    for (int k = 0; k < kPairs; ++k) {
        Panel(k).SetLinkBadge(russian ? kBadgeRu : kBadgeEn);
        // A pair panel shows the polarity of its first output, or 0 when no data is attached.
        const int polarity = m_pData ? m_pData->GetOutData(2 * k)->GetPolarity() : 0;
        ShowPanelPolarity(k, polarity);
    }
    for (COutRoute_Dlg& strip : m_strip)
        strip.RefreshInputLabels();
    for (CBTLRouteDlg& panel : m_dlgBridge)
        panel.SetRowLabels();
}

void COutputDlg::ShowPanelPolarity(int pair, int polarity)
{
    // A language base plus one when the polarity is set: English with polarity set gives 974.
    const UINT picture = (Russian() ? 971u : 973u) + (polarity ? 1u : 0u);
    Panel(pair).m_btnPolarity.SetBitmaps(picture, picture, picture);
}

void COutputDlg::ShowPanelOn(int pair, int on)
{
    // On shows picture 978 and off shows 979, for all three button states.
    const UINT picture = on ? 978 : 979;
    Panel(pair).m_btnOn.SetBitmaps(picture, picture, picture);
}

void COutputDlg::ShowLinkButton(int output, int group, int check)
{
    SetStripLinkButton(output, StripLinkPicture(output, group, Russian() ? 1 : 0), check);
}

// ---- the view's calls

void COutputDlg::ShowStrip(int output, int show)
{
    Strip(output).ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void COutputDlg::SetStripSelected(int output, int selected)
{
    Strip(output).SetSelected(selected);
}

void COutputDlg::SetStripLinkMask(int output, int mask)
{
    Strip(output).m_linkMask = mask;
}

// Falls back to the unlinked picture for a group outside 1 to LINK_GROUP_COUNT or an output out of
// range. Otherwise group 3 takes entry 2 of the strip's table for the language.
UINT COutputDlg::StripLinkPicture(int output, int group, int russian) const
{
    if (group < 1 || group > LINK_GROUP_COUNT || output < 0 || output >= kOutputs)
        return russian ? kUnlinkedRu : kUnlinkedEn;
    const COutRoute_Dlg& strip = m_strip[static_cast<std::size_t>(output)];
    const auto& pictures = russian ? strip.m_linkPicRu : strip.m_linkPicEn;
    return static_cast<UINT>(pictures[static_cast<std::size_t>(group - 1)]);
}

void COutputDlg::SetStripLinkButton(int output, UINT checkedPicture, int check)
{
    // The unchecked states always show the unlinked picture; only a checked button shows its
    // group's picture.
    const UINT unlinked = Russian() ? kUnlinkedRu : kUnlinkedEn;
    CBitButton& button = Strip(output).m_btnLink;
    button.SetBitmaps(unlinked, unlinked, unlinked, checkedPicture, checkedPicture, checkedPicture);
    button.SetCheck(check);
}

int COutputDlg::GetStripLinkButtonCheck(int output) const
{
    return m_strip[static_cast<std::size_t>(output)].m_btnLink.GetCheck();
}

void COutputDlg::SetStripRoute(int output, int routeSwitch, int on)
{
    Strip(output).SetRoute(routeSwitch, on);
}

void COutputDlg::ShowBTLPanel(int pair, int show)
{
    Panel(pair).ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void COutputDlg::SetBTLSourcePicture(int pair, int source, UINT picture)
{
    Panel(pair).SetRoutePicture(source, picture);
}

void COutputDlg::SetPairLinkCheck(int pair, int check)
{
    PairLinkButton(pair).SetCheck(check);
}

// ---- refresh

void COutputDlg::RefreshBTLPanel(int pair)
{
    if (!m_pData)
        return;
    const int first = 2 * pair;
    const CKTV_OutData& out = *m_pData->GetOutData(first);
    CBTLRouteDlg& panel = Panel(pair);
    const int mode = g_inputSettings[0];
    // Routes are numbered from 1. A route with no input in the current input mode (RouteInput
    // below 0) keeps its picture; the rest show on when the first output mixes that input at a
    // nonzero level.
    for (int k = 1; k <= COutRoute_Dlg::kRoutes; ++k)
        if (const int input = RouteInput(k, mode); input >= 0)
            panel.SetRoutePicture(k, out.GetMixLevel(input) != 0 ? CBTLRouteDlg::kRouteOn : CBTLRouteDlg::kRouteOff);
    const COutRoute_Dlg& strip = Strip(first);
    // Level and delay texts are copied from the first output's strip edits as those edits show
    // them at this moment.
    panel.m_stcLevel.SetWindowText(strip.m_editLevel.GetWindowText());
    panel.m_sldLevel.SetValue(std::clamp(out.GetLevel(), 0, COutRoute_Dlg::kLevelMax));
    panel.m_stcDelay.SetWindowText(strip.m_editDelay.GetWindowText());
    ShowPanelPolarity(pair, out.GetPolarity());
    ShowPanelOn(pair, out.GetChannelOn());
}

// Each strip from its own output; the source pair's switches only for a source with a pair.
void COutputDlg::RefreshStrips()
{
    // m_nDelay is overwritten for each output and ends with the last output's delay.
    const int mode = g_inputSettings[0];
    for (int i = 0; i < kOutputs; ++i) {
        const CKTV_OutData& out = *m_pData->GetOutData(i);
        COutRoute_Dlg& strip = Strip(i);
        strip.SetLevel(out.GetLevel());
        m_nDelay = out.GetDelay();
        strip.SetDelay(m_nDelay);
        strip.SetChannelOn(out.GetChannelOn());
        strip.SetPolarity(out.GetPolarity());
        for (int k = 1; k <= COutRoute_Dlg::kRoutes; ++k)
            if (const int input = RouteInput(k, mode); input >= 0)
                strip.SetRoute(k, out.GetMixLevel(input));
    }
    // Panel levels are updated only for pairs whose first block in the image carries the pair
    // flag.
    for (int k = 0; k < kPairs; ++k)
        if (IsPairFlagSet(k))
            Panel(k).m_stcLevel.SetWindowText(Strip(2 * k).m_editLevel.GetWindowText());
    // The master level is read with GetInt16 from the start of g_masterSettings.
    m_dlgMaster.SetLevel(GetInt16(g_masterSettings.data()));
}

void COutputDlg::RefreshStripOnStates()
{
    for (int i = 0; i < kOutputs; ++i) {
        // m_nChannelOn is left holding the last output's state.
        m_nChannelOn = m_pData->GetOutData(i)->GetChannelOn();
        Strip(i).SetChannelOn(m_nChannelOn);
    }
}
