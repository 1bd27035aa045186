/*
 * Lists the outputs that act together with a given output through its link group. The constructor
 * scans every output sharing that output's nonzero group. It adds each other member and, when that
 * member leads a bridged pair (even index, flagged in g_outPaired), its odd partner as well. The
 * given output goes in only with withCurrent, and its own partner is added last. Add drops the
 * given output and duplicates, so each output appears at most once.
 */
#include "pages/output/OutputLinkPartners.h"

#include "model/DataDefine.h"
#include "model/LinkTables.h"

#include <algorithm>

namespace {

bool IsPairLeader(int output)
{
    return output % 2 == 0 && output + 1 < COutputLinkPartners::kOutputs && g_outPaired[output] == 1;
}

} // namespace

int COutputLinkPartners::GroupOf(int output)
{
    if (output < 0 || output >= kOutputs)
        return 0;
    const int group = g_outLinkGroup[static_cast<std::size_t>(output)].load();
    // Group numbers above kOutputs count as none here.
    return group >= 1 && group <= kOutputs ? group : 0;
}

COutputLinkPartners::COutputLinkPartners(int current, bool withCurrent) : m_current(current)
{
    if (current < 0 || current >= kOutputs)
        return;
    const int group = GroupOf(current);
    for (int i = 0; group != 0 && i < kOutputs; ++i) {
        if (GroupOf(i) != group)
            continue;
        if (i == current) {
            if (withCurrent && std::find(begin(), end(), i) == end())
                m_outputs[static_cast<std::size_t>(m_count++)] = i;
            continue;
        }
        Add(i);
        if (IsPairLeader(i))
            Add(i + 1);
    }
    if (IsPairLeader(current))
        Add(current + 1);
}

void COutputLinkPartners::Add(int output)
{
    if (output == m_current || std::find(begin(), end(), output) != end())
        return;
    m_outputs[static_cast<std::size_t>(m_count++)] = output;
}
