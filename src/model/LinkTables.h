#pragma once
#include "model/DataDefine.h"
// The output link bookkeeping that the output page keeps and the model resets
// and fills on load. Plain storage of the user-interface thread; the
// application object reads and writes it directly.

constexpr int kLinkOutputs = 10;

extern int g_outEdited[kLinkOutputs];  // output edited while linked
extern int g_groupUsed[LINK_GROUP_COUNT];  // by group number - 1: the group is in use
extern int g_groupCount[LINK_GROUP_COUNT]; // by group number - 1: number of current members
// By group number - 1: bit i = output i is a current member, or a former
// member that may rejoin.
extern int g_groupMask[LINK_GROUP_COUNT];
extern int g_outPaired[kLinkOutputs];  // output belongs to a linked left/right pair

// Per output: flag 1 = the output left its link group with a single click and
// may rejoin it; groupIndex = its current or last group (group number - 1).
struct OutLinkState {
    int flag;
    int groupIndex;
};
extern OutLinkState g_outLinkState[kLinkOutputs]; // not touched by ResetLinkTables

// Sets every entry of the five tables to 0.
void ResetLinkTables();

// Index of the first link group not in use; 0 when all are in use.
int FindFreeLinkGroup();
