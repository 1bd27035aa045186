#include "model/KTVEQ.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr Rect kPlot{40, 10, 640, 250};

// An output equaliser with every band on and both crossover filters active,
// so that every element computes a real response.
std::unique_ptr<CKTVEQ> BusyOutputEq(int seed)
{
    auto eq = std::make_unique<CKTVEQ>();
    eq->BuildOutputEq(30, 32, 10, 20, 20000);
    eq->SetPlotRect(kPlot);
    for (int j = 0; j < 31; ++j) {
        CFilter& band = *eq->GetAt(j);
        band.SetGainIndex(80 + (j * 37 + seed * 11) % 240 + (((j + seed) % 240) == 120 ? 1 : 0));
        band.SetBandwidthIndex((j * 53 + seed) % 296);
    }
    eq->GetAt(0)->SetKind(kKindLowShelf);
    eq->GetAt(30)->SetKind(kKindHighShelf);
    CFilter& hp = *eq->GetHighPass();
    hp.SetType(kTypeBessel, 0);
    hp.SetSlope(6, 0);
    hp.SetFreq(80, 0);
    CFilter& lp = *eq->GetLowPass();
    lp.SetType(kTypeButterworth, 0);
    lp.SetSlope(5, 0);
    lp.SetFreq(8000, 0);
    return eq;
}

// Every element curve of the ten outputs recomputed and each channel re-summed.
void BM_RecomputeTenOutputs(benchmark::State& state)
{
    std::array<std::unique_ptr<CKTVEQ>, 10> outputs;
    for (int i = 0; i < 10; ++i)
        outputs[i] = BusyOutputEq(i);
    for (auto _ : state) {
        for (auto& eq : outputs) {
            for (int e = 0; e < eq->GetSize(); ++e)
                eq->GetAt(e)->UpdateCurve();
            eq->SumCurvesReal();
        }
        benchmark::DoNotOptimize(outputs[9]->GetCurvePointsReal()[120].y);
    }
}
BENCHMARK(BM_RecomputeTenOutputs)->Unit(benchmark::kMicrosecond);

// One mouse move of a band node: move it, recompute it, re-sum its channel.
void BM_DragBandStep(benchmark::State& state)
{
    auto eq = BusyOutputEq(3);
    CFilter& band = *eq->GetAt(17);
    band.BeginDragNode(band.GetNodeRect().Center());
    const Point points[2] = {{380, 60}, {420, 90}};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(band.DragNode(points[i ^= 1]));
        eq->SumCurvesReal();
        benchmark::DoNotOptimize(eq->GetCurvePointsReal()[120].y);
    }
}
BENCHMARK(BM_DragBandStep)->Unit(benchmark::kMicrosecond);

} // namespace
