// The output page's strips kept in step with the parameter image (bridged
// pairs, link groups, mix bytes) and with the input mixer's route changes.
#include "shell/QRV410View.h"

#include "model/BlockLayouts.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/SpeakerGroupTable.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/ShellState.h"

#include <array>

namespace {

constexpr int kPairs = CQRV410View::kOutputs / 2;
constexpr UINT kRouteOffPicture = 969;
constexpr UINT kRouteOnPicture = 970;

// Mixer inputs 9..14 come in left/right pairs, one pair per input source:
// AUX (3), Optical (0), Bluetooth (2). They reach a strip's and a panel's
// switches 9 and 10 only while their source plays.
constexpr int kFirstPairInput = 9;
constexpr std::array<int, 3> kPairInputSource = {3, 0, 2};
constexpr int kLeftPairSwitch = 9;

// The route switch (and panel picture) 1..10 that mixer input 1..14 drives
// while `source` plays; 0 when it drives none.
int RouteSwitchOf(int input, int source)
{
    if (input >= 1 && input < kFirstPairInput)
        return input;
    const int pair = (input - kFirstPairInput) / 2;
    if (input < kFirstPairInput || pair >= static_cast<int>(kPairInputSource.size()) ||
        kPairInputSource[static_cast<std::size_t>(pair)] != source)
        return 0;
    return kLeftPairSwitch + (input - kFirstPairInput) % 2;
}

// The pair flag of pair k: byte 286 of output 2k's block in the current image.
std::array<bool, kPairs> ReadPairFlags()
{
    IoLockGuard lock(g_ioLock);
    std::array<bool, kPairs> flags{};
    for (int k = 0; k < kPairs; ++k)
        flags[static_cast<std::size_t>(k)] = BlockAt(0, TYPE_OUTPUT, 2 * k)[OutBlock::kPaired] != 0;
    return flags;
}

// A link group 1..10; anything else counts as none.
int LinkGroupOf(int output)
{
    const int group = g_outLinkGroup[static_cast<std::size_t>(output)];
    return group >= 1 && group <= LINK_GROUP_COUNT ? group : 0;
}

constexpr int kMixRouteOutputShift = 8;
constexpr WPARAM kMixRouteInputMask = 0xFF;

} // namespace

void CQRV410View::RefreshOutputStrips()
{
    COutputPageSeam& page = *m_pageOutput;
    m_pModel->InitLinkTable();

    const std::array<bool, kPairs> paired = ReadPairFlags();
    for (int k = 0; k < kPairs; ++k) {
        const int on = paired[static_cast<std::size_t>(k)] ? 1 : 0;
        g_outPaired[2 * k] = g_outPaired[2 * k + 1] = on;
        if (on)
            page.RefreshBTLPanel(k);
        page.ShowStrip(2 * k + 1, !on);
        page.ShowBTLPanel(k, on);
        page.SetPairLinkCheck(k, on);
    }

    for (int i = 0; i < kOutputs; ++i) {
        page.SetStripSelected(i, 0);
        page.SetStripLinkMask(i, 1 << i);
    }
    const int current = g_curOutput;
    const int currentGroup = LinkGroupOf(current);
    for (int i = 0; i < kOutputs; ++i)
        if (i != current && currentGroup != 0 && LinkGroupOf(i) == currentGroup)
            page.SetStripSelected(i, 1);
    page.SetStripSelected(current, 1);

    const int russian = g_languageRussian == 1 ? 1 : 0;
    for (int i = 0; i < kOutputs; ++i) {
        const int group = LinkGroupOf(i);
        if (group != 0) {
            g_groupUsed[group - 1] = 1;
            g_groupMask[group - 1] |= 1 << i;
            ++g_groupCount[group - 1];
            g_outLinkState[i] = {0, group - 1};
        }
        page.SetStripLinkButton(i, page.StripLinkPicture(i, group, russian), group != 0 ? 1 : 0);
    }
    g_linkEditActive = page.GetStripLinkButtonCheck(current) ? 1 : 0;
    page.RedrawGraph(-1);
}

void CQRV410View::ReloadOutputMix()
{
    g_speakerGroups.Rebuild();
    m_pageOutput->LoadMixFromImage();
}

WPARAM CQRV410View::EncodeMixRoute(int output, int input)
{
    return static_cast<WPARAM>(output) << kMixRouteOutputShift | (static_cast<WPARAM>(input) & kMixRouteInputMask);
}

void CQRV410View::DecodeMixRoute(WPARAM wParam, int& output, int& input)
{
    output = static_cast<int>(wParam >> kMixRouteOutputShift);
    input = static_cast<int>(wParam & kMixRouteInputMask);
}

LRESULT CQRV410View::OnMixRouteChanged(WPARAM wParam, LPARAM lParam)
{
    int output = 0;
    int input = 0;
    DecodeMixRoute(wParam, output, input);
    if (output < 0 || output >= kOutputs || input < 1 || input > kMixInputs)
        return 0;
    const int level = static_cast<int>(lParam);
    m_mixLevel[output][input - 1] = level;

    const int routeSwitch = RouteSwitchOf(input, g_inputSettings[0]);
    if (routeSwitch == 0)
        return 0;
    if (g_outPaired[output] == 1)
        m_pageOutput->SetBTLSourcePicture(output / 2, routeSwitch, level != 0 ? kRouteOnPicture : kRouteOffPicture);
    m_pageOutput->SetStripRoute(output, routeSwitch, level != 0 ? 1 : 0);
    return 0;
}
