/*
 * Pins the free conversion functions of the model: the frequency grid and Q table with their index
 * look-ups, frequency and gain to plot pixels and back, delay steps as distance and time,
 * fixed-decimal text, and the byte fields that hold names. Each test calls them on literal inputs
 * and shares no state with the others.
 */
#include "model/Conversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

TEST(FreqGrid, RisesFrom19_7To20000WithItsIrregularEntries)
{
    EXPECT_DOUBLE_EQ(g_freqGrid.front(), 19.7);
    EXPECT_DOUBLE_EQ(g_freqGrid.back(), 20000);
    EXPECT_DOUBLE_EQ(g_freqGrid[76], 179);
    EXPECT_DOUBLE_EQ(g_freqGrid[136], 1000);
    EXPECT_DOUBLE_EQ(g_freqGrid[192], 5000);
    for (int i = 1; i < kFreqGridSize; ++i)
        EXPECT_LT(g_freqGrid[i - 1], g_freqGrid[i]) << i;
}

TEST(FreqGrid, NearestIndex)
{
    // Frequencies outside the grid clamp to index 0 or 240; 1014 and 1015 Hz straddle the point
    // where the nearest entry moves from 1000 Hz at index 136 to index 137.
    const struct { double f; int index; } cases[] = {
        {10, 0}, {-5, 0}, {19.7, 0}, {25000, 240}, {20000, 240}, {19999, 240},
        {1000, 136}, {1014, 136}, {1015, 137}, {1016, 137}, {179, 76}, {5000, 192},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreqToGridIndex(c.f), c.index) << c.f;
}

TEST(QTable, FollowsTheFormulaAndFalls)
{
    EXPECT_DOUBLE_EQ(g_qTable[0], 28.852);
    EXPECT_DOUBLE_EQ(g_qTable[100], 1.344);
    EXPECT_DOUBLE_EQ(g_qTable[295], 0.404);
    for (int i = 1; i < kQTableSize; ++i)
        EXPECT_LE(g_qTable[i], g_qTable[i - 1]) << i;
    EXPECT_DOUBLE_EQ(QOfBandwidthIndex(-7), g_qTable[0]);
    EXPECT_DOUBLE_EQ(QOfBandwidthIndex(4000), g_qTable[295]);
}

TEST(QTable, IndexOfQ)
{
    // Each expected index is the lowest whose Q does not exceed q, so 28.851 maps to 1 and 1.343
    // to 101; a q below every entry, and NaN, give 295.
    const struct { double q; int index; } cases[] = {
        {30, 0}, {28.852, 0}, {28.851, 1}, {0.1, 295}, {1.344, 100}, {1.343, 101},
        {std::numeric_limits<double>::quiet_NaN(), 295},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QToIndex(c.q), c.index) << c.q;
}

TEST(PlotCoordinates, FrequencyToX)
{
    // For 600 and 601 pixels the expectations fit x = width × log10(f / 20) / 3 truncated toward
    // zero, three decades across the width: 1000 Hz gives 600 × log10(50) / 3 ≈ 339.794, so 339.
    EXPECT_EQ(FreqToX(20, 600), 0);
    EXPECT_EQ(FreqToX(200, 600), 200);
    EXPECT_EQ(FreqToX(1000, 600), 339);
    EXPECT_EQ(FreqToX(2000, 601), 400);
    EXPECT_EQ(FreqToX(19.7, 600), -1); // -1.31 truncated toward zero
    EXPECT_NEAR(FreqToXReal(1000, 600), 339.794, 1e-3);
    // Empty plots and non-positive frequencies stay finite.
    EXPECT_EQ(FreqToX(1000, 0), 0);
    EXPECT_EQ(FreqToX(1000, 2), 0);
    EXPECT_EQ(FreqToXReal(1e308 * 10, 0), 0.0);
    // Zero and negative frequencies land where 1 Hz does.
    EXPECT_EQ(FreqToX(0, 600), FreqToX(1, 600));
    EXPECT_EQ(FreqToX(-20, 600), FreqToX(1, 600));
}

TEST(PlotCoordinates, XToFrequencyStaysInRange)
{
    EXPECT_EQ(XToFreq(200, 600), 200);
    EXPECT_EQ(XToFreq(0, 600), 20);
    // Any x, even INT_MIN or INT_MAX, and any non-positive width give a frequency within 20 to
    // 20000 Hz.
    for (int x : {INT_MIN, -100000, -1, 601, 100000, INT_MAX}) {
        const int f = XToFreq(x, 600);
        EXPECT_GE(f, 20) << x;
        EXPECT_LE(f, 20000) << x;
    }
    EXPECT_EQ(XToFreq(100, 0), 20);
    EXPECT_EQ(XToFreq(100, -30), 20);
}

