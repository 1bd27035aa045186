/*
 * Tests CNumEditValue, the numeric logic behind an edit field, in every display mode its callers
 * use. Field builds a holder from a FieldSetup (range, step, offset, mode, unit) and a starting
 * raw value; Shown formats it, Committed reads text as if typed and left by focus, and Silent
 * reads it through GetValue. The readers differ on out-of-range text: a commit clamps to the
 * range, while in milliseconds, hertz and Q modes GetValue keeps the previous value instead, so
 * each Reads row holds two results. TearDown restores the language global that some tests switch.
 */
#include "controls/NumEditValue.h"

#include "app/AppState.h"
#include "resources/StringTable.h"
#include "support/TestEnvironment.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

// posix_spawnp needs it to hand the test's environment to localedef.
extern char** environ;

namespace {

// The OFF text that level fields show while g_languageRussian is 1.
const char* const kOffRu = "Выкл";

struct FieldSetup {
    int mode;
    int min;
    int max;
    double step = 0.0;
    double offset = 0.0;
    const char* unit = "";
};

// The callers' fields.
constexpr FieldSetup kMs{kNumEditMs, 0, 960};
constexpr FieldSetup kCm{kNumEditCm, 0, 960};
constexpr FieldSetup kInch{kNumEditInch, 0, 960};
constexpr FieldSetup kBandFreq{kNumEditInt, 20, 20000};
constexpr FieldSetup kCrossover{kNumEditHz, 20, 20000};
// Step 0.1 with offset 20: raw 200 shows 0.0, so the range 80-320 spans -12.0 to 12.0.
constexpr FieldSetup kGain{kNumEditGain, 80, 320, 0.1, 20.0};
constexpr FieldSetup kQ{kNumEditQ, 0, 295};
constexpr FieldSetup kSeconds{kNumEditScaled, 0, 60, 1.0, 0.0, "s"};
// Raw 0 shows the OFF text, and raw 600 is 60.0 - 60 = 0.0 dB.
constexpr FieldSetup kLevel{kNumEditLevel, 0, 600, 0.1, 60.0};
constexpr FieldSetup kMaster{kNumEditLevel, 0, 66, 1.0, 60.0};
constexpr FieldSetup kMix{kNumEditPercent, 0, 100};
// Modes no page uses yet.
constexpr FieldSetup kWhole{kNumEditLevelWhole, 0, 120, 1.0, 60.0};
constexpr FieldSetup kReversed{kNumEditReversed, 0, 160, 0.5, 0.0};

CNumEditValue Field(const FieldSetup& s, int value)
{
    CNumEditValue field(FindAppString(61463));
    field.SetRange(s.min, s.max);
    field.SetStep(s.step);
    field.SetOffset(s.offset);
    field.SetDisplayMode(s.mode, s.unit);
    EXPECT_TRUE(field.SetValue(value)) << value;
    return field;
}

std::string Shown(const FieldSetup& s, int value)
{
    return Field(s, value).FormatValue();
}

// Typed text left by the focus.
int Committed(const FieldSetup& s, int start, const std::string& typed)
{
    CNumEditValue field = Field(s, start);
    // SetModified stands for the user having typed; without it Commit returns no text.
    field.SetModified();
    const auto text = field.Commit(typed);
    EXPECT_EQ(text, field.FormatValue()) << "the committed value is shown and the parent told";
    EXPECT_TRUE(field.IsModified()) << "only GetValue clears it";
    return field.Value();
}

// Typed text read by GetValue.
int Silent(const FieldSetup& s, int start, const std::string& typed)
{
    CNumEditValue field = Field(s, start);
    field.SetModified();
    const int value = field.GetValue(typed);
    EXPECT_FALSE(field.IsModified());
    // GetValue cleared the modified flag, so the second call returns the stored value without
    // reading "999".
    EXPECT_EQ(field.GetValue("999"), value) << "nothing typed since: no parse";
    return value;
}

struct Shows {
    int raw;
    const char* text;
};

struct Reads {
    const char* typed;
    int start;
    int committed;
    int silent;
};

void ExpectShows(const FieldSetup& s, std::initializer_list<Shows> rows)
{
    for (const Shows& row : rows)
        EXPECT_EQ(Shown(s, row.raw), row.text) << "mode " << s.mode << ", raw " << row.raw;
}

void ExpectReads(const FieldSetup& s, std::initializer_list<Reads> rows)
{
    for (const Reads& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode << ", \"" << row.typed << "\" from " << row.start);
        EXPECT_EQ(Committed(s, row.start, row.typed), row.committed);
        EXPECT_EQ(Silent(s, row.start, row.typed), row.silent);
    }
}

class NumEditValueTest : public testing::Test {
protected:
    void TearDown() override { g_languageRussian = 0; }
};

} // namespace

