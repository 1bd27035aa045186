#include "link/KTVCommand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// A 312-byte output block reply arriving as five 65-byte HID reports:
// assembly, check, dispatch into the current image and the pop of the
// request.
static void BM_ParseOutputBlockReply(benchmark::State& state)
{
    InitImageDefaults();
    const std::vector<BYTE> payload(OUT_SIZE, 0x5A);
    const auto reply = BuildPacket({REPLY_DATA, 0, TYPE_OUTPUT, 3, 0, 0}, payload);
    std::vector<std::array<BYTE, HID_REPORT_SIZE>> reports;
    for (int at = 0; at < reply->GetLength(); at += HID_REPORT_DATA) {
        std::array<BYTE, HID_REPORT_SIZE> report{};
        std::copy_n(reply->GetBuffer() + at, std::min(HID_REPORT_DATA, reply->GetLength() - at), report.begin() + 1);
        reports.push_back(report);
    }

    CKTVCommand command;
    for (auto _ : state) {
        command.PushPacket(std::make_unique<CSendData>());
        int ended = 0;
        for (auto& report : reports)
            ended = command.OnHidReport(report.data(), HID_REPORT_SIZE);
        benchmark::DoNotOptimize(ended);
    }
    if (command.GetQueueCount() != 0)
        state.SkipWithError("a reply was not dispatched");
    state.SetBytesProcessed(state.iterations() * reply->GetLength());
    InitImageDefaults();
}
BENCHMARK(BM_ParseOutputBlockReply);
