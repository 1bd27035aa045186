// Arbitrary bytes from the amplifier, delivered as 65-byte HID reports or as
// TCP chunks of varying size, through the frame assembler and the reply
// dispatcher. The first input byte chooses the delivery and the state.
#include "link/KTVCommand.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t kReportData = 64;

void CheckAssembler(const CFrameAssembler& assembler)
{
    if (assembler.AssembledCount() > CFrameAssembler::BUFFER_SIZE || assembler.SyncCount() < 0)
        std::abort();
    if (assembler.Ready() && assembler.PayloadLength() > CFrameAssembler::MAX_PAYLOAD)
        std::abort();
}

// The assembler alone, chunk by chunk.
void FeedAssembler(const std::uint8_t* data, std::size_t size, std::size_t chunk)
{
    CFrameAssembler assembler;
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = std::min(chunk, size - at);
        std::size_t used = 0;
        while (used < n) {
            used += assembler.Feed(data + at + used, n - used);
            CheckAssembler(assembler);
        }
        at += n;
    }
}

void FeedReports(CKTVCommand& command, const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, kReportData + 1> report{};
    for (std::size_t at = 0; at < size; at += kReportData) {
        report.fill(0);
        std::copy_n(data + at, std::min(kReportData, size - at), report.begin() + 1);
        command.OnHidReport(report.data(), static_cast<int>(report.size()));
    }
}

void FeedChunks(CKTVCommand& command, const std::uint8_t* data, std::size_t size, std::size_t chunk)
{
    for (std::size_t at = 0; at < size; at += chunk)
        command.OnNetBytes(data + at, static_cast<int>(std::min(chunk, size - at)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t control = data[0];
    ++data;
    --size;
    const std::size_t chunk = 1 + (control >> 2) % 400;

    InitImageDefaults();
    g_versionHandshake = control & 1;
    g_ioPaused = 0;
    CKTVCommand command;
    for (int i = 0; i < 4; ++i)
        command.PushPacket(BuildSystemReadPacket(SYS_SETTINGS, 0));

    if (control & 2)
        FeedReports(command, data, size);
    else
        FeedChunks(command, data, size, chunk);
    FeedAssembler(data, size, chunk);
    return 0;
}
