// The output page: bridged pairs (the pair-link buttons) and link groups
// (the gestures on the strips' link buttons). The bookkeeping lives in
// model/LinkTables (group tables by group index = number - 1) and in
// g_outLinkGroup; each output's pair flag and group number go to the
// amplifier as bytes 286 and 287 of its block with item 35.
#include "pages/output/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "platform/core/IoLock.h"
#include "app/ShellState.h"
#include "shell/QRV410View.h"

namespace {

constexpr int kSingleClick = 0x201;
constexpr int kDoubleClick = 0x203;
constexpr int kRightButton = 0x204;

int Bit(int output)
{
    return 1 << output;
}

bool AnyGroupInUse()
{
    for (int g = 0; g < LINK_GROUP_COUNT; ++g)
        if (g_groupUsed[g])
            return true;
    return false;
}

// Group g has lost its last current member: its former members are free.
void ReleaseFormerMembers(int g)
{
    for (int i = 0; i < COutputDlg::kOutputs; ++i)
        if (g_groupMask[g] & Bit(i)) {
            g_outLinkState[i].flag = 0;
            g_groupMask[g] &= ~Bit(i);
        }
    if (!AnyGroupInUse())
        for (OutLinkState& state : g_outLinkState)
            state.flag = 0;
}

// Output i leaves the mask of every group but keep (-1 for none).
void LeaveOtherMasks(int output, int keep)
{
    for (int g = 0; g < LINK_GROUP_COUNT; ++g)
        if (g != keep)
            g_groupMask[g] &= ~Bit(output);
}

// One current member less in group g; at none it is no longer in use.
void CountOut(int g)
{
    if (--g_groupCount[g] <= 0) {
        g_groupCount[g] = 0;
        g_groupUsed[g] = 0;
    }
}

} // namespace

// ---- bridged pairs

void COutputDlg::OnPairLink(int pair)
{
    const int a = 2 * pair;
    const int b = a + 1;
    const int linked = PairLinkButton(pair).GetCheck() ? 0 : 1;
    if (linked) {
        LinkPair(a, b);
        RefreshBTLPanel(pair);
        ShowStrip(b, 0);
        ShowBTLPanel(pair, 1);
    } else {
        ShowBTLPanel(pair, 0);
        UnlinkPair(a, b, 1);
    }
    PairLinkButton(pair).SetCheck(linked);
}

void COutputDlg::LinkPair(int first, int second)
{
    g_outPaired[first] = g_outPaired[second] = 1;
    if (g_curOutput.load() == second)
        SelectOnly(first);
    for (int output : {first, second})
        if (LinkGroupOf(output) != 0)
            LeaveGroup(output);
    const int both = Bit(first) | Bit(second);
    HoldOutputsOff(first, 1, both);
    CopyPairSettings(first, second);
    // The second output sounds as the first did before the hold.
    m_bSavedOn[static_cast<std::size_t>(second)] = m_bSavedOn[static_cast<std::size_t>(first)];
    HoldOutputsOff(first, 0, both);
    m_graph.Redraw(-1);
    RefreshFromChannel();
    for (int output : {first, second})
        Strip(output).m_btnLink.SetCheck(0);
    UncheckNames(first);
    Invalidate(TRUE);
    for (int output : {first, second})
        WriteLinkBytes(output);
}

void COutputDlg::UnlinkPair(int first, int second, int select)
{
    g_outPaired[first] = g_outPaired[second] = 0;
    for (int output : {first, second})
        WriteLinkBytes(output);
    ShowStrip(second, 1);
    if (select)
        SelectOnly(first);
    RefreshFromChannel();
    // After the refresh, which would show the polarity the second output has
    // until the posted change arrives.
    Strip(second).ChangePolarity(0);
    if (LinkGroupOf(first) != 0)
        LeaveGroup(first);
    g_outLinkState[first].flag = 0;
    g_outEdited[first] = 0;
    WriteLinkBytes(first);
    Strip(first).m_btnLink.SetCheck(0);
    g_linkEditActive = 0;
    Invalidate(TRUE);
}

