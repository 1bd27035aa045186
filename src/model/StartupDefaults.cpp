/*
 * Builds the process's start-up model and keeps tweeter outputs' crossovers in range. InitAllData
 * runs three steps in a fixed order. It resets the images, writes the non-zero defaults into them,
 * then resets the speaker-type state and marks it pending for the output page. The
 * nameless-namespace helpers write straight into image 0 (the current image) and the preset slots
 * through BlockAt and ImageAt. FixTweeterHighPass only rewrites image 0's output blocks, judged by
 * the type bytes in g_outSpeakerType.
 */
#include "model/StartupDefaults.h"

#include "model/BlockLayouts.h"
#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerTypes.h"

#include <algorithm>
#include <iterator>

namespace {

// 1000 Hz, 0.0 dB (gain code 600), bandwidth index 0, slope 0, peaking.
constexpr BYTE kDefaultEqItem[ITEM_SIZE] = {0xE8, 0x03, 0x58, 0x02, 0, 0, 0, 0};

constexpr int kSlopeOff = 7, kSlopeSteepest = 6;
constexpr int kMinHighPass = 20, kMaxLowPass = 20000;

void FillDefaultEqItems(BYTE* block, int items)
{
    for (int item = 0; item < items; ++item)
        std::copy(std::begin(kDefaultEqItem), std::end(kDefaultEqItem), block + ITEM_SIZE * item);
}

// The images start zeroed; only the bytes that differ from 0 are written.
void FillImageDefaults()
{
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        BYTE* block = BlockAt(0, TYPE_MUSIC, i);
        block[MusicBlock::kEqMode] = 1;
        FillDefaultEqItems(block, MusicBlock::kBands);
    }
    FillDefaultEqItems(BlockAt(0, TYPE_MIC, 0), MicBlock::kBands);
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* block = BlockAt(0, TYPE_OUTPUT, i);
        // Outputs get nine default EQ items each; the effect block below gets eight.
        FillDefaultEqItems(block, 9);
        // Output i hears high-level input i + 1; output 9 BLE-L, output 10 AUX1.
        const int mixByte = i < 8 ? OutBlock::kHiMix + i : i == 8 ? OutBlock::kMixBleL : OutBlock::kMixAux1;
        block[mixByte] = 100;
    }
    FillDefaultEqItems(BlockAt(0, TYPE_EFFECT, 0), 8);
    // Slot 0 is the current image; only slots 1 to PRESET_SLOT_COUNT get a name, which is filled
    // with spaces.
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        std::fill_n(ImageAt(slot) + NAME_OFFSET, NAME_SENT_CHARS, BYTE(' '));
}

void InitSpeakerTypes()
{
    SpeakerTypeReset();
    // The saved copies hold the freshly reset state, taken before Recompute marks the output types
    // as selected.
    std::copy(std::begin(g_speakerTypeState), std::end(g_speakerTypeState), g_speakerTypeStateSaved);
    std::copy_n(g_outSpeakerType, SPEAKER_TYPE_BYTES, g_savedSpeakerTypes.begin());
    g_speakerGroups.Rebuild();
    SpeakerTypeRecompute();
    for (SpeakerPair& pair : g_speakerPairs)
        pair.used = 0;
}

} // namespace

void InitAllData()
{
    // The image reset must come first, because FillImageDefaults writes only the bytes that differ
    // from zero.
    InitImageDefaults();
    FillImageDefaults();
    InitSpeakerTypes();
    g_speakerTypesPending = 1;
}

void FixTweeterHighPass()
{
    for (int i = 0; i < OUT_COUNT; ++i) {
        // Every output, including outputs 9 and 10, is checked; outputs whose type is not a
        // tweeter type are left untouched.
        if (!IsTweeterType(g_outSpeakerType[i]))
            continue;
        BYTE* block = BlockAt(0, TYPE_OUTPUT, i);
        // Example: high-pass 10 Hz with low-pass 15 Hz becomes high-pass 20 Hz and low-pass 20000
        // Hz, so the low-pass never ends up below the high-pass.
        if (GetInt16(block + OutBlock::kHighPassFreq) < kMinHighPass) {
            PutInt16(block + OutBlock::kHighPassFreq, kMinHighPass);
            if (kMinHighPass > GetInt16(block + OutBlock::kLowPassFreq))
                PutInt16(block + OutBlock::kLowPassFreq, kMaxLowPass);
        }
        if (block[OutBlock::kHighPassSlope] == kSlopeOff)
            block[OutBlock::kHighPassSlope] = kSlopeSteepest;
    }
}
