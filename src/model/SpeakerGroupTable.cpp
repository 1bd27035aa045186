/*
 * Sorts the ten outputs into six groups by the speaker-type code each holds, then decides for each
 * group whether it forms a set. Rebuild first clears every field of all six groups, so the table
 * reflects g_outSpeakerType at the time of the call; it only reads that array. The front groups
 * also record their members' types and a pair kind.
 */
#include "model/SpeakerGroupTable.h"

#include "model/SpeakerTypes.h"

#include <algorithm>
#include <iterator>

CSpeakerGroupTable g_speakerGroups;

namespace {

void Clear(CSpeakerGroupTable::Group& group)
{
    group.state = -1;
    std::fill(std::begin(group.member), std::end(group.member), -1);
}

void Clear(CSpeakerGroupTable::FrontGroup& group)
{
    group.state = group.kind = -1;
    std::fill(std::begin(group.types), std::end(group.types), -1);
    std::fill(std::begin(group.member), std::end(group.member), -1);
}

template <class G>
int CountMembers(const G& group)
{
    return static_cast<int>(std::count_if(std::begin(group.member), std::end(group.member), [](int m) { return m >= 0; }));
}

void SettleSmallGroup(CSpeakerGroupTable::Group& group)
{
    const int n = CountMembers(group);
    // Two or three members form a set; one member, or four or more, leave state at -1.
    group.state = n == 2 || n == 3 ? 0 : -1;
}

// tweeter and woofer are the side's codes of those bands (1, 3 or 7, 9).
void SettleFrontGroup(CSpeakerGroupTable::FrontGroup& group, int tweeter, int woofer)
{
    const int n = CountMembers(group);
    // Three front members form a set of kind 4 whatever their bands; with 0, 1 or more than 3
    // members, state and kind keep the -1 that Clear set.
    if (n == 3) {
        group.state = 0;
        group.kind = 4;
    } else if (n == 2) {
        const bool hasTweeter = group.types[0] == tweeter || group.types[1] == tweeter;
        const bool hasWoofer = group.types[0] == woofer || group.types[1] == woofer;
        group.state = 0;
        // For the left side (tweeter 1, woofer 3): types 1 and 3 give kind 2, types 1 and 2 give
        // kind 1, and types 2 and 3 give kind 3.
        group.kind = !hasTweeter ? 3 : hasWoofer ? 2 : 1;
    }
}

void AddFront(CSpeakerGroupTable::FrontGroup& group, int output, int type)
{
    // Only the first three types are kept; a fourth or fifth member is still marked in member, but
    // its type is dropped.
    for (int& slot : group.types)
        if (slot < 0) {
            slot = type;
            break;
        }
    group.member[output] = output;
}

} // namespace

void CSpeakerGroupTable::Rebuild()
{
    Clear(m_centre);
    Clear(m_frontLeft);
    Clear(m_frontRight);
    Clear(m_rearLeft);
    Clear(m_rearRight);
    Clear(m_sub);
    for (int k = 0; k < kOutputs; ++k) {
        const int t = g_outSpeakerType[k];
        // Any code outside the listed ranges, such as 0, 6 or 12, leaves the output in no group.
        if (t >= 1 && t <= 5)
            AddFront(m_frontLeft, k, t);
        else if (t >= 7 && t <= 11)
            AddFront(m_frontRight, k, t);
        else if (t == 13 || t == 14)
            m_rearLeft.member[k] = k;
        else if (t == 16 || t == 17)
            m_rearRight.member[k] = k;
        else if (t == 19 || t == 20)
            m_centre.member[k] = k;
        else if (t == 22 || t == 23)
            m_sub.member[k] = k;
    }
    for (Group* group : {&m_centre, &m_rearLeft, &m_rearRight, &m_sub})
        SettleSmallGroup(*group);
    SettleFrontGroup(m_frontLeft, 1, 3);
    SettleFrontGroup(m_frontRight, 7, 9);
}
