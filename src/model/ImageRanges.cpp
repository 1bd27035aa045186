/*
 * Checks a whole image against three layers of constant tables and stops at the first value out of
 * range. Each BlockRanges entry places the blocks of one type in the image. Each FieldRun repeats
 * a group of fields at a fixed stride inside a block, and each Field bounds one byte or one signed
 * 16-bit value. The tables are walked block by block, then run by run, then field by field.
 */
#include "model/ImageRanges.h"

#include "model/BlockLayouts.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/ImageBytes.h"
#include "model/SpeakerTypes.h"

#include <algorithm>

namespace {

// A byte, or a signed 16-bit field when size is 2, that holds min..max (or 0,
// when zeroPasses).
struct Field {
    int offset;
    int size;
    int min;
    int max;
    // Set only for the gain field, where an all-zero value is also accepted.
    bool zeroPasses = false;
};

// Fields repeated count times, stride bytes apart, from offset in the block.
struct FieldRun {
    int offset;
    int count;
    int stride;
    std::span<const Field> fields;
};

// Blocks of one type: count of them, size bytes apart, from offset in the image.
struct BlockRanges {
    int offset;
    int count;
    int size;
    std::span<const FieldRun> runs;
};

constexpr int kFreqMax = 20000;
// The gain range is symmetric about kGainCodeOff, kGainIndexZero steps each way.
constexpr int kGainCodeMin = kGainCodeOff - kGainIndexZero; // gain index 0: -20 dB
constexpr int kGainCodeMax = kGainCodeOff + kGainIndexZero; // gain index 400: +20 dB
constexpr int kSlopeMax = 7, kKindMax = 4, kTypeMax = 2;
constexpr int kLevelMax = 600, kMixLevelMax = 100;
// The distance from the high-pass item to the low-pass item, so a run of count 2 checks both
// crossover filters.
constexpr int kCrossoverHalf = CrossoverItem::kLowPass - CrossoverItem::kHighPass;
constexpr int kOutMixLevels = 14; // Hi.1..Hi.8, AUX1, AUX2, Opt-L, Opt-R, BLE-L, BLE-R

constexpr Field kEqItem[] = {
    {0, 2, 0, kFreqMax},
    {2, 2, kGainCodeMin, kGainCodeMax, true},
    {4, 2, 0, kBandwidthIndexMax},
    {6, 1, 0, kSlopeMax},
    {7, 1, 0, kKindMax},
};

constexpr Field kCrossoverFilter[] = {
    {CrossoverItem::kFreq, 2, 0, kFreqMax},
    {CrossoverItem::kType, 1, 0, kTypeMax},
    {CrossoverItem::kSlope, 1, 0, kSlopeMax},
};

constexpr Field kOutSettings[] = {
    {OutBlock::kOn, 1, 0, 1},
    {OutBlock::kPolarity, 1, 0, 1},
    {OutBlock::kLevel, 2, 0, kLevelMax},
    {OutBlock::kDelay, 2, 0, kDelayMaxSteps},
    {OutBlock::kSpeakerType, 1, 0, kMaxSpeakerType},
    {OutBlock::kLinkGroup, 1, 0, LINK_GROUP_COUNT},
};

constexpr Field kMixLevel[] = {{0, 1, 0, kMixLevelMax}};

constexpr FieldRun kEffectRuns[] = {
    {0, EffectBlock::kBands, ITEM_SIZE, kEqItem},
    {EffectBlock::kCrossover, 2, kCrossoverHalf, kCrossoverFilter},
};

constexpr FieldRun kMicRuns[] = {
    {0, MicBlock::kBands, ITEM_SIZE, kEqItem},
    {MicBlock::kCrossover, 2, kCrossoverHalf, kCrossoverFilter},
};

constexpr FieldRun kMusicRuns[] = {
    {0, MusicBlock::kBands, ITEM_SIZE, kEqItem},
    {MusicBlock::kCrossover, 2, kCrossoverHalf, kCrossoverFilter},
};

// The settings run has offset 0, count 1 and stride 0 because kOutSettings fields carry their own
// block offsets. The mix run checks 14 consecutive bytes.
constexpr FieldRun kOutRuns[] = {
    {0, OutBlock::kBands, ITEM_SIZE, kEqItem},
    {OutBlock::kCrossover, 2, kCrossoverHalf, kCrossoverFilter},
    {0, 1, 0, kOutSettings},
    {OutBlock::kHiMix, kOutMixLevels, 1, kMixLevel},
};

// Effect and microphone exist once. Music and output blocks repeat, each the block's size apart.
constexpr BlockRanges kBlocks[] = {
    {EFFECT_OFFSET, 1, EFFECT_SIZE, kEffectRuns},
    {MIC_OFFSET, 1, MIC_SIZE, kMicRuns},
    {MUSIC_OFFSET, MUSIC_COUNT, MUSIC_SIZE, kMusicRuns},
    {OUT_OFFSET, OUT_COUNT, OUT_SIZE, kOutRuns},
};

bool FieldInRange(const BYTE* at, const Field& field)
{
    // A 2-byte field is read as signed, so 0xFFFF reads as -1 and fails a minimum of 0. A byte
    // field reads as 0..255.
    const int value = field.size == 2 ? GetInt16(at + field.offset) : at[field.offset];
    return (value >= field.min && value <= field.max) || (field.zeroPasses && value == 0);
}

// True when inRange holds at each of count places, stride bytes apart, from at.
template <typename InRange>
bool AtEach(const BYTE* at, int count, int stride, InRange inRange)
{
    // A count of 0 passes without reading anything.
    for (int i = 0; i < count; ++i)
        if (!inRange(at + stride * i))
            return false;
    return true;
}

bool RunInRange(const BYTE* block, const FieldRun& run)
{
    return AtEach(block + run.offset, run.count, run.stride, [&run](const BYTE* at) {
        // Field offsets are relative to the start of the current repetition, not to the block.
        return std::ranges::all_of(run.fields, [at](const Field& field) { return FieldInRange(at, field); });
    });
}

} // namespace

bool IsImageInRange(std::span<const BYTE, IMAGE_SIZE> image)
{
    return std::ranges::all_of(kBlocks, [&image](const BlockRanges& blocks) {
        return AtEach(image.data() + blocks.offset, blocks.count, blocks.size, [&blocks](const BYTE* block) {
            return std::ranges::all_of(blocks.runs, [block](const FieldRun& run) { return RunInRange(block, run); });
        });
    });
}