TEST_F(NumEditValueTest, Milliseconds)
{
    // Milliseconds are raw / 48: 5 gives 0.1041..., shown as 0.104, and 3 gives 0.0625, shown as
    // 0.063.
    ExpectShows(kMs, {{0, "0.000"}, {5, "0.104"}, {3, "0.063"}, {959, "19.979"}, {960, "20.000"}});
    ExpectShows({kNumEditMs, 0, 480}, {{480, "20.000"}, {479, "9.979"}});
    // "19.999" x 48 = 959.95 rounds to 960; " +1.5ms" skips the space, takes the plus sign,
    // ignores the unit and gives 1.5 x 48 = 72.
    ExpectReads(kMs, {
                         {"0.104", 0, 5, 5},
                         {"19.999", 0, 960, 960},
                         {"20", 100, 960, 960},
                         {"25", 100, 960, 100},
                         {"-1", 100, 0, 100},
                         {"abc", 100, 0, 0},
                         {" +1.5ms", 0, 72, 72},
                     });
}

TEST_F(NumEditValueTest, Centimetres)
{
    ExpectShows(kCm, {{0, "0"}, {48, "35"}, {960, "692"}});
    // Text equal to what the current value shows keeps that value: from 48 "35" stays 48, while
    // from 0 it reads as 49.
    ExpectReads(kCm, {
                         {"35", 0, 49, 49},
                         {"35", 48, 48, 48}, // the field's own text
                         {"700", 0, 960, 0},
                         {"-3", 100, 0, 100},
                     });
}

TEST_F(NumEditValueTest, Inches)
{
    ExpectShows(kInch, {{48, "14"}, {959, "272"}, {960, "273"}});
    // Raw 959 shows 272, so it keeps its value, while reading the same text from 0 gives 957.
    ExpectReads(kInch, {
                           {"100", 0, 352, 352},
                           {"273", 0, 960, 0},
                           {"272", 959, 959, 959},
                           {"272", 0, 957, 957},
                       });
}

TEST_F(NumEditValueTest, PlainIntegersAndHertz)
{
    ExpectShows(kBandFreq, {{1000, "1000"}});
    ExpectShows(kCrossover, {{20, "20Hz"}, {20000, "20000Hz"}});
    // Past the top a commit clamps to 20000 while GetValue keeps 1000; below the bottom they give
    // 20 and 1000.
    for (const FieldSetup& s : {kBandFreq, kCrossover})
        ExpectReads(s, {
                           {"25000", 1000, 20000, 1000},
                           {"1030Hz", 1000, 1030, 1030},
                           {"5", 1000, 20, 1000},
                       });

    // Focus leaving without typing still stores the reading, silently.
    CNumEditValue field = Field(kCrossover, 1000);
    EXPECT_EQ(field.Commit("800Hz"), std::nullopt);
    EXPECT_EQ(field.Value(), 800);
    // The exact text "OFF" commits nothing, typed or not.
    field.SetModified();
    EXPECT_EQ(field.Commit("OFF"), std::nullopt);
    EXPECT_EQ(field.Value(), 800);
}

TEST_F(NumEditValueTest, Gain)
{
    ExpectShows(kGain, {{80, "-12.0"}, {200, "0.0"}, {213, "1.3"}, {320, "12.0"}});
    // Text with no number reads as 0.0 dB, which is raw 200.
    ExpectReads(kGain, {
                           {"1.3", 80, 213, 213},
                           {"-12.05", 200, 80, 80},
                           {"15dB", 200, 320, 320},
                           {"abc", 80, 200, 200},
                           {"OFF", 200, 80, 80}, // no OFF value: the bottom of the range
                       });
}

TEST_F(NumEditValueTest, Level)
{
    ExpectShows(kLevel, {{0, "OFF"}, {1, "-59.9dB"}, {3, "-59.7dB"}, {213, "-38.7dB"}, {600, "0.0dB"}});
    ExpectShows(kMaster, {{66, "6.0dB"}, {0, "OFF"}});
    ExpectShows({kNumEditLevel, 0, 66, 1.0, 60.0, "dBu"}, {{66, "6dBu"}, {1, "-59dBu"}});
    // "-70" lies below -60 and clamps to OFF; lower-case "off" is not the OFF text, reads as 0 dB
    // and gives raw 600; "-38.75" is 21.25 / 0.1 = 212.5 steps, truncated to 212.
    ExpectReads(kLevel, {
                            {"-70", 300, 0, 0},
                            {"OFF", 300, 0, 0},
                            {kOffRu, 300, 0, 0},
                            {"3", 300, 600, 600},
                            {"off", 300, 600, 600},
                            // Shown steps read back as themselves, typed values between steps truncate.
                            {"-38.7dB", 0, 213, 213},
                            {"-59.7dB", 0, 3, 3},
                            {"-38.75", 0, 212, 212},
                        });
    // With the language switched, the English OFF text still reads as raw 0.
    g_languageRussian = 1;
    ExpectShows(kLevel, {{0, kOffRu}, {600, "0.0dB"}});
    ExpectReads(kLevel, {{"OFF", 300, 0, 0}, {kOffRu, 0, 0, 0}});
}

