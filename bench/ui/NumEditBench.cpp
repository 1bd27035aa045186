#include "controls/NumEditValue.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

struct Case {
    const char* label;
    int mode;
    int min;
    int max;
    double step;
    double offset;
    const char* typed;
};

// A callers' field of each mode and a typical typed text.
constexpr Case kCases[] = {
    {"ms", kNumEditMs, 0, 960, 0, 0, "12.345"},
    {"cm", kNumEditCm, 0, 960, 0, 0, "345"},
    {"inch", kNumEditInch, 0, 960, 0, 0, "136"},
    {"int", kNumEditInt, 20, 20000, 0, 0, "1030"},
    {"Hz", kNumEditHz, 20, 20000, 0, 0, "1030Hz"},
    {"gain", kNumEditGain, 80, 320, 0.1, 20.0, "-3.5"},
    {"Q", kNumEditQ, 0, 295, 0, 0, "1.414"},
    {"scaled", kNumEditScaled, 0, 60, 1.0, 0, "45s"},
    {"level", kNumEditLevel, 0, 600, 0.1, 60.0, "-38.7dB"},
    {"whole", kNumEditLevelWhole, 0, 120, 1.0, 60.0, "-10dBu"},
    {"percent", kNumEditPercent, 0, 100, 0, 0, "42"},
    {"reversed", kNumEditReversed, 0, 160, 0.5, 0.0, "-12"},
};

} // namespace

// Typed text committed: text -> value -> shown text.
void BM_NumEditCommit(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    CNumEditValue field("Выкл");
    field.SetRange(c.min, c.max);
    field.SetStep(c.step);
    field.SetOffset(c.offset);
    field.SetDisplayMode(c.mode, "");
    for (auto _ : state) {
        field.SetValue(c.min);
        field.SetModified();
        benchmark::DoNotOptimize(field.Commit(c.typed));
    }
}
BENCHMARK(BM_NumEditCommit)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);