// The pair flag and group number of the output into bytes 286 and 287, item 35 pending.
void COutputDlg::WriteLinkBytes(int output)
{
    if (CKTV_OutData* out = Output(static_cast<WPARAM>(output)))
        out->SetLinkBytes(g_outPaired[output], LinkGroupOf(output));
}

void COutputDlg::CopyPairSettings(int first, int second)
{
    if (m_pView)
        m_pView->CopyOutputSettings(first, second);
}

// ---- holds and copies

// While a link is open: the outputs of the strip's link mask and the copy's
// targets switched off on the amplifier (hold 1) or back to their on flags
// (hold 0), each as its item 31 queued at once.
void COutputDlg::HoldOutputsOff(int output, int hold, int targets)
{
    if (!m_pView || !m_pView->m_bConnected || !m_pData)
        return;
    const int mask = Strip(output).m_linkMask | targets;
    IoLockGuard lock(g_ioLock);
    for (int i = 0; i < kOutputs; ++i) {
        if (!(mask & Bit(i)))
            continue;
        CKTV_OutData& out = *m_pData->GetOutData(i);
        int& saved = m_bSavedOn[static_cast<std::size_t>(i)];
        if (hold)
            saved = out.GetChannelOn();
        out.SetChannelOn(hold ? 0 : saved);
        out.SetBasicPending(0);
        m_pView->m_command.PushPacket(out.SendBasic(1));
    }
}

void COutputDlg::CopyLinkEqAndLimiter(int source, int target)
{
    if (m_pView) {
        m_pView->CopyOutputEqAndLimiter(source, target);
        if (PairPartner(target) >= 0)
            m_pView->CopyOutputEqAndLimiter(target, target + 1);
    }
    g_linkChanged = 1;
}

void COutputDlg::SpreadGroupSelection(int, int group)
{
    bool any = false;
    for (int i = 0; i < kOutputs; ++i)
        any = any || (LinkGroupOf(i) == group && Strip(i).m_btnName.GetCheck());
    for (int i = 0; i < kOutputs; ++i)
        if (LinkGroupOf(i) == group)
            Strip(i).SetSelected(any ? 1 : 0);
}

// ---- selection marks

void COutputDlg::SelectOnly(int output)
{
    for (int i = 0; i < kOutputs; ++i)
        Strip(i).SetSelected(i == output ? 1 : 0);
    g_curOutput = output;
}

// The name buttons when output leaves: its own unchecked, or every other one when it is the selected output.
void COutputDlg::UncheckNames(int output)
{
    const bool current = g_curOutput.load() == output;
    for (int i = 0; i < kOutputs; ++i)
        if ((i == output) != current)
            Strip(i).SetSelected(0);
}

// ---- link groups

// Output c leaves its group for good (a right click, a pair link or unlink):
// the group tables, without the name buttons, the bytes or the link button.
void COutputDlg::LeaveGroup(int c)
{
    const int g = LinkGroupOf(c) - 1;
    g_outLinkGroup[static_cast<std::size_t>(c)] = 0;
    g_outLinkState[c].flag = 0;
    g_outEdited[c] = 0;
    LeaveOtherMasks(c, -1);
    if (g < 0)
        return;
    CountOut(g);
    if (!g_groupUsed[g])
        ReleaseFormerMembers(g);
}

void COutputDlg::LeaveForget(int c)
{
    UncheckNames(c);
    LeaveGroup(c);
    g_linkEditActive = 0;
    WriteLinkBytes(c);
    ShowLinkButton(c, 0, 0);
}

