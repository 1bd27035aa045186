#include "ModelFixture.h"
#include "support/PresetState.h"

#include "model/PresetFile.h"
#include "model/SpeakerTypes.h"

#include <array>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using Bytes = std::vector<BYTE>;

std::string_view MagicText(PresetFileKind kind)
{
    return kind == PresetFileKind::Preset ? g_magicPreset : g_magicAllPresets;
}

std::string KindName(const ::testing::TestParamInfo<PresetFileKind>& kind)
{
    return kind.param == PresetFileKind::Preset ? "Single" : "All";
}

// The file's bytes after the standard one-byte-length magic.
Bytes Content(PresetFileKind kind, const Bytes& file)
{
    return Bytes(file.begin() + 1 + static_cast<long>(MagicText(kind).size()), file.end());
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Narrow(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Wide(std::string_view text)
{
    Bytes out;
    for (char c : text) {
        out.push_back(static_cast<BYTE>(c));
        out.push_back(0);
    }
    return out;
}

class PresetFileTest : public ModelTest, public ::testing::WithParamInterface<PresetFileKind> {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        g_online = 0;
        g_inputSettings = {1, 2, 3, 0x24, 0x25, 0x26, 0x27, 0x28}; // Hi.Level, sub-mode 2, variant 3
        g_masterSettings = {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57};
        g_savedSpeakerTypes = {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67};
        for (int s = 0; s < PRESET_SLOT_COUNT; ++s)
            g_presetSlots[s] = MakeRecordedImage(100 + s);
        g_curImage = MakeRecordedImage(3);
        m_model->LoadFromImage(g_curImage, -1);
    }

    PresetFileKind Kind() const { return GetParam(); }
    Bytes Store() { return StorePresetFileBytes(*m_model, Kind()).bytes; }
    bool Load(const Bytes& file) { return LoadPresetFileBytes(*m_model, Kind(), file); }

    // Other images, system values and records than the ones stored.
    void ChangeEverything()
    {
        g_inputSettings = {0, 0, 3, 0, 0, 0, 0, 0};
        g_masterSettings.fill(0);
        g_savedSpeakerTypes.fill(0);
        for (CImage& slot : g_presetSlots)
            slot = MakeRecordedImage(55);
        g_curImage = MakeRecordedImage(56);
        m_model->LoadFromImage(g_curImage, -1);
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, PresetFileTest, ::testing::Values(PresetFileKind::Preset, PresetFileKind::AllPresets),
                         KindName);

TEST_P(PresetFileTest, LayoutIsByteForByte)
{
    const bool all = Kind() == PresetFileKind::AllPresets;
    const Bytes file = Store();
    const std::string_view magic = MagicText(Kind());

    Bytes expected = Concat({{static_cast<BYTE>(magic.size())}, Narrow(magic)});
    if (all)
        for (const CImage& slot : g_presetSlots)
            expected.insert(expected.end(), slot.begin(), slot.end());
    expected.insert(expected.end(), g_curImage.begin(), g_curImage.end());
    if (all) // source, master 2, master 0 and 1, sub-mode, master 3, source, input 3..7, master 4..6, speakers
        expected = Concat({expected, {1, 0x52, 0x50, 0x51, 2, 0x53, 1, 0x24, 0x25, 0x26, 0x27, 0x28, 0x54, 0x55, 0x56},
                           {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67}});

    EXPECT_EQ(file.size(), all ? ALL_PRESETS_FILE_SIZE : PRESET_FILE_SIZE);
    EXPECT_EQ(file.size(), PresetFileSize(Kind()));
    EXPECT_EQ(file, expected);
}

TEST_P(PresetFileTest, StoreWritesTheRecordsBackFirst)
{
    m_model->GetOutData(4)->SetLevel(0x0123);
    const Bytes file = Store();
    const std::size_t current = file.size() - (Kind() == PresetFileKind::AllPresets ? 23 : 0) - IMAGE_SIZE;
    EXPECT_EQ(GetInt16(file.data() + current + OUT_OFFSET + OUT_SIZE * 4 + OutBlock::kLevel), 0x0123);
}

TEST_P(PresetFileTest, LoadRestoresWhatWasStored)
{
    const Bytes file = Store();
    PresetState stored = CapturePresetState(*m_model);
    ChangeEverything();

    ASSERT_TRUE(Load(file));
    if (Kind() == PresetFileKind::Preset) { // the single file carries only the current image
        stored.slots = g_presetSlots;
        stored.input = g_inputSettings;
        stored.master = g_masterSettings;
        stored.speakerTypes = g_savedSpeakerTypes;
    } else {
        stored.master[MASTER_ADVANCED_AGREED] = stored.master[MASTER_ADVANCED];
        stored.input[2] = 3; // the variant is the amplifier's, not the file's
    }
    EXPECT_EQ(PresetStateDifferences(CapturePresetState(*m_model), stored), "");
}

TEST_P(PresetFileTest, BadFilesAreRefusedAndChangeNothing)
{
    const Bytes good = Store();
    const Bytes content = Content(Kind(), good);
    const Bytes magic = Narrow(MagicText(Kind()));
    const BYTE size = static_cast<BYTE>(magic.size());
    auto cut = [&good](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    auto changed = [&good](std::size_t at, BYTE value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    Bytes lowerCase = good;
    lowerCase[3] = static_cast<BYTE>(std::tolower(lowerCase[3]));
    // The images' bytes replaced, the system values kept.
    auto images = [&](const std::function<BYTE()>& next) {
        Bytes file = good;
        const std::size_t at = 1 + magic.size();
        const std::size_t count = Kind() == PresetFileKind::Preset ? 1 : PRESET_SLOT_COUNT + 1;
        std::generate_n(file.begin() + static_cast<long>(at), count * IMAGE_SIZE, next);
        return file;
    };
    std::mt19937 rng(27);

    struct Case {
        const char* name;
        Bytes file;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"length byte only", cut(1)},
        {"magic only", cut(1 + magic.size())},
        {"inside the magic", cut(magic.size())},
        {"last byte missing", cut(good.size() - 1)},
        {"inside the first image", cut(1 + magic.size() + 100)},
        {"one character wrong", changed(5, '-')},
        {"letter case", lowerCase},
        {"shorter length", Concat({{BYTE(size - 1)}, Bytes(magic.begin(), magic.end() - 1), content})},
        {"longer length", Concat({{BYTE(size + 1)}, magic, {'x'}, content})},
        {"16-bit form, wrong length", Concat({{0xFF, BYTE(size + 1), 0}, magic, content})},
        {"16-bit form, file ends", {0xFF, size}},
        {"32-bit form, huge length", Concat({{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, magic, content})},
        {"32-bit form, file ends", {0xFF, 0xFF, 0xFF, size, 0}},
        {"64-bit form", Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, size, 0, 0, 0, 0, 0, 0, 0}, magic, content})},
        {"wide form, huge length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, Wide(MagicText(Kind())), content})},
        {"wide form, narrow text", Concat({{0xFF, 0xFE, 0xFF, size}, magic, content})},
        {"wide form, file ends", {0xFF, 0xFE, 0xFF}},
        {"wide form, high byte set", [&] {
             Bytes wide = Wide(MagicText(Kind()));
             wide[1] = 0x04;
             return Concat({{0xFF, 0xFE, 0xFF, size}, wide, content});
         }()},
        {"images all 0xFF", images([] { return BYTE{0xFF}; })},
        {"images random", images([&rng] { return static_cast<BYTE>(rng()); })},
        {"images random again", images([&rng] { return static_cast<BYTE>(rng()); })},
    };
    if (Kind() == PresetFileKind::AllPresets) {
        const std::size_t system = ALL_PRESETS_SYSTEM_OFFSET;
        cases.push_back({"inside a slot", cut(20 + IMAGE_SIZE * 3 + 7)});
        cases.push_back({"inside the system bytes", cut(system + 10)});
        cases.push_back({"input source 4", changed(system + 6, 4)});
        cases.push_back({"sub-mode 3", changed(system + 4, 3)});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeEverything();
        const PresetState before = CapturePresetState(*m_model);
        bool ran = false;
        EXPECT_FALSE(LoadPresetFileBytes(*m_model, Kind(), c.file, [&ran] { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_EQ(PresetStateDifferences(CapturePresetState(*m_model), before), "");
    }
}

// One field of an image changed: a value out of its range refuses the file, the
// edges of its range and any value of a free byte pass. Single file: the current
// image; all presets: a slot and the current image.
TEST_P(PresetFileTest, EachFieldIsRangeCheckedAndFreeBytesAreNot)
{
    auto out = [](int i, int at) { return OUT_OFFSET + OUT_SIZE * i + at; };
    auto music = [](int i, int at) { return MUSIC_OFFSET + MUSIC_SIZE * i + at; };
    auto band = [](int j, int at) { return ITEM_SIZE * j + at; };
    constexpr int kLowPass = CrossoverItem::kLowPass;
    struct Row {
        const char* name;
        int at; // in the image
        int size;
        std::optional<int> bad;
        std::vector<int> good;
    };
    const Row rows[] = {
        {"output band frequency", out(0, band(5, 0)), 2, 20001, {0, 20, 20000}},
        {"output band frequency negative", out(0, band(5, 0)), 2, 0xFFFF, {}},
        {"output band gain code low", out(1, band(30, 2)), 2, 399, {0, 400, 600, 800}},
        {"output band gain code high", out(1, band(30, 2)), 2, 801, {}},
        {"output band bandwidth", out(2, band(0, 4)), 2, 296, {0, 295}},
        {"output band slope", out(3, band(1, 6)), 1, 8, {0, 7}},
        {"output band kind", out(4, band(2, 7)), 1, 5, {0, 4}},
        {"output high-pass frequency", out(5, OutBlock::kHighPassFreq), 2, 20001, {0, 20000}},
        {"output low-pass type", out(5, OutBlock::kCrossover + kLowPass + CrossoverItem::kType), 1, 3, {0, 2}},
        {"output low-pass slope", out(5, OutBlock::kCrossover + kLowPass + CrossoverItem::kSlope), 1, 8, {0, 7}},
        {"output on", out(6, OutBlock::kOn), 1, 255, {0, 1}},
        {"output on 2", out(6, OutBlock::kOn), 1, 2, {}},
        {"output polarity", out(6, OutBlock::kPolarity), 1, 2, {0, 1}},
        {"output level", out(7, OutBlock::kLevel), 2, 601, {0, 600}},
        {"output level 65535", out(7, OutBlock::kLevel), 2, 0xFFFF, {}},
        {"output delay", out(8, OutBlock::kDelay), 2, 961, {0, 960}},
        {"output speaker type", out(9, OutBlock::kSpeakerType), 1, 25, {0, 24}},
        {"output Hi.1 mix", out(0, OutBlock::kHiMix), 1, 101, {0, 100}},
        {"output BLE-R mix", out(9, OutBlock::kHiMix + 13), 1, 101, {0, 100}},
        {"output link group", out(3, OutBlock::kLinkGroup), 1, 11, {0, 10}},
        {"music band gain code", music(5, band(30, 2)), 2, 0x7FFF, {400, 800}},
        {"music high-pass type", music(0, MusicBlock::kCrossover + CrossoverItem::kType), 1, 3, {2}},
        {"microphone band kind", MIC_OFFSET + band(8, 7), 1, 5, {4}},
        {"microphone low-pass slope", MIC_OFFSET + MicBlock::kCrossover + kLowPass + CrossoverItem::kSlope, 1, 8, {7}},
        {"effect band bandwidth", EFFECT_OFFSET + band(2, 4), 2, 296, {295}},
        {"effect crossover frequency", EFFECT_OFFSET + EffectBlock::kCrossover, 2, 20001, {20000}},
        {"preset name", NAME_OFFSET, 1, std::nullopt, {0xFF}},
        {"reserved", RESERVED_OFFSET, 2, std::nullopt, {0xFFFF}},
        {"effect item slot 3", EFFECT_OFFSET + band(3, 2), 2, std::nullopt, {0xFFFF}},
        {"effect parameter", EFFECT_OFFSET + EffectBlock::kParams[0], 1, std::nullopt, {0xFF}},
        {"microphone level", MIC_OFFSET + MicBlock::kLevel, 1, std::nullopt, {0xFF}},
        {"music on", music(2, MusicBlock::kOn), 1, std::nullopt, {0xFF}},
        {"music gain", music(2, MusicBlock::kGain), 2, std::nullopt, {0xFFFF}},
        {"output EQ mode", out(0, OutBlock::kEqMode), 1, std::nullopt, {0xFF}},
        {"output limiter", out(0, OutBlock::kThreshold), 2, std::nullopt, {0xFFFF}},
        {"output pair flag", out(0, OutBlock::kPaired), 1, std::nullopt, {0xFF}},
        {"output name", out(0, OutBlock::kName), 1, std::nullopt, {0xFF}},
    };
    const Bytes good = Store();
    const std::size_t firstImage = 1 + MagicText(Kind()).size();
    const std::vector<int> images = Kind() == PresetFileKind::Preset ? std::vector<int>{0} : std::vector<int>{1, 6};
    auto with = [&](int image, const Row& row, int value) {
        Bytes file = good;
        BYTE* at = file.data() + firstImage + static_cast<std::size_t>(image) * IMAGE_SIZE + row.at;
        row.size == 2 ? PutInt16(at, value) : void(*at = static_cast<BYTE>(value));
        return file;
    };
    for (int image : images)
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << ", image " << image);
            if (row.bad) {
                const PresetState before = CapturePresetState(*m_model);
                EXPECT_FALSE(Load(with(image, row, *row.bad)));
                EXPECT_EQ(PresetStateDifferences(CapturePresetState(*m_model), before), "");
            }
            for (int value : row.good)
                EXPECT_TRUE(Load(with(image, row, value))) << value;
        }
}

TEST_P(PresetFileTest, EveryFormOfTheMagicAndExtraBytesAreAccepted)
{
    const Bytes good = Store();
    const PresetState stored = CapturePresetState(*m_model);
    const Bytes content = Content(Kind(), good);
    const Bytes magic = Narrow(MagicText(Kind()));
    const BYTE size = static_cast<BYTE>(magic.size());

    const std::pair<const char*, Bytes> cases[] = {
        {"extra bytes", Concat({good, Bytes(5000, 0xEE)})},
        {"16-bit length", Concat({{0xFF, size, 0}, magic, content})},
        {"32-bit length", Concat({{0xFF, 0xFF, 0xFF, size, 0, 0, 0}, magic, content})},
        {"wide, byte length", Concat({{0xFF, 0xFE, 0xFF, size}, Wide(MagicText(Kind())), content})},
        {"wide, 16-bit length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, size, 0}, Wide(MagicText(Kind())), content})},
        {"wide, 32-bit length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, size, 0, 0, 0}, Wide(MagicText(Kind())), content})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        ChangeEverything();
        ASSERT_TRUE(Load(file));
        const PresetState loaded = CapturePresetState(*m_model);
        EXPECT_EQ(loaded.current, stored.current);
        EXPECT_EQ(loaded.records, stored.records);
    }
    EXPECT_LE(PresetFileSize(Kind()) + 9 + magic.size(), PresetFileReadLimit(Kind()));
}

TEST_P(PresetFileTest, WhileLockedRunsUnderTheLockAfterTheLoad)
{
    const Bytes file = Store();
    ChangeEverything();
    bool lockedOut = false;
    CImage seen{};
    ASSERT_TRUE(LoadPresetFileBytes(*m_model, Kind(), file, [&] {
        seen = g_curImage;
        lockedOut = std::async(std::launch::async, [] {
                        const bool got = g_ioLock.try_lock();
                        if (got)
                            g_ioLock.unlock();
                        return !got;
                    }).get();
    }));
    EXPECT_TRUE(lockedOut);
    EXPECT_EQ(seen, g_curImage);
}

TEST_P(PresetFileTest, TweeterFixRunsOnTheSingleLoadOnly)
{
    constexpr int kTweeter = 1;
    BYTE* out2 = g_curImage.data() + OUT_OFFSET + OUT_SIZE * 2;
    PutInt16(out2 + OutBlock::kHighPassFreq, 10);
    PutInt16(out2 + OutBlock::kLowPassFreq, 15);
    out2[OutBlock::kHighPassSlope] = 7;
    m_model->LoadFromImage(g_curImage, -1);
    const Bytes file = Store();
    g_outSpeakerType[2] = kTweeter;

    ASSERT_TRUE(Load(file));
    const bool fixed = Kind() == PresetFileKind::Preset;
    out2 = g_curImage.data() + OUT_OFFSET + OUT_SIZE * 2;
    EXPECT_EQ(GetInt16(out2 + OutBlock::kHighPassFreq), fixed ? 20 : 10);
    EXPECT_EQ(GetInt16(out2 + OutBlock::kLowPassFreq), fixed ? 20000 : 15);
    EXPECT_EQ(out2[OutBlock::kHighPassSlope], fixed ? 6 : 7);
}

using AllPresetsFileTest = PresetFileTest;
INSTANTIATE_TEST_SUITE_P(Kinds, AllPresetsFileTest, ::testing::Values(PresetFileKind::AllPresets), KindName);

TEST_P(AllPresetsFileTest, InputSourceIsFittedToTheVariant)
{
    struct Case {
        int variant, fileSource, expected; // the input currently selected is 3
    };
    const Case cases[] = {
        {0, 0, 3}, {0, 2, 3}, {0, 1, 1}, {0, 3, 3}, {1, 0, 3}, {1, 2, 2}, {1, 1, 1},
        {2, 2, 3}, {2, 0, 0}, {2, 1, 1}, {3, 0, 0}, {3, 2, 2}, {7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + ", source " + std::to_string(c.fileSource));
        g_inputSettings[0] = static_cast<BYTE>(c.fileSource);
        const Bytes file = Store();
        g_inputSettings[2] = static_cast<BYTE>(c.variant);
        g_curInput = 0x103;
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(g_inputSettings[0], c.expected);
        EXPECT_EQ(g_inputSettings[2], c.variant);
    }
}

TEST_P(AllPresetsFileTest, SecondSourceByteCountsAndByte7FollowsByte3)
{
    Bytes file = Store();
    file[ALL_PRESETS_SYSTEM_OFFSET] = 3;
    file[ALL_PRESETS_SYSTEM_OFFSET + 6] = 1;
    file[ALL_PRESETS_SYSTEM_OFFSET + 5] = 0x2A; // master byte 3
    g_masterSettings[MASTER_ADVANCED_AGREED] = 0;

    ASSERT_TRUE(Load(file));
    EXPECT_EQ(g_inputSettings[0], 1);
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED], 0x2A);
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED_AGREED], 0x2A);
}

} // namespace