TEST(PlotCoordinates, GainToYAndBack)
{
    // The expectations fit y = height × (12 − gain) / 24, with +12 dB at the top: 6 dB on 240
    // pixels is 240 × 6 / 24 = 60. Huge gains clamp to ±2^24 and NaN gives 0.
    EXPECT_EQ(GainToY(6, 240), 60);
    EXPECT_EQ(GainToY(12, 240), 0);
    EXPECT_EQ(GainToY(-12, 240), 240);
    EXPECT_EQ(GainToY(0, 250), 125); // 125.5 truncated
    EXPECT_DOUBLE_EQ(GainToYReal(0, 250), 125.0);
    EXPECT_EQ(GainToY(1e300, 240), -(1 << 24));
    EXPECT_EQ(GainToY(-1e300, 240), 1 << 24);
    EXPECT_EQ(GainToY(std::numeric_limits<double>::quiet_NaN(), 240), 0);

    // YToGain gives 12 − 24 × y / height moved half a decibel away from zero, with an exact 0
    // going negative: y = 110 is 1 dB and reads 1.5, and y = 120 reads −0.5.
    EXPECT_DOUBLE_EQ(YToGain(0, 240), 12.5);
    EXPECT_DOUBLE_EQ(YToGain(240, 240), -12.5);
    EXPECT_DOUBLE_EQ(YToGain(120, 240), -0.5);
    EXPECT_DOUBLE_EQ(YToGain(110, 240), 1.5);
    EXPECT_DOUBLE_EQ(YToGain(50, 0), 0.0);
}

TEST(Delay, DistancesAsShownRoundHalvesAwayFromZero)
{
    // A step is 1/48 ms, and 86.5 cm over 120 steps is 0.7208 cm per step, which is sound at 346
    // m/s.
    EXPECT_DOUBLE_EQ(DelayStepsToCm(120), 86.5);
    EXPECT_EQ(DelayShownCm(120), 87);
    EXPECT_EQ(DelayShownCm(600), 433); // 432.5 cm
    EXPECT_EQ(DelayShownCm(1), 1);     // 0.72 cm
    EXPECT_EQ(DelayShownCm(960), 692);
    EXPECT_EQ(DelayShownInch(960), 273); // 346.4 m/s at the end of the range
    EXPECT_DOUBLE_EQ(DelayStepsToMs(960), 20.0);
    EXPECT_DOUBLE_EQ(g_delayStepMs * 48, 1.0);
}

TEST(Delay, Steps)
{
    // Rows are start step, step count, then the centimetre and inch results. A step keeps going
    // until the shown distance changes: 958 and 959 both show 691 cm, so 958 up lands on 960.
    // Results clamp to 0..960 and a zero count changes nothing.
    const struct { int a, b, cm, inch; } cases[] = {
        {0, -1, 0, 0},       {960, 1, 960, 960},   {0, 1, 1, 4},     {1, 1, 3, 4},
        {959, 1, 960, 960},  {958, 1, 960, 960},  {960, -1, 959, 957},  {100, 1, 101, 102}, {119, 1, 120, 123},
        {121, -1, 119, 116}, {500, 0, 500, 500},   {0, 2000, 960, 960}, {960, -5000, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepDelayCm(c.a, c.b), c.cm) << c.a << " " << c.b;
        EXPECT_EQ(StepDelayInch(c.a, c.b), c.inch) << c.a << " " << c.b;
    }
}

// Every single step changes the shown distance, or reaches the end of the range.
TEST(Delay, EverySingleStepChangesTheShownDistance)
{
    const struct { int (*step)(int, int); int (*shown)(int); } units[] = {
        {StepDelayCm, DelayShownCm}, {StepDelayInch, DelayShownInch}};
    for (const auto& unit : units) {
        for (int a = 0; a <= kDelayMaxSteps; ++a) {
            const int up = unit.step(a, 1);
            const int down = unit.step(a, -1);
            if (a < kDelayMaxSteps) {
                EXPECT_GT(up, a);
                EXPECT_TRUE(unit.shown(up) > unit.shown(a) || up == kDelayMaxSteps) << a;
            }
            if (a > 0) {
                EXPECT_LT(down, a);
                EXPECT_TRUE(unit.shown(down) < unit.shown(a) || down == 0) << a;
            }
        }
    }
}

