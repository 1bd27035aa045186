/*
 * Implements the stateless conversions declared in the header: the Q table, the log frequency axis
 * and linear gain axis of the plot, nearest-grid lookups, delay steps as milliseconds, centimetres
 * and inches, fixed-decimal text, and the zero-padded byte fields of the image. Helpers in the
 * anonymous namespace carry the shared work: Trim and TextOfBytes read fields, and StepDelay is
 * the search behind both delay step functions. The only global state is g_qTable, filled once
 * during static initialisation.
 */
#include "model/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Entry i is the Q of a bandwidth of N = 0.05 + 0.01 * i octaves, sqrt(2^N) / (2^N - 1), rounded
// to three decimals. For example, i = 95 gives N = 1, p = 2 and Q = 1.414. Entries fall as i
// grows, and QToIndex relies on that order.
std::array<double, kQTableSize> MakeQTable()
{
    std::array<double, kQTableSize> table{};
    for (int i = 0; i < kQTableSize; ++i) {
        const double p = std::pow(2.0, 0.05 + 0.01 * i);
        table[i] = std::round(std::sqrt(p) / (p - 1) * 1000) / 1000;
    }
    return table;
}

// Pixels per decade of a plot w pixels wide (0 for an empty plot).
int PixelsPerDecade(int w)
{
    // The integer division gives each of three decades w / 3 pixels, so w = 900 gives 300. A
    // negative width also yields 0, so callers treat it as an empty plot.
    return std::max(w / 3, 0);
}

// The C-locale whitespace set, tested without the locale, so bytes above 127 of the device code
// page are never blank.
bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The text of the first n bytes of a field up to the first 0, trimmed.
std::string TextOfBytes(const uint8_t* field, int n)
{
    if (!field || n <= 0)
        return {};
    const auto* chars = reinterpret_cast<const char*>(field);
    // memchr searches only n bytes, so a field with no 0 yields all n bytes.
    const auto* end = static_cast<const char*>(std::memchr(chars, 0, static_cast<size_t>(n)));
    return std::string(Trim(std::string_view(chars, end ? static_cast<size_t>(end - chars) : static_cast<size_t>(n))));
}

// One delay step search (shown: distance of a step count as shown; back: the
// result for the last step count n that was looked at).
template <typename Shown, typename Back>
int StepDelay(int a, int b, Shown shown, Back back)
{
    a = std::clamp(a, 0, kDelayMaxSteps);
    b = std::clamp(b, -kDelayMaxSteps, kDelayMaxSteps);
    // With no direction, or when a is already at the limit in the direction of b, a is returned
    // unchanged.
    if (b == 0 || (b > 0 && a == kDelayMaxSteps) || (b < 0 && a == 0))
        return a;
    const int start = shown(a);
    int n = a + b;
    for (;;) {
        const int d = shown(n);
        // The first n whose shown distance moved at least one unit from that of a; back turns it
        // into the step count returned. For StepDelayCm(0, 1), shown(1) is lround(346 / 48 / 10) =
        // 1, so the result is 1.
        if ((b > 0 && d - start >= 1) || (b < 0 && d - start <= -1))
            return std::clamp(back(n, d), 0, kDelayMaxSteps);
        n += b;
        // At the end of the range that end is the next step.
        if (n >= kDelayMaxSteps)
            return kDelayMaxSteps;
        if (n < 0)
            return 0;
    }
}

// The step count of a time in ms, rounded.
int StepsOfMs(double t)
{
    // Times of 20 ms and above give the maximum step; otherwise t * 48 is rounded, so 10.4 ms
    // gives 499.2 + 0.5, which truncates to 499.
    if (t >= 20.0)
        return kDelayMaxSteps;
    return static_cast<int>(t * 48 + 0.5);
}

} // namespace

const std::array<double, kQTableSize> g_qTable = MakeQTable();

double QOfBandwidthIndex(int index)
{
    // The index is clamped, so every int selects an entry.
    return g_qTable[static_cast<size_t>(std::clamp(index, 0, kQTableSize - 1))];
}