TEST_F(NumEditValueTest, WholeAndReversedLevels)
{
    ExpectShows(kWhole, {{0, "-60dBu"}, {60, "0dBu"}, {120, "60dBu"}});
    // With step 1 levels show no decimals.
    ExpectShows({kNumEditLevelWhole, 0, 120, 1.0, 60.0, "dB"}, {{60, "0dB"}});
    ExpectReads(kWhole, {{"-10dBu", 0, 50, 50}, {"100", 0, 120, 120}, {"OFF", 60, 0, 0}});

    // Exact halves away from zero: -0.5 shows -1, -1.5 shows -2.
    ExpectShows(kReversed, {{0, "0dBu"}, {1, "-1dBu"}, {3, "-2dBu"}, {160, "-80dBu"}});
    // "-0.7" is 1.4 steps of 0.5, truncated to 1, and a positive "5" clamps to 0.
    ExpectReads(kReversed, {
                               {"-1", 0, 2, 2},
                               {"-0.7", 0, 1, 1},
                               {"5", 100, 0, 0},
                               {"-100", 0, 160, 160},
                               {"OFF", 0, 160, 160},
                           });
}

TEST_F(NumEditValueTest, Q)
{
    ExpectShows(kQ, {{0, "28.85"}, {295, "0.404"}});
    // "28.852" reads as raw 0, while "0.1" clamps to 295 on a commit but leaves 100 under
    // GetValue.
    ExpectReads(kQ, {
                        {"50", 100, 0, 100},
                        {"0.1", 100, 295, 100},
                        {"28.852", 100, 0, 0},
                        {"0.404", 100, 295, 295},
                        // Two decimals above 10: what index 0 shows selects it.
                        {"28.85", 100, 0, 0},
                    });
}

TEST_F(NumEditValueTest, ScaledSecondsAndMixLevels)
{
    ExpectShows(kSeconds, {{0, "0s"}, {30, "30s"}});
    ExpectShows({kNumEditScaled, 0, 100, 0.5, 0.0, ""}, {{3, "1"}});
    ExpectReads(kSeconds, {{"45s", 0, 45, 45}, {"100", 0, 60, 0}});
    // With step 0.1, "2.55" is 25.5 steps, truncated to 25.
    ExpectReads({kNumEditScaled, 0, 600, 0.1, 0.0, "s"}, {{"3", 0, 30, 30}, {"2.55", 0, 25, 25}});

    ExpectShows(kMix, {{0, "0"}, {50, "50"}, {100, "100"}});
    ExpectReads(kMix, {{"150", 0, 100, 100}, {"-5", 50, 0, 0}, {"42%", 0, 42, 42}});
}

