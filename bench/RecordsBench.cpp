// Hot paths of the channel tree: loading a whole image, the pending-item scan
// with nothing pending (every 5 ms while connected), and one setter.
#include "BusyImage.h"

#include "model/FrameBuilder.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadFromImage(benchmark::State& state)
{
    // The busy image turns on every band and crossover, so the load computes real responses rather
    // than flat ones.
    const CImage image = BusyImage();
    CKTV_Data model;
    model.SetOutPlotRect({40, 10, 640, 250});
    model.SetMusicPlotRect({40, 10, 640, 250});
    for (auto _ : state) {
        model.LoadFromImage(image, 0);
        // Makes the load's writes count as observable so they are not optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadFromImage)->Unit(benchmark::kMillisecond);

// The load and the summed response curves of the ten outputs that the graph draws.
void BM_LoadFromImageAndOutputCurves(benchmark::State& state)
{
    const CImage image = BusyImage();
    CKTV_Data model;
    model.SetOutPlotRect({40, 10, 640, 250});
    for (auto _ : state) {
        model.LoadFromImage(image, 0);
        // Each output's summed curve is recomputed after every load, so the timing covers load
        // plus drawing data.
        for (int i = 0; i < OUT_COUNT; ++i)
            model.GetOutData(i)->UpdateResponseCurve();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadFromImageAndOutputCurves)->Unit(benchmark::kMillisecond);

void BM_NextDirtyPacketIdle(benchmark::State& state)
{
    InitAllData();
    CKTV_Data model;
    // The lock is taken once, outside the loop, so only the scan itself is timed.
    IoLockGuard lock(g_ioLock);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.NextDirtyPacket());
}
BENCHMARK(BM_NextDirtyPacketIdle)->Unit(benchmark::kMicrosecond);

void BM_SetLevelAndMark(benchmark::State& state)
{
    InitAllData();
    CKTV_Data model;
    // g_online is set only for the loop and cleared afterwards, so later benchmarks start offline.
    g_online = 1;
    CKTV_OutData& out = *model.GetOutData(3);
    int level = 0;
    for (auto _ : state)
        out.SetLevel(level = (level + 1) % 601);
    g_online = 0;
}
BENCHMARK(BM_SetLevelAndMark);

void BM_SetBandGainAndMark(benchmark::State& state)
{
    InitAllData();
    CKTV_Data model;
    model.SetOutPlotRect({40, 10, 640, 250});
    g_online = 1;
    CKTV_OutData& out = *model.GetOutData(3);
    int gain = 80;
    for (auto _ : state)
        out.EditBand(12)->SetGainIndex(gain = gain == 320 ? 80 : gain + 1);
    g_online = 0;
}
BENCHMARK(BM_SetBandGainAndMark);

} // namespace
