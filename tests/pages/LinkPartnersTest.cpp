/*
 * Checks COutputLinkPartners, the list of outputs an edit on the current output reaches, built
 * from g_outLinkGroup and g_outPaired. Group members (numbers 1-10 only) come in output order, and
 * each is followed by its pair partner when it is the even output of a pair. Pairs run only from
 * an even output to the next odd one, and never past output 9. The with-current form adds the
 * current output in its place only when it is in a group; in the pair-only cases it is absent.
 */
#include "model/DataDefine.h"
#include "model/LinkTables.h"
#include "pages/output/OutputLinkPartners.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// groups is indexed by output and missing trailing outputs mean 0; paired lists outputs flagged in
// g_outPaired.
struct PartnerCase {
    const char* name;
    std::vector<int> groups; // per output, missing ones 0
    std::vector<int> paired; // outputs marked paired
    int current;
    std::vector<int> partners;
    std::vector<int> withCurrent;
};

// Order matters. With current 0 the list is 2, its partner 3, then 5; with current 2 it is 0 and
// 5, then its own partner 3 last. A partner that is also a group member appears once.
const PartnerCase kCases[] = {
    {"no group, no pair", {}, {}, 3, {}, {}},
    {"group 0 2 5, pair 2/3, current 0", {1, 0, 1, 0, 0, 1}, {2, 3}, 0, {2, 3, 5}, {0, 2, 3, 5}},
    {"current 2 of that group", {1, 0, 1, 0, 0, 1}, {2, 3}, 2, {0, 5, 3}, {0, 2, 5, 3}},
    {"even paired, no group", {}, {4, 5}, 4, {5}, {5}},
    {"odd paired current adds nobody", {}, {4, 5}, 5, {}, {}},
    {"odd paired member adds no next pair's output", {0, 2, 0, 2, 0}, {2, 3}, 1, {3}, {1, 3}},
    {"output 9 paired: no output 10", {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {8, 9}, 0, {9}, {0, 9}},
    {"pair 8/9 in a group with 0", {1, 0, 0, 0, 0, 0, 0, 0, 1}, {8, 9}, 0, {8, 9}, {0, 8, 9}},
    {"own pair partner also in the group, once", {0, 0, 3, 3, 0, 0, 3}, {2, 3}, 2, {3, 6}, {2, 3, 6}},
    {"group numbers outside 1..10 are no group", {11, 11, -1, -1}, {}, 0, {}, {}},
    {"ten outputs in one group", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {}, 6, {0, 1, 2, 3, 4, 5, 7, 8, 9},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

std::vector<int> List(const COutputLinkPartners& partners)
{
    // Copies the iteration into a vector so the order can be compared as a whole.
    return {partners.begin(), partners.end()};
}

TEST(LinkPartnersTest, FollowsGroupsAndPairs)
{
    for (const PartnerCase& c : kCases) {
        // Reset on every case so pair flags from the previous case do not carry over.
        ResetLinkTables();
        for (int i = 0; i < COutputLinkPartners::kOutputs; ++i)
            g_outLinkGroup[static_cast<std::size_t>(i)] = i < static_cast<int>(c.groups.size()) ? c.groups[static_cast<std::size_t>(i)] : 0;
        for (int p : c.paired)
            g_outPaired[p] = 1;
        EXPECT_EQ(List(COutputLinkPartners(c.current)), c.partners) << c.name;
        EXPECT_EQ(List(COutputLinkPartners(c.current, true)), c.withCurrent) << c.name;
    }
    // Clears the groups after the loop so later tests start with no links.
    for (auto& group : g_outLinkGroup)
        group = 0;
    ResetLinkTables();
}

} // namespace
