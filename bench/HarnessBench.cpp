/*
 * Times one read of the monotonic millisecond clock.
 */
#include "platform/core/Clock.h"

#include <benchmark/benchmark.h>

static void BM_MonotonicClock(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MonotonicMs());
}
BENCHMARK(BM_MonotonicClock);