double FreqToXReal(double f, int w)
{
    const int decade = PixelsPerDecade(w);
    if (decade == 0)
        return 0.0;
    // The negated test also catches NaN, so NaN and non-positive frequencies both become 1 Hz,
    // which lies left of the origin.
    if (!(f > 0))
        f = 1;
    // With w = 900 and f = 2000 this is log10(100) * 300 = 600.
    return std::log10(f / 20) * decade;
}

int FreqToX(double f, int w)
{
    return ToPixel(FreqToXReal(f, w));
}

int XToFreq(int x, int w)
{
    const int decade = PixelsPerDecade(w);
    if (decade == 0)
        return 20;
    // This is the inverse of FreqToXReal, so x = 600 and w = 900 give 2000. The result is clamped
    // to 20..20000 and then truncated.
    const double f = 20 * std::pow(10.0, static_cast<double>(x) / decade);
    return static_cast<int>(std::clamp(f, 20.0, 20000.0));
}

double YToGain(int y, int h)
{
    if (h <= 0)
        return 0.0;
    const double v = 12 - 24.0 * y / h;
    // Offsets by half a unit away from zero. The centre line y = h / 2 gives v = 0, which takes
    // the negative branch and returns -0.5.
    return v > 0 ? v + 0.5 : v - 0.5;
}

int FreqToGridIndex(double f)
{
    // lower_bound finds the first grid value not below f. Values below the first entry or above
    // the last clamp to the ends.
    const auto it = std::lower_bound(g_freqGrid.begin(), g_freqGrid.end(), f);
    if (it == g_freqGrid.begin())
        return 0;
    if (it == g_freqGrid.end())
        return kFreqGridSize - 1;
    const int i = static_cast<int>(it - g_freqGrid.begin());
    // Picks the nearer neighbour, and an equal distance picks the upper one. For example, 20.5 Hz
    // lies 0.2 from 20.3 and 0.4 from 20.9, so it gives index 1. An exact grid value returns its
    // own index.
    return f - g_freqGrid[i - 1] < g_freqGrid[i] - f ? i - 1 : i;
}

int QToIndex(double q)
{
    // Because the table descends, this returns the first entry not above q. A q above entry 0
    // gives 0, and a q below every entry gives the last index. For example, 1.414 gives 95,
    // because entry 94 is about 1.429.
    for (int i = 0; i < kQTableSize; ++i)
        if (q >= g_qTable[i])
            return i;
    return kQTableSize - 1;
}

double DelayStepsToMs(int n)
{
    return n == kDelayMaxSteps ? 20.0 : n / 48.0;
}

double DelayStepsToCm(int n)
{
    // c / 1000 * t * 100, in an order that keeps exact halves exact.
    return g_soundSpeed * DelayStepsToMs(n) / 10;
}

double DelayStepsToInch(int n)
{
    // Only the maximum step uses the second speed: 346.4 m/s instead of 346.
    const double c = n < kDelayMaxSteps ? g_soundSpeed : g_soundSpeedInchEnd;
    // c * ms / 1000 is metres, which the factor turns into inches.
    return c * DelayStepsToMs(n) * g_inchPerMetre / 1000;
}

int DelayShownCm(int n)
{
    // lround rounds exact halves away from zero.
    return static_cast<int>(std::lround(DelayStepsToCm(n)));
}

int DelayShownInch(int n)
{
    return static_cast<int>(std::lround(DelayStepsToInch(n)));
}

int StepDelayCm(int a, int b)
{
    // For every step count below 960, going through milliseconds and back returns n itself.
    return StepDelay(a, b, DelayShownCm, [](int n, int) { return StepsOfMs(DelayStepsToMs(n)); });
}

