// Arbitrary typed text committed and read in every display mode, over the
// callers' ranges and over a range, step and offset taken from the input: no
// crash, the value stays in its range, and the shown text commits back to a
// value that shows it. The first 24 input bytes are the odd field (min, max,
// step, offset); the rest is the text.
#include "controls/NumEditValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Field {
    int mode;
    int min;
    int max;
    double step;
    double offset;
    const char* unit;
};

constexpr Field kFields[] = {
    {kNumEditMs, 0, 960, 0, 0, ""},         {kNumEditCm, 0, 960, 0, 0, ""},
    {kNumEditInch, 0, 960, 0, 0, ""},       {kNumEditInt, 20, 20000, 0, 0, ""},
    {kNumEditHz, 20, 20000, 0, 0, ""},      {kNumEditGain, 80, 320, 0.1, 20.0, ""},
    {kNumEditQ, 0, 295, 0, 0, ""},          {kNumEditScaled, 0, 60, 1.0, 0, "s"},
    {kNumEditLevel, 0, 600, 0.1, 60.0, ""}, {kNumEditLevel, 0, 66, 1.0, 60.0, "dBu"},
    {kNumEditLevelWhole, 0, 120, 1.0, 60.0, ""}, {kNumEditPercent, 0, 100, 0, 0, ""},
    {kNumEditReversed, 0, 160, 0.5, 0.0, ""},    {7, -5, 5, 0, 0, ""},
};

constexpr int kModes[] = {kNumEditMs,     kNumEditCm,    kNumEditInch,       kNumEditInt,
                          kNumEditHz,     kNumEditGain,  kNumEditQ,          kNumEditScaled,
                          kNumEditLevel,  kNumEditLevelWhole, kNumEditPercent, kNumEditReversed};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool InRange(const CNumEditValue& v, const Field& f)
{
    return v.Value() >= f.min && v.Value() <= f.max;
}

CNumEditValue Make(const Field& f)
{
    CNumEditValue v("Выкл");
    v.SetRange(f.min, f.max);
    v.SetStep(f.step);
    v.SetOffset(f.offset);
    v.SetDisplayMode(f.mode, f.unit);
    return v;
}

// Text committed and read into a field; for the callers' fields the shown
// text also commits back to its own text.
void Exercise(const Field& f, std::string_view text, bool strict)
{
    CNumEditValue committed = Make(f);
    committed.SetModified();
    const auto shown = committed.Commit(text);
    Check(shown.has_value() || text == g_strOffEn);
    Check(InRange(committed, f));

    CNumEditValue silent = Make(f);
    silent.SetModified();
    silent.GetValue(text);
    Check(InRange(silent, f));
    if (!strict || !shown)
        return;

    CNumEditValue back = Make(f);
    back.SetModified();
    const auto again = back.Commit(*shown);
    Check(InRange(back, f));
    Check(again.has_value() && *again == *shown);
}

template <class T>
T Take(const std::uint8_t* data, std::size_t at)
{
    T v{};
    std::memcpy(&v, data + at, sizeof v);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 24;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Field& f : kFields)
        Exercise(f, text, true);
    if (size < kHeader)
        return 0;
    const int a = Take<std::int32_t>(data, 0);
    const int b = Take<std::int32_t>(data, 4);
    const double step = Take<double>(data, 8);
    const double offset = Take<double>(data, 16);
    for (int mode : kModes) {
        Field f{mode, std::min(a, b), std::max(a, b), step, offset, ""};
        // Mode 33 shows its value clamped into 0..100: its range lies within.
        if (mode == kNumEditPercent) {
            f.min = std::clamp(f.min, 0, 100);
            f.max = std::clamp(f.max, 0, 100);
        }
        Exercise(f, text.substr(kHeader), false);
    }
    return 0;
}
