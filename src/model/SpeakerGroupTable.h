#pragma once
// The outputs grouped by speaker position, for pairing and linking: which
// outputs hold the centre, front-left, front-right, rear-left, rear-right and
// sub bands, and whether each group forms a usable set.

class CSpeakerGroupTable {
public:
    static constexpr int kOutputs = 10;

    // A group's state is 0 when it forms a set, -1 otherwise; member[k] is k
    // when output k belongs to the group, else -1.
    struct Group {
        int state;
        int member[kOutputs];
    };
    // A front group also records the kind of its pair (1 tweeter without
    // woofer, 2 tweeter and woofer, 3 no tweeter, 4 three members) and the
    // types of its first three members.
    struct FrontGroup {
        int state;
        int kind;
        int types[3];
        int member[kOutputs];
    };

    // Refills the table from the speaker types of the ten outputs. The caller
    // hides its dialog afterwards if it has one.
    void Rebuild();

    Group m_centre;
    FrontGroup m_frontLeft;
    FrontGroup m_frontRight;
    Group m_rearLeft;
    Group m_rearRight;
    Group m_sub;
};

extern CSpeakerGroupTable g_speakerGroups;