int StepDelayInch(int a, int b)
{
    return StepDelay(a, b, DelayShownInch, [](int n, int shown) {
        if (n <= 0 || n >= kDelayMaxSteps)
            return StepsOfMs(DelayStepsToMs(n));
        // Interior steps are derived again from the whole inches shown, at the second speed. For
        // example, 10 in is 0.254 m, or 0.7333 ms at 346.4 m/s, which is 35.2 + 0.5 and truncates
        // to 35 steps.
        return StepsOfMs(shown / g_inchPerMetre * 1000 / g_soundSpeedInchEnd);
    });
}

std::string FormatFixed(double v, int decimals)
{
    // Decimals are clamped to 0..9, so the scale fits a long long.
    decimals = std::clamp(decimals, 0, 9);
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(v * scale);
    char text[64];
    // Non-finite or very large values fall back to printf's own rounding.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) {
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return text;
    }
    // The rounded magnitude splits into whole and fraction digits. For example, 1.25 at one
    // decimal becomes 12.5, which rounds to 13: whole 1 and fraction 3, giving "1.3".
    const auto units = static_cast<long long>(std::fabs(scaled));
    const auto whole = units / static_cast<long long>(scale);
    const auto fraction = units % static_cast<long long>(scale);
    // The sign comes from the rounded value, so -0.04 at one decimal rounds to -0.0 and prints
    // "0.0".
    const char* sign = scaled < 0 ? "-" : "";
    if (decimals == 0)
        std::snprintf(text, sizeof text, "%s%lld", sign, whole);
    else
        std::snprintf(text, sizeof text, "%s%lld.%0*lld", sign, whole, decimals, fraction);
    return text;
}

std::string CharArrayToString(const uint8_t* field, int n)
{
    // Reads at most n - 1 bytes, leaving the last byte of an n-byte field out of the text.
    return TextOfBytes(field, n - 1);
}

std::string FieldToString(const uint8_t* field, int n)
{
    return TextOfBytes(field, n);
}

bool StringToCharArray(uint8_t* field, int n, std::string_view s)
{
    // s must leave room for at least one 0 byte. A null field, a non-positive n or a too-long s
    // returns false before any write.
    if (!field || n <= 0 || s.size() >= static_cast<size_t>(n))
        return false;
    std::memcpy(field, s.data(), s.size());
    // Everything after the text is zeroed, including the terminator and the padding.
    std::memset(field + s.size(), 0, static_cast<size_t>(n) - s.size());
    return true;
}

bool StringToField(uint8_t* field, std::string_view s, int n)
{
    return StringToCharArray(field, n, s);
}

bool IsBlankString(std::string_view s)
{
    return Trim(s).empty();
}

bool IsPresetNameTaken(int skipSlot, std::string_view name, int len)
{
    PresetSlotNames slots{};
    // Collects the name field of each of the six slot images.
    for (int slot = 0; slot < PRESET_SLOT_COUNT; ++slot)
        slots[slot] = g_presetSlots[slot].data() + NAME_OFFSET;
    return IsPresetNameTaken(skipSlot, name, len, slots);
}

bool IsPresetNameTaken(int skipSlot, std::string_view name, int len, const PresetSlotNames& slots)
{
    // len is capped at the field size, and a non-positive len never matches.
    len = std::min(len, NAME_SIZE);
    if (len <= 0)
        return false;
    // The name as a zero-padded field of len bytes, compared as text.
    std::array<char, NAME_SIZE> padded{};
    // The name is cut to len bytes and zero-padded, and strncmp stops at the first 0 on either
    // side. A shorter name therefore matches only a slot whose name ends at the same place.
    std::memcpy(padded.data(), name.data(), std::min(name.size(), static_cast<size_t>(len)));
    for (int slot = 0; slot < PRESET_SLOT_COUNT; ++slot) {
        // skipSlot counts from 0 here, and a null entry is passed over.
        if (slot == skipSlot || !slots[slot])
            continue;
        if (std::strncmp(padded.data(), reinterpret_cast<const char*>(slots[slot]), static_cast<size_t>(len)) == 0)
            return true;
    }
    return false;
}
