/*
 * Checks that loading a parameter image into the channel tree and writing it back with
 * StoreToImage agree byte for byte. Each test puts a recorded image from MakeRecordedImage into
 * g_curImage and loads it into the fixture's model. It then changes either the image or one
 * record, stores, and compares against the recording. Differences reports offsets rather than a
 * bare mismatch, so a failure names every stray byte. Further cases cover when the effect block is
 * written, the values fresh records write, name-field lengths, raw microphone bytes and clamping
 * of non-positive frequencies on load.
 */
#include "ModelFixture.h"

#include <array>

using ImageRoundTripTest = ModelTest;

namespace {

// Offsets of the bytes that differ between two images.
std::vector<int> Differences(const CImage& a, const CImage& b)
{
    // Offsets come out in ascending order and the list is empty when the images match, so
    // comparing against an empty vector prints each wrong offset on failure.
    std::vector<int> at;
    for (int i = 0; i < IMAGE_SIZE; ++i)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

} // namespace

TEST_F(ImageRoundTripTest, EveryBlockKindWritesBackWhatItLoaded)
{
    const CImage recorded = MakeRecordedImage();
    g_curImage = recorded;
    // Source 0 loaded from g_curImage itself is one of the cases where
    // EffectBlockIsWrittenOnlyWhenLoadedFromTheCurrentImage expects the effect block back, so the
    // effect record's bytes are checked here as well.
    m_model->LoadFromImage(g_curImage, 0);
    // Scribble over every byte a record writes: the write-back must restore
    // them, and leave alone what it never writes (the reserved bytes, the
    // link bytes of the outputs, the effect items past its bands).
    g_curImage.fill(0);
    // The first 32 bytes, which start with the recorded preset name, are put back because no
    // channel record writes them.
    std::copy_n(recorded.begin(), 32, g_curImage.begin());
    // Each pair is {start, length} in absolute image offsets; for example {EFFECT_OFFSET + 24, 96}
    // restores 96 bytes starting 24 bytes into the effect block.
    const int never[][2] = {
        {EFFECT_OFFSET + 24, 96}, {EFFECT_OFFSET + 132, 2}, {EFFECT_OFFSET + 135, 1}, {EFFECT_OFFSET + 141, 2},
        {MIC_OFFSET + 89, 7},     {MIC_OFFSET + 100, 4},
    };
    for (const auto& range : never)
        std::copy_n(recorded.begin() + range[0], range[1], g_curImage.begin() + range[0]);
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        const int block = MUSIC_OFFSET + MUSIC_SIZE * i;
        // Offsets are relative to each music block; byte 248 is the one InputRecordsTest finds
        // carried unchanged in the basic item's payload.
        for (const auto& range : {std::array{248, 1}, std::array{265, 7}, std::array{276, 4}})
            std::copy_n(recorded.begin() + block + range[0], range[1], g_curImage.begin() + block + range[0]);
    }
    for (int i = 0; i < OUT_COUNT; ++i) {
        const int block = OUT_OFFSET + OUT_SIZE * i;
        // Two 2-byte ranges per output block, relative to that block's start, restored the same
        // way.
        for (const auto& range : {std::array{278, 2}, std::array{286, 2}})
            std::copy_n(recorded.begin() + block + range[0], range[1], g_curImage.begin() + block + range[0]);
    }

    // StoreToImage reports true here; NamesOfAFullFieldAreWrittenBackLongerOnesRefused shows it
    // returning false.
    EXPECT_TRUE(m_model->StoreToImage());
    EXPECT_EQ(Differences(recorded, g_curImage), std::vector<int>{});
}

