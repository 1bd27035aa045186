/*
 * Times building one output item-write packet, and cutting frames of 24 and 312 bytes into HID
 * output reports, counting bytes cut per second.
 */
#include "model/FrameBuilder.h"

#include <benchmark/benchmark.h>

static void BM_BuildItemWrite(benchmark::State& state)
{
    InitImageDefaults();
    // Outputs 3 and 4 get the same link-group value before output 3's item 12 is built.
    g_outLinkGroup[3] = 1;
    g_outLinkGroup[4] = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildItemWritePacket(TYPE_OUTPUT, 3, 12));
    // Restores the defaults so the link-group change does not leak into later benchmarks.
    InitImageDefaults();
}
BENCHMARK(BM_BuildItemWrite);

// Cuts a frame of the given length into 65-byte output reports.
static void BM_HidChunking(benchmark::State& state)
{
    CSendData packet;
    packet.SetBuffer(CSendData::Buffer(state.range(0), 0x5A));
    for (auto _ : state) {
        // Rewinds the chunk position so each iteration cuts the whole frame again.
        packet.ResetChunks();
        while (packet.NextHidReport())
            benchmark::DoNotOptimize(g_hidOutReport.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HidChunking)->Arg(24)->Arg(312);
