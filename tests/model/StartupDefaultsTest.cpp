/*
 * Checks the defaults InitAllData writes into image 0 and the speaker-type globals, and the
 * crossover correction FixTweeterHighPass applies. Item copies one ITEM_SIZE item out of image 0
 * through ItemAt, so the tests compare whole items by value. InitAllData rewrites the shared
 * image, so each test calls it first and every FixTweeterHighPass case starts from fresh defaults.
 */
#include "model/BlockLayouts.h"
#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/SpeakerTypes.h"
#include "model/StartupDefaults.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A band item as InitAllData leaves it; kZeroItem stands for an item it leaves blank.
const std::array<BYTE, ITEM_SIZE> kDefaultItem = {0xE8, 0x03, 0x58, 0x02, 0, 0, 0, 0};
const std::array<BYTE, ITEM_SIZE> kZeroItem = {};

std::array<BYTE, ITEM_SIZE> Item(int type, int channel, int item)
{
    std::array<BYTE, ITEM_SIZE> bytes;
    // Reads from image 0 only, the image InitAllData fills.
    std::copy_n(ItemAt(0, type, channel, item), ITEM_SIZE, bytes.begin());
    return bytes;
}

} // namespace

// Bands 0-8 hold the default item and later bands are zero. Exactly one mix byte between kHiMix
// and kPairMix+6 is 100: kHiMix+out for outputs 0-7 (output 3 uses kHiMix+3), kMixBleL for output
// 8 and kMixAux1 for output 9.
TEST(InitAllData, OutputBlocksHaveDefaultBandsAndOneMixInput)
{
    InitAllData();
    for (int out = 0; out < OUT_COUNT; ++out) {
        SCOPED_TRACE(out);
        for (int band = 0; band < OutBlock::kBands; ++band)
            EXPECT_EQ(Item(TYPE_OUTPUT, out, band), band < 9 ? kDefaultItem : kZeroItem) << "band " << band;
        const BYTE* block = BlockAt(0, TYPE_OUTPUT, out);
        const int mixByte = out < 8 ? OutBlock::kHiMix + out : out == 8 ? OutBlock::kMixBleL : OutBlock::kMixAux1;
        for (int b = OutBlock::kHiMix; b < OutBlock::kPairMix + 6; ++b)
            EXPECT_EQ(block[b], b == mixByte ? 100 : 0) << "mix byte " << b;
    }
}

// Every music input gets EQ mode 1, a default item 30 and a blank item 32. The mic's last default
// item is 8 and the effect's is 7. Each preset slot 1..PRESET_SLOT_COUNT gets a name of 15 spaces
// and a NUL. Byte 0 of the current image is 0.
TEST(InitAllData, InputAndEffectBlocksAndNames)
{
    InitAllData();
    for (int in = 0; in < MUSIC_COUNT; ++in) {
        EXPECT_EQ(BlockAt(0, TYPE_MUSIC, in)[MusicBlock::kEqMode], 1);
        EXPECT_EQ(Item(TYPE_MUSIC, in, 30), kDefaultItem);
        EXPECT_EQ(Item(TYPE_MUSIC, in, 32), kZeroItem);
    }
    EXPECT_EQ(Item(TYPE_MIC, 0, 8), kDefaultItem);
    EXPECT_EQ(Item(TYPE_MIC, 0, 9), kZeroItem);
    EXPECT_EQ(Item(TYPE_EFFECT, 0, 7), kDefaultItem);
    EXPECT_EQ(Item(TYPE_EFFECT, 0, 8), kZeroItem);
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot) {
        const BYTE* name = ImageAt(slot);
        EXPECT_EQ(std::string(name, name + 16), std::string(15, ' ') + '\0');
    }
    EXPECT_EQ(g_curImage[0], 0);
}

TEST(InitAllData, SpeakerTypesStartAsFrontLeftWoofers)
{
    // Cleared first, so the later check shows that InitAllData itself raises the pending flag to
    // 1.
    g_speakerTypesPending = 0;
    InitAllData();
    for (int out = 0; out < 10; ++out)
        EXPECT_EQ(g_outSpeakerType[out], 3);
    for (BYTE t : g_savedSpeakerTypes)
        EXPECT_EQ(t, 3);
    EXPECT_EQ(g_speakerTypeState[3], kSpeakerSelected);
    EXPECT_EQ(g_speakerTypeStateSaved[3], kSpeakerAvailable);
    EXPECT_EQ(g_speakerTypesPending, 1);
    for (const SpeakerPair& pair : g_speakerPairs)
        EXPECT_EQ(pair.used, 0);
}

// Only tweeter codes change. A high-pass below 20 is raised to 20 (15 and -5 both become 20, 30
// stays), and in those cases a low-pass under 20 is reset to 20000 (10 and 19) while 18000 stays.
// Slope 7 becomes 6 even when the frequency is kept; slopes 0, 2 and 6 stay.
TEST(FixTweeterHighPass, RaisesATweeterHighPassAndTurnsItsSlopeOn)
{
    struct Case {
        int type, highPass, lowPass, slope;
        int wantHighPass, wantLowPass, wantSlope;
    };
    const Case cases[] = {
        {1, 15, 10, 2, 20, 20000, 2},
        {7, 15, 18000, 7, 20, 18000, 6},
        {13, 30, 10, 7, 30, 10, 6},
        {19, -5, 19, 0, 20, 20000, 0},
        {16, 20, 10, 6, 20, 10, 6},
        {3, 15, 10, 7, 15, 10, 7},    // a woofer is never touched
        {30, 15, 10, 7, 15, 10, 7},   // neither is an unknown type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        InitAllData();
        // Index 4 is the fifth output, the one named in the byte-count check below.
        g_outSpeakerType[4] = static_cast<BYTE>(c.type);
        BYTE* block = BlockAt(0, TYPE_OUTPUT, 4);
        PutInt16(block + OutBlock::kHighPassFreq, c.highPass);
        PutInt16(block + OutBlock::kLowPassFreq, c.lowPass);
        block[OutBlock::kHighPassSlope] = static_cast<BYTE>(c.slope);
        // A copy of the whole image, compared byte by byte after the call.
        const CImage before = g_curImage;
        FixTweeterHighPass();
        EXPECT_EQ(GetInt16(block + OutBlock::kHighPassFreq), c.wantHighPass);
        EXPECT_EQ(GetInt16(block + OutBlock::kLowPassFreq), c.wantLowPass);
        EXPECT_EQ(block[OutBlock::kHighPassSlope], c.wantSlope);
        int changed = 0;
        for (int i = 0; i < IMAGE_SIZE; ++i)
            changed += before[i] != g_curImage[i];
        // Two 16-bit frequencies and one slope byte come to at most five changed bytes.
        EXPECT_LE(changed, 5); // only the crossover bytes of output 5
    }
}
