/*
 * Tests the global link tables: which group FindFreeLinkGroup hands out, and what ResetLinkTables
 * clears and keeps.
 */
#include "model/LinkTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(LinkTablesTest, FreeGroupIsTheFirstUnusedAndGroupOneWhenAllAreUsed)
{
    const struct {
        std::vector<int> used; // group indexes in use
        int expected;
    } cases[] = {
        {{}, 0}, {{0, 1}, 2}, {{1, 2}, 0}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 9}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
    };
    for (const auto& c : cases) {
        // Clears the used flags left by the previous case.
        ResetLinkTables();
        for (int g : c.used)
            g_groupUsed[g] = 1;
        // The lowest unused index is returned, and 0 when all ten are in use.
        EXPECT_EQ(FindFreeLinkGroup(), c.expected) << c.used.size() << " groups in use";
    }
}

TEST(LinkTablesTest, ResetLeavesTheOutputsLinkStates)
{
    g_outLinkState[4] = {1, 3};
    std::fill(g_groupMask, g_groupMask + kLinkOutputs, 5);
    ResetLinkTables();
    EXPECT_EQ(g_outLinkState[4].flag, 1);
    EXPECT_EQ(g_outLinkState[4].groupIndex, 3);
    EXPECT_EQ(std::count(g_groupMask, g_groupMask + kLinkOutputs, 0), kLinkOutputs);
    // These tables are globals shared by all tests, so the state set here is cleared again.
    g_outLinkState[4] = {};
}

} // namespace