void COutputDlg::LeaveRemember(int c)
{
    const int g = LinkGroupOf(c) - 1;
    g_outLinkGroup[static_cast<std::size_t>(c)] = 0;
    UncheckNames(c);
    g_outEdited[c] = 0;
    g_linkEditActive = 0;
    if (g >= 0) {
        CountOut(g);
        g_outLinkState[c] = {1, g};
        if (!g_groupUsed[g])
            ReleaseFormerMembers(g);
    }
    WriteLinkBytes(c);
    ShowLinkButton(c, 0, 0);
}

void COutputDlg::StartGroup(int c, bool selecting)
{
    const int g = FindFreeLinkGroup();
    LeaveOtherMasks(c, -1);
    g_outLinkGroup[static_cast<std::size_t>(c)] = g + 1;
    if (selecting) {
        SelectOnly(c);
        RefreshFromChannel();
        Invalidate(TRUE);
    }
    g_linkEditActive = 1;
    g_linkEditOutput = c;
    g_linkEditGroup = g;
    g_groupUsed[g] = 1;
    ++g_groupCount[g];
    g_groupMask[g] |= Bit(c);
    g_outLinkState[c] = {0, g};
    WriteLinkBytes(c);
    ShowLinkButton(c, g + 1, 1);
}

void COutputDlg::JoinGroup(int c, int group, int source)
{
    const int g = group - 1;
    g_outLinkGroup[static_cast<std::size_t>(c)] = group;
    int targets = Bit(c);
    if (PairPartner(c) >= 0)
        targets |= Bit(c + 1);
    HoldOutputsOff(source, 1, targets);
    CopyLinkEqAndLimiter(source, c);
    HoldOutputsOff(source, 0, targets);
    SpreadGroupSelection(source, group);
    g_linkChanged = 1;
    m_graph.Redraw(-1);
    LeaveOtherMasks(c, g);
    g_groupUsed[g] = 1;
    ++g_groupCount[g];
    g_groupMask[g] |= Bit(c);
    g_outLinkState[c] = {0, g};
    WriteLinkBytes(c);
    ShowLinkButton(c, group, 1);
}

// The current member of group index g that a former member rejoins from; -1 when it has none.
int COutputDlg::RejoinSource(int g)
{
    for (int i = 0; i < kOutputs; ++i)
        if ((g_groupMask[g] & Bit(i)) && g_outLinkState[i].flag == 0 && LinkGroupOf(i) == g + 1)
            return i;
    return -1;
}

void COutputDlg::OnSingleClick(int c)
{
    const OutLinkState former = g_outLinkState[c];
    if (former.flag == 1 && g_outEdited[c] == 0 && former.groupIndex >= 0 && former.groupIndex < LINK_GROUP_COUNT) {
        if (const int source = RejoinSource(former.groupIndex); source >= 0)
            return JoinGroup(c, former.groupIndex + 1, source);
    }
    const int current = g_curOutput.load();
    if (current != c && GetStripLinkButtonCheck(current) && LinkGroupOf(current) != 0)
        return JoinGroup(c, LinkGroupOf(current), current);
    const int editOutput = g_linkEditOutput;
    if (c != current && g_linkEditActive == 1 && editOutput >= 0 && editOutput < kOutputs && editOutput != c &&
        LinkGroupOf(editOutput) != 0)
        return JoinGroup(c, LinkGroupOf(editOutput), editOutput);
    StartGroup(c, false);
}

void COutputDlg::OnLinkGroupGesture(int c, int gesture)
{
    if (c < 0 || c >= kOutputs)
        return;
    const bool linked = Strip(c).m_btnLink.GetCheck() != 0;
    switch (gesture) {
    case kRightButton:
        if (linked)
            LeaveForget(c);
        break;
    case kDoubleClick:
        if (linked) {
            LeaveGroup(c);
            g_linkEditActive = 0;
        }
        StartGroup(c, true);
        break;
    case kSingleClick:
        if (linked)
            LeaveRemember(c);
        else
            OnSingleClick(c);
        break;
    default:
        break;
    }
}
