#pragma once
// Raw encodings and unit conversions shared by the model and the controls:
// the frequency grid, the Q table, plot coordinates, delay distances and the
// fixed character fields of the parameter image. Stateless.
#include "model/DataDefine.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kFreqGridSize = 241;
inline constexpr int kQTableSize = 296;

// The x axis of every response curve and the step table of the frequency
// controls: about 1/24 octave apart from 19.7 Hz to 20 kHz.
inline constexpr std::array<double, kFreqGridSize> g_freqGrid = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27,
    27.8,  28.7,  29.5,  30.4,  31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,
    39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,  49.6,  51.1,  52.6,  54.1,
    55.7,  57.3,  59,    60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91,    93.6,  96.4,  99.2,  102,   105,   108,
    111,   115,   118,   121,   125,   129,   132,   136,   140,   144,   149,   153,
    158,   162,   167,   172,   179,   182,   187,   193,   198,   204,   210,   216,
    223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,
    445,   459,   472,   486,   500,   515,   530,   545,   561,   578,   595,   612,
    630,   648,   667,   687,   707,   728,   749,   771,   794,   817,   841,   866,
    891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,
    1782,  1834,  1888,  1943,  2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,
    2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,  3175,  3268,  3364,  3462,
    3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5000,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,
    7127,  7336,  7551,  7772,  8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,
    10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338, 12699, 13071, 13454, 13849,
    14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000};

// Q of bandwidth index i (0.05 + 0.01 * i octaves), rounded to three decimals.
extern const std::array<double, kQTableSize> g_qTable;

// Q shown for a bandwidth index; an index outside the table shows its nearest entry.
double QOfBandwidthIndex(int index);

// Plot coordinates: three decades from 20 Hz across w, +12 dB at the top and
// -12 dB at the bottom of h. An empty plot maps everything to its origin; a
// non-positive frequency counts as 1 Hz; integer results are clamped to a
// range far beyond any screen before conversion.
int FreqToX(double f, int w);
double FreqToXReal(double f, int w);
int XToFreq(int x, int w);
double YToGain(int y, int h);
int FreqToGridIndex(double f);
int QToIndex(double q);

// A real pixel coordinate as an int, truncated toward zero; huge values are
// clamped, NaN is 0.
inline int ToPixel(double v)
{
    constexpr double kPixelLimit = 1 << 24;
    if (std::isnan(v))
        return 0;
    return static_cast<int>(v < -kPixelLimit ? -kPixelLimit : v > kPixelLimit ? kPixelLimit : v);
}

inline double GainToYReal(double g, int h)
{
    return h / 24.0 * (12 - g);
}

inline int GainToY(double g, int h)
{
    return ToPixel(GainToYReal(g, h) + 0.5);
}

// Delay steps of 1/48 ms, 0..960 (20 ms).
inline constexpr double g_delayStepMs = 1.0 / 48.0;
inline constexpr int kDelayMaxSteps = 960;
// Speed of sound in m/s at 25 degrees; inches at 960 steps, and inches read
// back into steps, use the second.
inline constexpr double g_soundSpeed = 331.0 + 0.6 * 25;
inline constexpr double g_soundSpeedInchEnd = 0.6 * 25 + 331.4;
inline constexpr double g_inchPerMetre = 3.2808 * 12;

double DelayStepsToMs(int n);
double DelayStepsToCm(int n);
double DelayStepsToInch(int n);
// The distances as shown: whole numbers, exact halves rounded away from zero.
int DelayShownCm(int n);
int DelayShownInch(int n);
// The next delay (in steps) whose shown distance differs by at least one unit
// in the direction of b.
int StepDelayCm(int a, int b);
int StepDelayInch(int a, int b);

// Fixed-decimal text with exact halves rounded away from zero (never printf's
// round-half-to-even), e.g. FormatFixed(86.5, 0) == "87".
std::string FormatFixed(double v, int decimals);

// Fixed character fields of the image (names are bytes of the device code page).
inline constexpr const char* g_charLenErrorText = "Char len error!";

std::string CharArrayToString(const uint8_t* field, int n);
std::string FieldToString(const uint8_t* field, int n);
// Copies s and zero-fills the field when s is shorter than n bytes; otherwise
// returns false and leaves the field unchanged (the caller shows
// g_charLenErrorText).
bool StringToCharArray(uint8_t* field, int n, std::string_view s);
bool StringToField(uint8_t* field, std::string_view s, int n);
bool IsBlankString(std::string_view s);

// The 16-byte name fields of the device preset slots 1 to 6, in slot order.
using PresetSlotNames = std::array<const uint8_t*, PRESET_SLOT_COUNT>;

// True when name equals, as text of at most len bytes, the name of a slot
// other than slot skipSlot + 1; the first form reads the slot images.
bool IsPresetNameTaken(int skipSlot, std::string_view name, int len);
bool IsPresetNameTaken(int skipSlot, std::string_view name, int len, const PresetSlotNames& slots);
