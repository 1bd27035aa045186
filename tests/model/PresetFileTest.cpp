/*
 * Parameterised tests, run once for the single-preset file and once for the all-presets file,
 * store the model to file bytes, alter those bytes or the globals, and load them back. SetUp gives
 * the current image, every preset slot and the input, master and speaker-type system values
 * distinct contents. ChangeEverything then overwrites all of them, so a load must restore each
 * value for a test to pass. PresetState captures the whole model state and lists differences,
 * which also shows that a refused load left everything as it was. The AllPresetsFileTest suite at
 * the end runs only for the all-presets kind.
 */
#include "ModelFixture.h"
#include "support/PresetState.h"

#include "model/PresetFile.h"
#include "model/SpeakerTypes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <string_view>

namespace {

using Bytes = std::vector<BYTE>;

// Gives the instantiated test names a suffix that shows which file kind each case ran with.
std::string KindName(const ::testing::TestParamInfo<PresetFileKind>& kind)
{
    return kind.param == PresetFileKind::Preset ? "Single" : "All";
}

// The file's bytes after the standard one-byte-length magic.
Bytes Content(PresetFileKind kind, const Bytes& file)
{
    // The length byte takes one byte and the magic text follows it. What remains is the images and
    // system bytes, which the length-prefix cases below reuse unchanged.
    return Bytes(file.begin() + 1 + static_cast<long>(PresetFileMagic(kind).size()), file.end());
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

// Writes two bytes per character, low byte first with a zero high byte, as the wide form of the
// magic expects; only ASCII text comes out right.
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
        // Cleared so that edits made here are not sent.
        g_online = 0;
        g_inputSettings = {1, 2, 3, 0x24, 0x25, 0x26, 0x27, 0x28}; // Hi.Level, sub-mode 2, variant 3
        g_masterSettings = {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57};
        g_savedSpeakerTypes = {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67};
        // Seeds from 100 upward make every slot differ from the others and from the current image,
        // which uses seed 3.
        for (int s = 0; s < PRESET_SLOT_COUNT; ++s)
            g_presetSlots[s] = MakeRecordedImage(100 + s);
        g_curImage = MakeRecordedImage(3);
        // Loads the records from the current image, so Store, which writes the records back,
        // reproduces that image.
        m_model->LoadFromImage(g_curImage, -1);
    }

    PresetFileKind Kind() const { return GetParam(); }
    Bytes Store() { return StorePresetFileBytes(*m_model, Kind()).bytes; }
    bool Load(const Bytes& file) { return LoadPresetFileBytes(*m_model, Kind(), file); }

