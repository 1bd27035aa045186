#include "model/SpeakerTypes.h"

#include <algorithm>
#include <iterator>

std::uint8_t g_speakerTypeState[kSpeakerStateSize];
std::uint8_t* const g_outSpeakerType = g_speakerTypeState + kOutSpeakerTypeOffset;
std::uint8_t g_speakerTypeStateSaved[kSpeakerStateSize];
SpeakerPair g_speakerPairs[4];
int g_speakerTypesPending = 0;

namespace {

std::uint8_t* const s = g_speakerTypeState;

// Turns a greyed type back to available; a selected or available one stays.
void ReEnable(int code)
{
    if (s[code] == kSpeakerGreyed)
        s[code] = kSpeakerAvailable;
}

bool IsSelected(int code) { return s[code] == kSpeakerSelected; }

// ---- front: bands 1 tweeter, 2 mid, 3 woofer, 4 mid-tweeter, 5 mid-woofer, 6 full
constexpr int kTw = 1, kMid = 2, kWoof = 3, kMidTw = 4, kMidWoof = 5, kFull = 6;
constexpr int kFrontLeft = 0, kFrontRight = 6;

constexpr int Bit(int band) { return 1 << (band - 1); }

// Neither side has this front band selected.
bool Free(int band) { return !IsSelected(kFrontLeft + band) && !IsSelected(kFrontRight + band); }

bool AllFree(int mask)
{
    for (int band = kTw; band <= kMidWoof; ++band)
        if ((mask & Bit(band)) && !Free(band))
            return false;
    return true;
}

constexpr int kFrontAll = Bit(kTw) | Bit(kMid) | Bit(kWoof) | Bit(kMidTw) | Bit(kMidWoof);

// A cell of the select table: select the band, grey it, or re-enable it when
// every band of the mask is free (mask 0: always).
constexpr int kSel = -1, kGrey = -2;

constexpr int kFrontSelect[6][6] = {
    // Tw, Mid, Woof, MidTw, MidWoof, Full
    {kSel, Bit(kMidWoof), Bit(kMidWoof), kGrey, Bit(kMid) | Bit(kWoof), kGrey},
    {0, kSel, 0, kGrey, kGrey, kGrey},
    {Bit(kMidTw), Bit(kMidTw), kSel, Bit(kMid) | Bit(kTw), kGrey, kGrey},
    {kGrey, kGrey, 0, kSel, kGrey, kGrey},
    {0, kGrey, kGrey, kGrey, kSel, kGrey},
    {kGrey, kGrey, kGrey, kGrey, kGrey, kSel},
};

// After releasing a band: target := 3 when every band of the mask is free and,
// if `require` is a band, that band of this side is available.
struct ReleaseStep {
    int target;
    int mask;
    int require;
};

constexpr ReleaseStep kNoStep{0, 0, 0};
constexpr ReleaseStep kFrontRelease[5][3] = {
    {{kMidTw, Bit(kMid) | Bit(kTw) | Bit(kMidWoof), 0}, kNoStep, kNoStep},
    {{kMidTw, Bit(kMid), kTw}, {kMidWoof, Bit(kMid), kWoof}, kNoStep},
    {{kMidWoof, Bit(kMid) | Bit(kWoof) | Bit(kMidTw), 0}, kNoStep, kNoStep},
    {{kTw, Bit(kMidTw), 0}, {kMid, Bit(kMidTw), 0}, {kMidWoof, Bit(kMidTw) | Bit(kWoof), 0}},
    {{kMid, Bit(kMidWoof), 0}, {kWoof, Bit(kMidWoof), 0}, {kMidTw, Bit(kMidWoof) | Bit(kTw), 0}},
};

// The other side takes this side's state wherever it has nothing selected.
void Mirror(int side, int other, int bands)
{
    for (int band = 1; band <= bands; ++band)
        if (!IsSelected(other + band))
            s[other + band] = IsSelected(side + band) ? kSpeakerAvailable : s[side + band];
}

void FrontSelect(int side, int band)
{
    for (int target = kTw; target <= kFull; ++target) {
        const int cell = kFrontSelect[band - 1][target - 1];
        if (cell == kSel)
            s[side + target] = kSpeakerSelected;
        else if (cell == kGrey || !AllFree(cell))
            s[side + target] = kSpeakerGreyed;
        else
            ReEnable(side + target);
    }
}

void FrontRelease(int side, int other, int band)
{
    if (band == kFull) {
        if (!IsSelected(other + kFull))
            for (int target = kTw; target <= kMidWoof; ++target)
                s[side + target] = kSpeakerAvailable;
        s[side + kFull] = kSpeakerAvailable;
        return;
    }
    s[side + band] = kSpeakerAvailable;
    for (const ReleaseStep& step : kFrontRelease[band - 1])
        if (step.target && AllFree(step.mask) && (!step.require || s[side + step.require] == kSpeakerAvailable))
            s[side + step.target] = kSpeakerAvailable;
    s[side + kFull] = AllFree(kFrontAll) ? kSpeakerAvailable : kSpeakerGreyed;
}

// ---- trios: a tweeter, a woofer and a full-range type (rear sides, centre, sub)
struct Trio {
    int base;    // code of the tweeter role; woofer base + 1, full base + 2
    int partner; // base of the mirrored side, or 0
};

constexpr Trio kTrios[] = {{13, 16}, {16, 13}, {19, 0}, {22, 0}};

const Trio* FindTrio(int t)
{
    for (const Trio& trio : kTrios)
        if (t >= trio.base && t <= trio.base + 2)
            return &trio;
    return nullptr;
}

// Neither the tweeter nor the woofer of this trio and its partner is selected.
bool TrioFree(const Trio& trio)
{
    for (int base : {trio.base, trio.partner})
        if (base && (IsSelected(base) || IsSelected(base + 1)))
            return false;
    return true;
}

void TrioSelect(const Trio& trio, int role)
{
    const int tw = trio.base, woof = trio.base + 1, full = trio.base + 2;
    if (role == 2) {
        s[woof] = s[tw] = kSpeakerGreyed;
    } else {
        ReEnable(role == 0 ? woof : tw);
        s[full] = kSpeakerGreyed;
    }
    s[trio.base + role] = kSpeakerSelected;
}

void TrioRelease(const Trio& trio, int role)
{
    const int tw = trio.base, woof = trio.base + 1, full = trio.base + 2;
    if (role == 2) {
        if (!trio.partner || !IsSelected(trio.partner + 2))
            s[woof] = s[tw] = kSpeakerAvailable;
        s[full] = kSpeakerAvailable;
        return;
    }
    s[trio.base + role] = kSpeakerAvailable;
    s[full] = TrioFree(trio) ? kSpeakerAvailable : kSpeakerGreyed;
}

bool OtherOutputHasNullType(int ch)
{
    for (int out = 0; out < kSpeakerTypedOutputs; ++out)
        if (out != ch && g_outSpeakerType[out] == 0)
            return true;
    return false;
}

// Applies the select (select = true) or release rule of type t.
void ApplyRule(int t, int ch, bool select)
{
    if (t < 0 || t > kMaxSpeakerType)
        return;
    if (t == 0) {
        s[0] = select || OtherOutputHasNullType(ch) ? kSpeakerSelected : kSpeakerAvailable;
        return;
    }
    if (t <= 12) {
        const int side = t <= 6 ? kFrontLeft : kFrontRight;
        const int other = kFrontLeft + kFrontRight - side;
        if (select)
            FrontSelect(side, t - side);
        else
            FrontRelease(side, other, t - side);
        Mirror(side, other, kFull);
        return;
    }
    const Trio& trio = *FindTrio(t);
    if (select)
        TrioSelect(trio, t - trio.base);
    else
        TrioRelease(trio, t - trio.base);
    if (trio.partner)
        Mirror(trio.base - 1, trio.partner - 1, 3);
}

} // namespace

