#include "model/LinkTables.h"

#include <algorithm>

int g_outEdited[kLinkOutputs];
int g_groupUsed[kLinkOutputs];
int g_groupCount[kLinkOutputs];
int g_groupMask[kLinkOutputs];
int g_outPaired[kLinkOutputs];
OutLinkState g_outLinkState[kLinkOutputs];

void ResetLinkTables()
{
    for (int* table : {g_outEdited, g_groupUsed, g_groupCount, g_groupMask, g_outPaired})
        std::fill(table, table + kLinkOutputs, 0);
}

int FindFreeLinkGroup()
{
    const int* free = std::find(g_groupUsed, g_groupUsed + kLinkOutputs, 0);
    return free == g_groupUsed + kLinkOutputs ? 0 : static_cast<int>(free - g_groupUsed);
}