TEST_F(ImageRoundTripTest, WriteBackTouchesOnlyTheBytesItOwns)
{
    // A different seed gives a different recording from the first test's.
    const CImage recorded = MakeRecordedImage(11);
    g_curImage = recorded;
    m_model->LoadFromImage(g_curImage, 0);
    // Change one value of each record kind; only its bytes may differ.
    m_model->GetOutData(9)->SetLevel(0x1234);
    // The gain is stored little-endian at bytes 254 and 255 of music block 5, so 0x0101 puts 0x01
    // in both.
    m_model->GetMusicInData(5)->SetGain(0x0101);
    // A name is written as a full 8-byte field, so every byte of it is a candidate for a
    // difference.
    m_model->GetMicInData(0)->SetName("Q");
    EXPECT_TRUE(m_model->StoreToImage());
    const int out9 = OUT_OFFSET + OUT_SIZE * 9, music5 = MUSIC_OFFSET + MUSIC_SIZE * 5, mic = MIC_OFFSET;
    std::vector<int> expected;
    for (int at = mic + MicBlock::kName; at < mic + MicBlock::kName + 8; ++at)
        expected.push_back(at);
    for (int at : {music5 + 254, music5 + 255, out9 + 250, out9 + 251})
        expected.push_back(at);
    // A setter may write the byte the recording already held: if music block 5 already had 0x01 at
    // byte 254, that offset shows no difference and is dropped from the expectation.
    std::erase_if(expected, [&](int at) { return recorded[at] == g_curImage[at]; });
    EXPECT_EQ(Differences(recorded, g_curImage), expected);
    // Read back little-endian: 0x34 at kLevel and 0x12 after it give 0x1234.
    EXPECT_EQ(GetInt16(g_curImage.data() + out9 + OutBlock::kLevel), 0x1234);
}

TEST_F(ImageRoundTripTest, EffectBlockIsWrittenOnlyWhenLoadedFromTheCurrentImage)
{
    const CImage recorded = MakeRecordedImage();
    const std::vector<BYTE> effectBefore(recorded.begin() + EFFECT_OFFSET,
                                         recorded.begin() + EFFECT_OFFSET + EFFECT_SIZE);
    auto effectNow = [] {
        return std::vector<BYTE>(g_curImage.begin() + EFFECT_OFFSET, g_curImage.begin() + EFFECT_OFFSET + EFFECT_SIZE);
    };
    struct Case {
        // Source 3 is neither listed kind and is expected to behave like the non-amplifier cases.
        int source; // -1: a preset file; 0, 6: the amplifier; 99: no load at all
        bool loadedFromCurrent;
    };
    // Only sources 0 and 6, loaded from g_curImage itself, expect the effect block to be written
    // back.
    for (const Case& c : {Case{99, false}, Case{-1, false}, Case{3, false}, Case{0, true}, Case{6, true}}) {
        SCOPED_TRACE(c.source);
        // Rebuilds defaults and a new model so one case's load cannot leak into the next.
        SetUp();
        g_curImage = recorded;
        if (c.source != 99)
            m_model->LoadFromImage(g_curImage, c.source);
        // The record's own values differ from the block: a write-back shows.
        g_curImage[EFFECT_OFFSET + EffectBlock::kParams[0]] ^= 0xFF;
        EXPECT_TRUE(m_model->StoreToImage());
        std::vector<BYTE> expected = effectBefore;
        if (!c.loadedFromCurrent)
            expected[EffectBlock::kParams[0]] ^= 0xFF;
        EXPECT_EQ(effectNow(), expected);
    }

    // Loaded from another image than the current one: not written either.
    SetUp();
    // A separate copy of the recording: its contents match, but it is not g_curImage.
    CImage other = recorded;
    g_curImage.fill(0x5A);
    m_model->LoadFromImage(other, 0);
    // Its return value is not checked; only the untouched 0x5A filler matters.
    m_model->StoreToImage();
    EXPECT_EQ(g_curImage[EFFECT_OFFSET + EffectBlock::kParams[0]], 0x5A);
}

TEST_F(ImageRoundTripTest, FreshRecordsWriteTheirConstructionValues)
{
    g_curImage.fill(0xEE);
    // Gives the model's effect record different values, so the check below proves that fresh
    // writes its own construction values.
    m_model->GetEffectData()->LoadFromImage(MakeRecordedImage().data() + EFFECT_OFFSET);
    CEffect_Data fresh;
    // The store lands in g_curImage, which was filled with 0xEE so that any byte left unwritten
    // would show.
    fresh.StoreToImage();
    const BYTE* effect = g_curImage.data() + EFFECT_OFFSET;
    const int params[] = {20, 84, 50, 68, 0, 18, 50, 0, 40, 50, 0};
    for (int i = 0; i < EffectBlock::kParamCount; ++i)
        EXPECT_EQ(effect[EffectBlock::kParams[i]], params[i]) << i;
    // Shorter names are zero-padded to the full 8 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(effect + EffectBlock::kName), 8), std::string("Effect\0\0", 8));

    // The model's microphone record still holds the defaults from SetUp.
    m_model->GetMicInData(0)->StoreToImage();
    const BYTE* mic = g_curImage.data() + MIC_OFFSET;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mic + MicBlock::kName), 8), std::string("Mic 1\0\0\0", 8));
    // Little-endian 0xF4, 0x01 is 500, the same value MicrophoneKeepsItsNameAndRawBytes reads
    // back.
    const BYTE item12[] = {0xF4, 0x01, 0, 0};
    EXPECT_TRUE(std::equal(item12, item12 + 4, mic + MicBlock::kItem12Value));
}

