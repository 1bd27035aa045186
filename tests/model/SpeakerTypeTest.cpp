/*
 * Tests the speaker-type bookkeeping and the group table built from it. SpeakerTypeAssign,
 * SpeakerTypeRelease and SpeakerTypeRecompute write per-code states into g_speakerTypeState. Those
 * states depend on the codes held in g_outSpeakerType. g_speakerGroups.Rebuild reads the same
 * output codes into front, rear, centre and sub groups. Every routine shares these global arrays,
 * so each case first resets them through ResetAll or SetTypes before it calls anything.
 */
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a state case: assign or release one type code, always passing 0 as the second
// argument.
struct Op {
    bool assign;
    int type;
};

// One scenario of steps and the states expected after it; in these strings reset codes read '3',
// the assigned code '2' and greyed codes '1'.
struct StateCase {
    const char* name;
    std::vector<Op> ops;
    // Expected state per type code; '.' = not checked.
    std::string expected; // 25 characters, code 0 first
};

// Starts from every type available and no output typed.
void ResetAll()
{
    // Resets the state table and clears all ten output codes, so no output code left over from an
    // earlier case feeds the next one.
    SpeakerTypeReset();
    for (int i = 0; i < 10; ++i)
        g_outSpeakerType[i] = 0;
}

// Fills output i with types[i] and zeroes the rest; entries past the tenth are ignored and each
// value is cut to one byte.
void SetTypes(std::vector<int> types)
{
    for (int i = 0; i < 10; ++i)
        g_outSpeakerType[i] = i < static_cast<int>(types.size()) ? static_cast<std::uint8_t>(types[i]) : 0;
}

} // namespace