bool IsTweeterType(int type)
{
    return type == 1 || type == 7 || type == 13 || type == 16 || type == 19;
}

void SpeakerTypeReset()
{
    std::fill(std::begin(g_speakerTypeState), std::end(g_speakerTypeState), kSpeakerAvailable);
}

void SpeakerTypeRecompute()
{
    for (int out = 0; out < kSpeakerTypedOutputs; ++out)
        ApplyRule(g_outSpeakerType[out], out, true);
}

void SpeakerTypeAssign(int t, int ch) { ApplyRule(t, ch, true); }

void SpeakerTypeRelease(int t, int ch) { ApplyRule(t, ch, false); }

bool AnySpeakerTypeAssigned()
{
    return std::any_of(g_outSpeakerType, g_outSpeakerType + kSpeakerTypedOutputs,
                       [](std::uint8_t t) { return t != 0 && t <= kMaxSpeakerType; });
}

bool ClearDuplicateSpeakerTypes()
{
    bool changed = false;
    for (int i = 0; i < kSpeakerTypedOutputs - 1; ++i) {
        const std::uint8_t t = g_outSpeakerType[i];
        if (t == 0 || t > kMaxSpeakerType)
            continue;
        for (int j = i + 1; j < kSpeakerTypedOutputs; ++j)
            if (g_outSpeakerType[j] == t) {
                g_outSpeakerType[j] = 0;
                changed = true;
            }
    }
    return changed;
}