TEST(Format, FixedDecimalsRoundHalvesAwayFromZero)
{
    // 12.345 is a decimal half that binary cannot hold exactly, 0.1 × 203 − 20 is not exactly 0.3,
    // and −0.04 must print without a minus sign.
    const struct { double v; int decimals; const char* text; } cases[] = {
        {86.5, 0, "87"},    {-86.5, 0, "-87"},  {12.345, 2, "12.35"}, {28.852, 2, "28.85"},
        {1.344, 3, "1.344"}, {3.5, 1, "3.5"},   {-12.0, 1, "-12.0"},  {0.0, 1, "0.0"},
        {0.1 * 203 - 20, 1, "0.3"},              {-0.04, 1, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.decimals), c.text) << c.v;
}

TEST(NameFields, ReadingStopsAtZeroAndTrims)
{
    const uint8_t full[8] = {'F', 'r', 'o', 'n', 't', ' ', 'L', 'R'};
    EXPECT_EQ(FieldToString(full, 8), "Front LR");
    // CharArrayToString keeps the last byte for a terminator, so the same 8 bytes lose the final
    // R; reading stops at a zero and trims spaces at both ends.
    EXPECT_EQ(CharArrayToString(full, 8), "Front L");
    const uint8_t padded[16] = {' ', 'A', 'b', ' ', 0, 'x', 'y'};
    EXPECT_EQ(CharArrayToString(padded, 16), "Ab");
    // Bytes of the code page above 0x7F are characters, never blanks.
    const uint8_t cyrillic[8] = {0xC0, 0xE1, ' ', 0xA0, 0};
    EXPECT_EQ(FieldToString(cyrillic, 8), "\xC0\xE1 \xA0");
    EXPECT_EQ(FieldToString(nullptr, 8), "");
}

TEST(NameFields, WritingRefusesNamesThatDoNotLeaveATerminator)
{
    uint8_t field[16];
    std::memset(field, 'z', sizeof field);
    // Sixteen characters leave no room for a terminator in 16 bytes, so the field stays untouched;
    // fifteen fit and byte 15 becomes zero.
    EXPECT_FALSE(StringToCharArray(field, 16, "0123456789abcdef"));
    EXPECT_EQ(field[0], 'z');
    EXPECT_EQ(field[15], 'z');
    EXPECT_STREQ(g_charLenErrorText, "Char len error!");

    EXPECT_TRUE(StringToCharArray(field, 16, "0123456789abcde"));
    EXPECT_EQ(CharArrayToString(field, 16), "0123456789abcde");
    EXPECT_EQ(field[15], 0);

    // StringToField zero-fills every byte after the text and refuses a text as long as the field.
    EXPECT_TRUE(StringToField(field, "ab", 16));
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(field[i], 0) << i;
    EXPECT_FALSE(StringToField(field, "12345678", 8));
}

TEST(NameFields, BlankStrings)
{
    EXPECT_TRUE(IsBlankString(""));
    EXPECT_TRUE(IsBlankString(" \t "));
    EXPECT_FALSE(IsBlankString(" a "));
    EXPECT_FALSE(IsBlankString("\xA0"));
}

TEST(PresetNames, TakenByAnotherSlotOnly)
{
    uint8_t names[6][16] = {};
    std::strcpy(reinterpret_cast<char*>(names[0]), "Rock");
    std::strcpy(reinterpret_cast<char*>(names[2]), "Jazz");
    std::memcpy(names[3], "Sixteen-bytes-ab", 16);
    std::memcpy(names[4], "Pop\0junk", 8); // text after the terminator is no part of the name
    PresetSlotNames slots{};
    for (int i = 0; i < 6; ++i)
        slots[i] = names[i];

    // The slot passed first is never compared, only 13 bytes count, a length of 0 matches nothing,
    // and a null slot is passed over.
    EXPECT_TRUE(IsPresetNameTaken(1, "Rock", 13, slots));
    EXPECT_FALSE(IsPresetNameTaken(0, "Rock", 13, slots)); // never compared with itself
    EXPECT_FALSE(IsPresetNameTaken(-1, "Roc", 13, slots));
    EXPECT_TRUE(IsPresetNameTaken(0, "Sixteen-bytes-XY", 13, slots)); // only 13 bytes count
    EXPECT_TRUE(IsPresetNameTaken(0, "Pop", 13, slots));
    EXPECT_FALSE(IsPresetNameTaken(0, "Rock", 0, slots));
    slots[0] = nullptr;
    EXPECT_FALSE(IsPresetNameTaken(1, "Rock", 13, slots));
}