TEST_F(NumEditValueTest, BadTextReadsAsNoNumber)
{
    struct Row {
        const char* typed;
        int ms;    // kMs from 100
        int hertz; // kCrossover from 1000
        int level; // kLevel from 300
    };
    // Text with no number, including inf, nan and 1e999, reads as 0 in the field's unit: 0 ms, the
    // 20 Hz minimum, 0 dB (raw 600); "3,5" stops at the comma, giving 3 x 48 = 144; in
    // milliseconds "0x10" reads as 16, giving 768.
    const Row rows[] = {
        {"", 0, 20, 600},
        {"abc", 0, 20, 600},
        {"-", 0, 20, 600},
        {"3,5", 144, 20, 600},
        {"inf", 0, 20, 600},
        {"-inf", 0, 20, 600},
        {"nan", 0, 20, 600},
        {"1e999", 0, 20, 600},
        {"99999999999", 960, 20000, 600},
        {"-99999999999", 0, 20, 0},
        {"0x10", 768, 20, 600},
        {"\t 2e1", 960, 20, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(Committed(kMs, 100, row.typed), row.ms);
        EXPECT_EQ(Committed(kCrossover, 1000, row.typed), row.hertz);
        EXPECT_EQ(Committed(kLevel, 300, row.typed), row.level);
    }
}

// Every value of each caller's range: shown, then typed into a field holding
// another value, it commits a value that shows the same text (the same value
// where no two values share a text); typed into its own field it keeps it.
TEST_F(NumEditValueTest, EveryShownTextCommitsBack)
{
    struct Row {
        FieldSetup setup;
        bool uniqueTexts;
    };
    // Texts are not unique in centimetres, inches and the reversed level, e.g. reversed raw 1
    // (-0.5) and raw 2 (-1.0) both show -1dBu.
    const Row rows[] = {
        {kMs, true},        {kCm, false},     {kInch, false},    {kBandFreq, true},
        {kCrossover, true}, {kGain, true},    {kQ, true},        {kSeconds, true},
        {kLevel, true},     {kMaster, true},  {kMix, true},      {kWhole, true},
        {kReversed, false},
    };
    for (const Row& row : rows) {
        const FieldSetup& s = row.setup;
        for (int raw = s.min; raw <= s.max; ++raw) {
            SCOPED_TRACE(testing::Message() << "mode " << s.mode << ", raw " << raw);
            const std::string text = Shown(s, raw);
            // Starting from a different value keeps the own-text rule from deciding the read.
            const int other = raw == s.min ? s.max : s.min;
            const int committed = Committed(s, other, text);
            ASSERT_EQ(Shown(s, committed), text);
            if (row.uniqueTexts) {
                ASSERT_EQ(committed, raw);
            }
            ASSERT_EQ(Committed(s, raw, text), raw);
            ASSERT_EQ(Silent(s, raw, text), raw);
        }
    }
}

TEST_F(NumEditValueTest, CommitWithoutTypingChangesNothing)
{
    CNumEditValue field = Field(kLevel, 300);
    EXPECT_EQ(field.Commit("-10"), std::nullopt);
    EXPECT_EQ(field.Value(), 300);
    EXPECT_EQ(field.GetValue("-10"), 300);
}

TEST_F(NumEditValueTest, SetValueIgnoresValuesOutOfRange)
{
    CNumEditValue field = Field(kMs, 480);
    EXPECT_FALSE(field.SetValue(1000));
    EXPECT_FALSE(field.SetValue(-1));
    EXPECT_EQ(field.Value(), 480);
    field.SetRange(0, 100);
    EXPECT_EQ(field.Value(), 0) << "a new range starts at its minimum";
}

TEST_F(NumEditValueTest, UpdateOffTextFollowsTheLanguage)
{
    CNumEditValue level = Field(kLevel, 0);
    CNumEditValue delay = Field(kCm, 48);
    g_languageRussian = 1;
    EXPECT_EQ(level.UpdateOffText("OFF"), kOffRu);
    EXPECT_EQ(level.UpdateOffText("-38.7dB"), "-38.7dB");
    // Modes without an OFF text are formatted again from the value, so raw 48 shows 35 whatever
    // text is passed.
    EXPECT_EQ(delay.UpdateOffText("whatever"), "35") << "delays are formatted again";
    g_languageRussian = 0;
    EXPECT_EQ(level.UpdateOffText(kOffRu), "OFF");
    EXPECT_EQ(level.UpdateOffText("OFF"), "OFF");
}

namespace {

// A locale whose decimal point is a comma, built into a private folder (the
// test machine need not have the Russian locale installed).
bool MakeCommaLocale(const std::string& dir)
{
    const std::string source = dir + "/ru_numeric";
    if (FILE* f = std::fopen(source.c_str(), "w")) {
        // The source copies only the LC_NUMERIC category of ru_RU, whose decimal point is a comma.
        std::fputs("LC_NUMERIC\ncopy \"ru_RU\"\nEND LC_NUMERIC\n", f);
        std::fclose(f);
    }
    const std::string target = dir + "/ru_RU.ISO-8859-5";
    const char* argv[] = {"localedef", "-c", "-i", source.c_str(), "-f", "ISO-8859-5", target.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // An exit status of 1 also counts as success; the setlocale call in the test then decides
    // whether the locale is usable.
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

} // namespace

TEST_F(NumEditValueTest, ARussianNumericLocaleChangesNothing)
{
    const std::string dir = MakePrivateTestDir("locale");
    if (!MakeCommaLocale(dir))
        GTEST_SKIP() << "localedef could not build a Russian numeric locale";
    struct Restore {
        std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        ~Restore() { std::setlocale(LC_NUMERIC, saved.c_str()); }
    } restore;
    // LOCPATH points setlocale at the private folder for this one call only.
    setenv("LOCPATH", dir.c_str(), 1);
    const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.ISO-8859-5") != nullptr;
    unsetenv("LOCPATH");
    ASSERT_TRUE(russian);
    ASSERT_EQ(std::atof("0.5"), 0.0) << "the C library now reads a comma";

    // Formatting and reading still use a point: "0.5" ms gives 0.5 x 48 = 24.
    EXPECT_EQ(Shown(kGain, 213), "1.3");
    EXPECT_EQ(Shown(kMs, 5), "0.104");
    EXPECT_EQ(Committed(kMs, 0, "0.5"), 24);
    EXPECT_EQ(Committed(kLevel, 0, "-38.7dB"), 213);
    EXPECT_EQ(Silent(kQ, 0, "0.404"), 295);
    EXPECT_EQ(Committed(kMs, 0, "0,5"), 0) << "a comma ends the number";
}