TEST_F(ImageRoundTripTest, EffectNameLengths)
{
    BYTE block[EFFECT_SIZE] = {};
    // Seven characters plus the terminator fill the 8-byte field.
    std::memcpy(block + EffectBlock::kName, "Chorus7", 8);
    PutInt16(block + EffectBlock::kCrossover, 50);
    CEffect_Data& effect = *m_model->GetEffectData();
    // Loads stay unmarked even when online, as the IsPending check shows.
    g_online = 1;
    effect.LoadFromImage(block);
    EXPECT_EQ(effect.GetName(), "Chorus7");
    EXPECT_FALSE(effect.GetHighPass()->IsPending());
    EXPECT_EQ(effect.GetHighPass()->GetSentFreq(), 50);
    EXPECT_TRUE(effect.StoreToImage());

    // All 8 bytes used and no terminator.
    std::memcpy(block + EffectBlock::kName, "Chorus78", 8);
    effect.LoadFromImage(block); // reads at most 7 characters
    // The eighth character is dropped, so the effect name holds at most 7 characters.
    EXPECT_EQ(effect.GetName(), "Chorus7");
}

TEST_F(ImageRoundTripTest, MicrophoneKeepsItsNameAndRawBytes)
{
    BYTE block[MIC_SIZE] = {};
    // Bytes 0xF4, 0x01 give the value 500; the two trailing bytes come back as item 12's A and B.
    const BYTE item12[] = {0xF4, 0x01, 7, 9};
    std::copy(item12, item12 + 4, block + MicBlock::kItem12Value);
    // Unlike the effect record, the microphone keeps all 8 characters.
    std::memcpy(block + MicBlock::kName, "50%Mic 8", 8);
    CMIC_InData& mic = *m_model->GetMicInData(0);
    mic.LoadFromDevice(block);
    EXPECT_EQ(mic.GetItem12Value(), 500);
    EXPECT_EQ(mic.GetItem12A(), 7);
    EXPECT_EQ(mic.GetItem12B(), 9);
    EXPECT_EQ(mic.GetName(), "50%Mic 8");
    EXPECT_TRUE(mic.StoreToImage());
    const BYTE* stored = g_curImage.data() + MIC_OFFSET;
    // The four raw bytes, A and B included, go back unchanged.
    EXPECT_TRUE(std::equal(item12, item12 + 4, stored + MicBlock::kItem12Value));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored + MicBlock::kName), 8), "50%Mic 8");
}

TEST_F(ImageRoundTripTest, OutsideFrequenciesAtOrBelowZeroAreClamped)
{
    CImage image = MakeRecordedImage();
    BYTE* out0 = image.data() + OUT_OFFSET;
    // Band items start with their 16-bit frequency, so ITEM_SIZE * 4 is band 4's frequency.
    PutInt16(out0 + ITEM_SIZE * 4, 0);
    // A negative value is written as its 16-bit pattern.
    PutInt16(out0 + ITEM_SIZE * 5, -300);
    PutInt16(out0 + OutBlock::kHighPassFreq, -1);
    m_model->LoadFromImage(image, 0);
    const CKTV_OutData& out = *m_model->GetOutData(0);
    // Zero, -300 and -1 are each expected to load as 20 Hz.
    EXPECT_EQ(out.GetBand(4)->GetFreq(), 20);
    EXPECT_EQ(out.GetBand(5)->GetFreq(), 20);
    EXPECT_EQ(out.GetHighPass()->GetSentFreq(), 20);
}