// Trace of the first case: assigning 6 puts '2' at code 6, '1' at codes 1-5 and 7-11, and leaves
// code 12 at '3'.
TEST(SpeakerTypeState, SelectAndReleaseRules)
{
    // Expected strings, code:  0123456789012345678901234
    const StateCase cases[] = {
        {"left full greys both sides' bands", {{true, 6}}, ".111112111113............"},
        {"left tweeter greys mid-tweeter and full", {{true, 1}}, ".233131333131............"},
        {"last front band released frees full", {{true, 2}, {false, 2}}, ".333333333333............"},
        {"full stays grey while another band is taken", {{true, 2}, {true, 9}, {false, 2}}, ".333331332331............"},
        {"left full released while right full is held", {{true, 6}, {true, 12}, {false, 6}}, ".111113111112............"},
        {"rear tweeter mirrors to the right side", {{true, 13}}, ".............231331......"},
        {"rear full released while the other full is held", {{true, 15}, {true, 18}, {false, 15}}, ".............113112......"},
        {"centre tweeter released with woofer held", {{true, 19}, {true, 20}, {false, 19}}, "...................321..."},
        {"sub full released frees all three", {{true, 24}, {false, 24}}, "......................333"},
        {"codes above 24 change nothing", {{true, 25}, {false, 200}}, "3333333333333333333333333"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        for (const Op& op : c.ops) {
            if (op.assign)
                SpeakerTypeAssign(op.type, 0);
            else
                SpeakerTypeRelease(op.type, 0);
        }
        // Guards the string width; it also fixes kSpeakerTypeCount at 25 for every case.
        ASSERT_EQ(c.expected.size(), static_cast<size_t>(kSpeakerTypeCount));
        for (int code = 0; code < kSpeakerTypeCount; ++code) {
            // A '.' marks a code the case does not check.
            if (c.expected[code] == '.')
                continue;
            // Subtracting '0' turns the expected digit character into the state number.
            EXPECT_EQ(g_speakerTypeState[code], c.expected[code] - '0') << "code " << code;
        }
    }
}

// A release looks at the other outputs' codes. With output 0 the only one holding 0, code 0
// becomes available. Once output 1 also holds 0, the same release leaves the code selected, even
// though it was available just before.
TEST(SpeakerTypeState, ReleasingTheLastNullTypeFreesIt)
{
    ResetAll();
    SetTypes({0, 3, 3, 3, 3, 3, 3, 3});
    SpeakerTypeAssign(0, 0);
    SpeakerTypeRelease(0, 0);
    EXPECT_EQ(g_speakerTypeState[0], kSpeakerAvailable);

    SetTypes({0, 0, 3, 3, 3, 3, 3, 3});
    SpeakerTypeRelease(0, 0);
    EXPECT_EQ(g_speakerTypeState[0], kSpeakerSelected);
}

// Only indices 0-7 count. Code 6 and code 0 (held by the zeroed outputs) become selected, while 24
// and 21 at indices 8 and 9 keep their reset state.
TEST(SpeakerTypeState, RecomputeUsesOutputsOneToEightOnly)
{
    SpeakerTypeReset();
    SetTypes({6, 0, 0, 0, 0, 0, 0, 0, 24, 21});
    SpeakerTypeRecompute();
    EXPECT_EQ(g_speakerTypeState[6], kSpeakerSelected);
    EXPECT_EQ(g_speakerTypeState[0], kSpeakerSelected);
    EXPECT_EQ(g_speakerTypeState[24], kSpeakerAvailable);
    EXPECT_EQ(g_speakerTypeState[21], kSpeakerAvailable);
}

// Case 1 keeps the first 3 and zeroes later copies. Zeros are neither assigned nor duplicates.
// Indices 8-9 are ignored. Codes above 24 count as assigned but are never cleared.
TEST(SpeakerTypeState, AssignedAndDuplicates)
{
    struct Case {
        std::vector<int> types;
        bool any;
        bool changed;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{3, 3, 3}, true, true, {3, 0, 0}},
        {{0, 0}, false, false, {0, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 5, 5}, false, false, {0, 0, 0, 0, 0, 0, 0, 0, 5, 5}},
        {{30, 30, 1}, true, false, {30, 30, 1}},
        {{1, 2, 1, 2, 7}, true, true, {1, 2, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SetTypes(c.types);
        EXPECT_EQ(AnySpeakerTypeAssigned(), c.any);
        EXPECT_EQ(ClearDuplicateSpeakerTypes(), c.changed);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(g_outSpeakerType[i], c.after[i]) << "output " << i;
    }
}

// Walks every byte value, so exactly codes 1, 7, 13, 16 and 19 may classify as tweeters.
TEST(SpeakerTypeState, TweeterTypes)
{
    for (int t = 0; t <= 255; ++t)
        EXPECT_EQ(IsTweeterType(t), t == 1 || t == 7 || t == 13 || t == 16 || t == 19) << t;
}

// A state of 0 means the group was formed and -1 means it was not. Kind depends on the members:
// left 1+3 gives 2, left 1+2 gives 1, right 8+10 gives 3, and left 1+2+3 gives 4. Codes 6, 12, 15,
// 21, 24 and 30 form no group.
TEST(SpeakerGroupTable, RebuildGroupsAndKinds)
{
    struct Case {
        const char* name;
        std::vector<int> types;
        int leftState, leftKind, rightState, rightKind, rearLeftState, centreState, subState;
    };
    const Case cases[] = {
        {"tweeter and woofer pairs", {1, 3, 7, 9}, 0, 2, 0, 2, -1, -1, -1},
        {"tweeter without woofer", {1, 2, 8, 10}, 0, 1, 0, 3, -1, -1, -1},
        {"three members", {1, 2, 3, 0, 0, 0, 13, 14, 19, 20}, 0, 4, -1, -1, 0, 0, -1},
        {"four members", {1, 2, 3, 4, 22, 23}, -1, -1, -1, -1, -1, -1, 0},
        {"full range belongs to no group", {6, 12, 15, 21, 24, 30}, -1, -1, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTypes(c.types);
        g_speakerGroups.Rebuild();
        EXPECT_EQ(g_speakerGroups.m_frontLeft.state, c.leftState);
        EXPECT_EQ(g_speakerGroups.m_frontLeft.kind, c.leftKind);
        EXPECT_EQ(g_speakerGroups.m_frontRight.state, c.rightState);
        EXPECT_EQ(g_speakerGroups.m_frontRight.kind, c.rightKind);
        EXPECT_EQ(g_speakerGroups.m_rearLeft.state, c.rearLeftState);
        EXPECT_EQ(g_speakerGroups.m_centre.state, c.centreState);
        EXPECT_EQ(g_speakerGroups.m_sub.state, c.subState);
    }
}

// With four front-left members, types keeps only the first three codes, yet member still records
// all four output indices, 0-3, and -1 beyond them.
TEST(SpeakerGroupTable, FourFrontMembersRecordOnlyThreeTypes)
{
    SetTypes({1, 2, 3, 4});
    g_speakerGroups.Rebuild();
    const auto& left = g_speakerGroups.m_frontLeft;
    EXPECT_EQ(left.types[0], 1);
    EXPECT_EQ(left.types[1], 2);
    EXPECT_EQ(left.types[2], 3);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(left.member[k], k < 4 ? k : -1);
}
