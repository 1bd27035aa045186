/*
 * Defines the output link tables and two helpers: one zeroes five of the tables, the other finds a
 * group not in use.
 */
#include "model/LinkTables.h"

#include <algorithm>

int g_outEdited[kLinkOutputs];
int g_groupUsed[LINK_GROUP_COUNT];
int g_groupCount[LINK_GROUP_COUNT];
int g_groupMask[LINK_GROUP_COUNT];
int g_outPaired[kLinkOutputs];
OutLinkState g_outLinkState[kLinkOutputs];

void ResetLinkTables()
{
    for (int* table : {g_outEdited, g_outPaired})
        std::fill(table, table + kLinkOutputs, 0);
    for (int* table : {g_groupUsed, g_groupCount, g_groupMask})
        std::fill(table, table + LINK_GROUP_COUNT, 0);
}

int FindFreeLinkGroup()
{
    const int* free = std::find(g_groupUsed, g_groupUsed + LINK_GROUP_COUNT, 0);
    // Example: groups 1 and 2 in use and group 3 free returns index 2, which is group number 3.
    return free == g_groupUsed + LINK_GROUP_COUNT ? 0 : static_cast<int>(free - g_groupUsed);
}