    // Other images, system values and records than the ones stored.
    void ChangeEverything()
    {
        // Leaves input byte 2, the variant, at 3. The all-presets round trip expects this value to
        // survive because the file does not carry it.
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
    const std::string_view magic = PresetFileMagic(Kind());

    Bytes expected = Concat({{static_cast<BYTE>(magic.size())}, Narrow(magic)});
    // The all-presets file stores every slot before the current image and then 23 system bytes.
    // These are 15 input and master bytes, in which the source appears twice and input 2 and
    // master 7 are absent, followed by the 8 speaker types.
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
    // Changes only the output 4 record, not g_curImage. The stored image therefore shows 0x0123
    // only if Store writes the records into the image before copying it.
    m_model->GetOutData(4)->SetLevel(0x0123);
    const Bytes file = Store();
    // The current image is last in the single file; in the all-presets file the 23 system bytes
    // follow it.
    const std::size_t current = file.size() - (Kind() == PresetFileKind::AllPresets ? 23 : 0) - IMAGE_SIZE;
    EXPECT_EQ(GetInt16(file.data() + current + OUT_OFFSET + OUT_SIZE * 4 + OutBlock::kLevel), 0x0123);
}

// Store, then load: every file loads, whatever its images and system values
// hold, and they come back byte for byte. The values the editors never write
// are the amplifier's own (erased slots, its items and blocks, system value 6
// copied to the outputs); a backup of it must load back. The current image is
// taken as a read of the amplifier leaves it, the records loaded from it; the
// file holds it as the records write it back.
TEST_P(PresetFileTest, EveryStoredFileLoadsBackByteForByte)
{
    auto out = [](int i, int at) { return OUT_OFFSET + OUT_SIZE * i + at; };
    auto music = [](int i, int at) { return MUSIC_OFFSET + MUSIC_SIZE * i + at; };
    auto band = [](int j, int at) { return ITEM_SIZE * j + at; };
    constexpr int kLowPass = CrossoverItem::kLowPass;
    // A byte, or a 16-bit field when size is 2, in the current image and every slot.
    auto field = [](int at, int size, int value) {
        return [=](CImage& image) {
            size == 2 ? PutInt16(image.data() + at, value) : void(image[at] = static_cast<BYTE>(value));
        };
    };
    // The fixed seed makes the random-bytes case the same on every run.
    std::mt19937 rng(27);
    struct Case {
        const char* name;
        std::function<void(CImage&)> image;
        // By default the system values stay as SetUp left them.
        std::function<void()> system = [] {};
    };
    const Case cases[] = {
        {"as recorded", [](CImage&) {}},
        {"erased (0xFF)", [](CImage& image) { image.fill(0xFF); },
         [] {
             g_inputSettings.fill(0xFF);
             g_masterSettings.fill(0xFF);
             g_savedSpeakerTypes.fill(0xFF);
         }},
        {"random bytes", [&rng](CImage& image) { std::ranges::generate(image, [&rng] { return BYTE(rng()); }); },
         [&rng] {
             for (auto* values : {&g_inputSettings, &g_masterSettings, &g_savedSpeakerTypes})
                 std::ranges::generate(*values, [&rng] { return BYTE(rng()); });
         }},
        {"output band kind 5", field(out(4, band(2, 7)), 1, 5)},
        {"microphone band kind 255", field(MIC_OFFSET + band(8, 7), 1, 0xFF)},
        {"output band slope 8", field(out(3, band(1, 6)), 1, 8)},
        {"output low-pass slope 255", field(out(5, OutBlock::kCrossover + kLowPass + CrossoverItem::kSlope), 1, 0xFF)},
        {"microphone low-pass slope 8",
         field(MIC_OFFSET + MicBlock::kCrossover + kLowPass + CrossoverItem::kSlope, 1, 8)},
        {"gain code 399", field(out(1, band(30, 2)), 2, 399)},
        {"gain code 801", field(out(1, band(30, 2)), 2, 801)},
        {"gain code 0", field(out(1, band(0, 2)), 2, 0)},
        {"gain code 0xFFFF", field(out(1, band(0, 2)), 2, 0xFFFF)},
        {"music gain code 0x7FFF", field(music(5, band(30, 2)), 2, 0x7FFF)},
        {"speaker type 25, system value 6 copied", field(out(2, OutBlock::kSpeakerType), 1, 25),
         [] { g_savedSpeakerTypes[2] = 25; }},
        {"speaker type 255, system value 6 copied", field(out(7, OutBlock::kSpeakerType), 1, 0xFF),
         [] { g_savedSpeakerTypes[7] = 0xFF; }},
        {"negative high-pass frequency", field(out(5, OutBlock::kHighPassFreq), 2, -20)},
        {"band frequency 20001", field(out(0, band(5, 0)), 2, 20001)},
        {"band frequency negative", field(out(0, band(5, 0)), 2, -1)},
        {"bandwidth index 296", field(out(2, band(0, 4)), 2, 296)},
        {"low-pass type 3", field(out(5, OutBlock::kCrossover + kLowPass + CrossoverItem::kType), 1, 3)},
        {"music high-pass type 3", field(music(0, MusicBlock::kCrossover + CrossoverItem::kType), 1, 3)},
        {"output on 255", field(out(6, OutBlock::kOn), 1, 0xFF)},
        {"polarity 2", field(out(6, OutBlock::kPolarity), 1, 2)},
        {"level 65535", field(out(7, OutBlock::kLevel), 2, 0xFFFF)},
        {"delay 961", field(out(8, OutBlock::kDelay), 2, 961)},
        {"mix level 101", field(out(9, OutBlock::kHiMix + 13), 1, 101)},
        {"link group 11", field(out(3, OutBlock::kLinkGroup), 1, 11)},
        {"effect band bandwidth 296", field(EFFECT_OFFSET + band(2, 4), 2, 296)},
        {"effect crossover frequency 20001", field(EFFECT_OFFSET + EffectBlock::kCrossover, 2, 20001)},
        {"input source 4", [](CImage&) {}, [] { g_inputSettings[0] = 4; }},
        {"sub-mode 3", [](CImage&) {}, [] { g_inputSettings[1] = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the SetUp state, because the previous case ended with a
        // loaded file.
        SetUp();
        c.image(g_curImage);
        for (CImage& slot : g_presetSlots)
            c.image(slot);
        c.system();
        // Reloads the records from the altered image, so the stored file and the captured state
        // hold the case's unusual values.
        m_model->LoadFromImage(g_curImage, 0);
        const Bytes file = Store();
        PresetState stored = CapturePresetState(*m_model);
        // Overwrites everything, so any value the load does not restore shows up as a difference.
        ChangeEverything();

        if (!Load(file)) {
            ADD_FAILURE() << "refused";
            continue;
        }
        if (Kind() == PresetFileKind::Preset) { // the single file carries only the current image
            // The single file leaves the slots and system values alone, so the expected values are
            // whatever ChangeEverything left.
            stored.slots = g_presetSlots;
            stored.input = g_inputSettings;
            stored.master = g_masterSettings;
            stored.speakerTypes = g_savedSpeakerTypes;
        } else {
            // Loading copies the stored advanced master byte into its agreed copy, as
            // SecondSourceByteCountsAndByte7FollowsByte3 also checks.
            stored.master[MASTER_ADVANCED_AGREED] = stored.master[MASTER_ADVANCED];
            stored.input[2] = 3; // the variant is the amplifier's, not the file's
        }
        EXPECT_EQ(PresetStateDifferences(CapturePresetState(*m_model), stored), "");
    }
}

TEST_P(PresetFileTest, BadFilesAreRefusedAndChangeNothing)
{
    const Bytes good = Store();
    const Bytes content = Content(Kind(), good);
    const Bytes magic = Narrow(PresetFileMagic(Kind()));
    const BYTE size = static_cast<BYTE>(magic.size());
    // cut(n) keeps the first n bytes of the good file, and changed(at, value) replaces a single
    // byte.
    auto cut = [&good](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    auto changed = [&good](std::size_t at, BYTE value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    Bytes lowerCase = good;
    // Changes only the letter case of byte 3, which the load must not treat as a match.
    lowerCase[3] = static_cast<BYTE>(std::tolower(lowerCase[3]));

    struct Case {
        const char* name;
        Bytes file;
    };
    // A 0xFF byte switches to a 16-bit length, 0xFF 0xFF 0xFF to a 32-bit length, and 0xFF 0xFE
    // 0xFF marks two-byte characters. Each case breaks one of these forms by truncating the file,
    // giving a wrong or huge length, using a 64-bit length, or supplying text that is not wide.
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
        {"wide form, huge length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, Wide(PresetFileMagic(Kind())), content})},
        {"wide form, narrow text", Concat({{0xFF, 0xFE, 0xFF, size}, magic, content})},
        {"wide form, file ends", {0xFF, 0xFE, 0xFF}},
        {"wide form, high byte set", [&] {
             Bytes wide = Wide(PresetFileMagic(Kind()));
             wide[1] = 0x04;
             return Concat({{0xFF, 0xFE, 0xFF, size}, wide, content});
         }()},
    };
    if (Kind() == PresetFileKind::AllPresets) {
        const std::size_t system = ALL_PRESETS_SYSTEM_OFFSET;
        // Cuts inside the slot images and the system bytes exist only in the all-presets layout.
        cases.push_back({"inside a slot", cut(20 + IMAGE_SIZE * 3 + 7)});
        cases.push_back({"inside the system bytes", cut(system + 10)});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets to distinct state before every attempt, so a partial write would show as a
        // difference.
        ChangeEverything();
        const PresetState before = CapturePresetState(*m_model);
        bool ran = false;
        // The whileLocked callback must not run for a refused file.
        EXPECT_FALSE(LoadPresetFileBytes(*m_model, Kind(), c.file, [&ran] { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_EQ(PresetStateDifferences(CapturePresetState(*m_model), before), "");
    }
}

TEST_P(PresetFileTest, EveryFormOfTheMagicAndExtraBytesAreAccepted)
{
    const Bytes good = Store();
    const PresetState stored = CapturePresetState(*m_model);
    const Bytes content = Content(Kind(), good);
    const Bytes magic = Narrow(PresetFileMagic(Kind()));
    const BYTE size = static_cast<BYTE>(magic.size());

    // The same content follows each accepted prefix form. A good file followed by 5000 extra bytes
    // must load as well, with the extra bytes ignored.
    const std::pair<const char*, Bytes> cases[] = {
        {"extra bytes", Concat({good, Bytes(5000, 0xEE)})},
        {"16-bit length", Concat({{0xFF, size, 0}, magic, content})},
        {"32-bit length", Concat({{0xFF, 0xFF, 0xFF, size, 0, 0, 0}, magic, content})},
        {"wide, byte length", Concat({{0xFF, 0xFE, 0xFF, size}, Wide(PresetFileMagic(Kind())), content})},
        {"wide, 16-bit length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, size, 0}, Wide(PresetFileMagic(Kind())), content})},
        {"wide, 32-bit length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, size, 0, 0, 0}, Wide(PresetFileMagic(Kind())), content})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        ChangeEverything();
        ASSERT_TRUE(Load(file));
        const PresetState loaded = CapturePresetState(*m_model);
        // Only the current image and the records are compared with the stored state.
        EXPECT_EQ(loaded.current, stored.current);
        EXPECT_EQ(loaded.records, stored.records);
    }
    // The longest accepted form is wide with a 32-bit length: 10 prefix bytes plus two bytes per
    // magic character, against 1 plus one per character normally. That is 9 plus the magic length
    // more than PresetFileSize, so the read limit must allow at least that much.
    EXPECT_LE(PresetFileSize(Kind()) + 9 + magic.size(), PresetFileReadLimit(Kind()));
}

TEST_P(PresetFileTest, WhileLockedRunsUnderTheLockAfterTheLoad)
{
    const Bytes file = Store();
    ChangeEverything();
    bool lockedOut = false;
    CImage seen{};
    // The callback runs after the load, so the image it sees must already be the loaded one.
    ASSERT_TRUE(LoadPresetFileBytes(*m_model, Kind(), file, [&] {
        seen = g_curImage;
        // Probes the lock from another thread, because calling try_lock on a std::mutex that the
        // calling thread already owns is undefined. Failing to get the lock shows that the
        // callback runs while g_ioLock is held.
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

// A negative high-pass frequency is the amplifier's too: the file loads and the
// fix raises it.
TEST_P(PresetFileTest, TweeterFixRunsOnTheSingleLoadOnly)
{
    constexpr int kTweeter = 1;
    // Byte offset of output 2's block within an image.
    const int out2 = OUT_OFFSET + OUT_SIZE * 2;
    for (int highPass : {10, -20}) {
        SCOPED_TRACE(highPass);
        Bytes file = Store();
        const std::size_t system = Kind() == PresetFileKind::AllPresets ? ALL_PRESETS_SYSTEM_SIZE : 0;
        // Locates the stored current image: it is last in the single file and sits just before the
        // system bytes in the all-presets file.
        BYTE* stored = file.data() + file.size() - system - IMAGE_SIZE + out2;
        PutInt16(stored + OutBlock::kHighPassFreq, highPass);
        PutInt16(stored + OutBlock::kLowPassFreq, 15);
        stored[OutBlock::kHighPassSlope] = 7;
        // Marks output 2 as a tweeter, so the single load applies its filter limits.
        g_outSpeakerType[2] = kTweeter;

        ASSERT_TRUE(Load(file));
        // On a single load, a high-pass of 10 or -20 rises to 20, a low-pass of 15 becomes 20000
        // and slope 7 becomes 6. The all-presets load keeps the stored values.
        const bool fixed = Kind() == PresetFileKind::Preset;
        EXPECT_EQ(GetInt16(g_curImage.data() + out2 + OutBlock::kHighPassFreq), fixed ? 20 : highPass);
        EXPECT_EQ(GetInt16(g_curImage.data() + out2 + OutBlock::kLowPassFreq), fixed ? 20000 : 15);
        EXPECT_EQ(g_curImage[out2 + OutBlock::kHighPassSlope], fixed ? 6 : 7);
    }
}

using AllPresetsFileTest = PresetFileTest;
INSTANTIATE_TEST_SUITE_P(Kinds, AllPresetsFileTest, ::testing::Values(PresetFileKind::AllPresets), KindName);

TEST_P(AllPresetsFileTest, InputSourceIsFittedToTheVariant)
{
    struct Case {
        int variant, fileSource, expected; // the input currently selected is 3
    };
    // For example, variant 0 keeps a file source of 1 but replaces 0 or 2 with 3, the current
    // input, while variant 3 keeps both 0 and 2. The variant itself is not taken from the file.
    const Case cases[] = {
        {0, 0, 3}, {0, 2, 3}, {0, 1, 1}, {0, 3, 3}, {1, 0, 3}, {1, 2, 2}, {1, 1, 1},
        {2, 2, 3}, {2, 0, 0}, {2, 1, 1}, {3, 0, 0}, {3, 2, 2}, {7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + ", source " + std::to_string(c.fileSource));
        g_inputSettings[0] = static_cast<BYTE>(c.fileSource);
        const Bytes file = Store();
        // The variant is changed after storing, so the load must keep the amplifier's variant
        // rather than the one in the file.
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
    // System byte 0 is the first source byte and byte 6 is the second. The load uses the second,
    // so input 0 becomes 1 and not 3.
    file[ALL_PRESETS_SYSTEM_OFFSET] = 3;
    file[ALL_PRESETS_SYSTEM_OFFSET + 6] = 1;
    file[ALL_PRESETS_SYSTEM_OFFSET + 5] = 0x2A; // master byte 3
    // Cleared so that only the load can make it equal to master byte 3.
    g_masterSettings[MASTER_ADVANCED_AGREED] = 0;

    ASSERT_TRUE(Load(file));
    EXPECT_EQ(g_inputSettings[0], 1);
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED], 0x2A);
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED_AGREED], 0x2A);
}

} // namespace
