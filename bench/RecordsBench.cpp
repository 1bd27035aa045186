// Hot paths of the channel tree: loading a whole image, the pending-item scan
// with nothing pending (every 5 ms while connected), and one setter.
#include "model/BlockLayouts.h"
#include "model/FrameBuilder.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "platform/core/AppState.h"
#include "platform/core/IoLock.h"

#include <benchmark/benchmark.h>

namespace {

// Every band on with its own frequency, gain and width, every crossover
// filter active: each element computes a real response.
CImage BusyImage()
{
    InitAllData();
    CImage image = g_curImage;
    auto band = [](BYTE* item, int n) {
        PutInt16(item, static_cast<int>(g_freqGrid[(n * 7) % 241]));
        PutInt16(item + 2, 480 + (n * 37) % 240 + ((n * 37) % 240 == 120));
        PutInt16(item + 4, (n * 53) % 296);
        item[6] = 0;
        item[7] = 0;
    };
    auto crossover = [](BYTE* item) {
        const BYTE bytes[8] = {80, 0, 1, 6, 0x40, 0x1F, 2, 5}; // 80 Hz Bessel 48 dB, 8000 Hz Butterworth 42 dB
        std::copy(bytes, bytes + 8, item);
    };
    int n = 0;
    for (int j = 0; j < EffectBlock::kBands; ++j)
        band(image.data() + EFFECT_OFFSET + ITEM_SIZE * j, n++);
    crossover(image.data() + EFFECT_OFFSET + EffectBlock::kCrossover);
    for (int j = 0; j < MicBlock::kBands; ++j)
        band(image.data() + MIC_OFFSET + ITEM_SIZE * j, n++);
    crossover(image.data() + MIC_OFFSET + MicBlock::kCrossover);
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        BYTE* block = image.data() + MUSIC_OFFSET + MUSIC_SIZE * i;
        for (int j = 0; j < MusicBlock::kBands; ++j)
            band(block + ITEM_SIZE * j, n++);
        crossover(block + MusicBlock::kCrossover);
    }
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* block = image.data() + OUT_OFFSET + OUT_SIZE * i;
        for (int j = 0; j < OutBlock::kBands; ++j)
            band(block + ITEM_SIZE * j, n++);
        crossover(block + OutBlock::kCrossover);
    }
    return image;
}

void BM_LoadFromImage(benchmark::State& state)
{
    const CImage image = BusyImage();
    CKTV_Data model;
    model.SetOutPlotRect({40, 10, 640, 250});
    model.SetMusicPlotRect({40, 10, 640, 250});
    for (auto _ : state) {
        model.LoadFromImage(image, 0);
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
    IoLockGuard lock(g_ioLock);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.NextDirtyPacket());
}
BENCHMARK(BM_NextDirtyPacketIdle)->Unit(benchmark::kMicrosecond);

void BM_SetLevelAndMark(benchmark::State& state)
{
    InitAllData();
    CKTV_Data model;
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
