// Arbitrary bytes from the amplifier, delivered as 65-byte HID reports or as
// TCP chunks of varying size, through the frame assembler and the reply
// dispatcher. The first input byte chooses the delivery and the state. A valid
// frame sent after the arbitrary bytes is always found, exactly once: no false
// start, cut frame or noise before it hides it.
#include "link/KTVCommand.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr std::size_t kReportData = 64;

void CheckAssembler(const CFrameAssembler& assembler)
{
    if (assembler.AssembledCount() > CFrameAssembler::BUFFER_SIZE || assembler.SyncCount() < 0)
        std::abort();
    if (assembler.Ready() && assembler.PayloadLength() > CFrameAssembler::MAX_PAYLOAD)
        std::abort();
}

// A reply that the arbitrary bytes do not hold the head of (its slot and index
// are chosen so), with no end byte before its last byte and no start byte after
// its first: only its own bytes can make a frame that ends with them.
std::vector<std::uint8_t> ReplyNotIn(const std::uint8_t* data, std::size_t size)
{
    constexpr int kHead = 6; // start byte, code, address, slot, type, index
    std::vector<bool> used(1 << 16);
    std::vector<std::uint8_t> reply;
    for (std::size_t at = 0; at + kHead <= size; ++at)
        if (data[at] == FRAME_START && data[at + 1] == REPLY_DATA && data[at + 2] == g_deviceAddress && data[at + 4] == TYPE_SYSTEM)
            used[static_cast<std::size_t>(data[at + 3] << 8 | data[at + 5])] = true;
    for (int key = 0; key < (1 << 16); ++key) {
        if (used[static_cast<std::size_t>(key)])
            continue;
        const std::uint8_t payload[] = {1, 2, 3, 4, 5};
        const auto packet = BuildPacket({REPLY_DATA, static_cast<BYTE>(key >> 8), TYPE_SYSTEM, static_cast<BYTE>(key & 0xFF), 0, 0}, payload);
        reply.assign(packet->GetBuffer(), packet->GetBuffer() + packet->GetLength());
        const bool endInside = std::find(reply.begin(), reply.end() - 1, FRAME_END) != reply.end() - 1;
        const bool startInside = std::find(reply.begin() + 4, reply.end(), FRAME_START) != reply.end();
        if (!endInside && !startInside)
            return reply;
    }
    std::abort(); // more heads than the input can hold
}

// True when the ready frame's last bytes are the reply's from its start byte.
bool EndsWith(const CFrameAssembler& assembler, const std::vector<std::uint8_t>& reply)
{
    const std::size_t length = static_cast<std::size_t>(assembler.PayloadLength() + CFrameAssembler::FRAME_TAIL_OVERHEAD);
    const std::size_t tail = reply.size() - 3;
    const std::uint8_t* end = assembler.Payload() - (FRAME_HEADER_SIZE - 3) + length;
    return length >= tail && std::equal(end - tail, end, reply.begin() + 3);
}

// The assembler alone, chunk by chunk: the arbitrary bytes, a zero byte (so
// that sync bytes at their end do not run into the reply's), a reply, and the
// end of the reader's wait, which drops every frame still incomplete. Exactly
// one frame ends with the reply's bytes.
void FeedAssembler(const std::uint8_t* data, std::size_t size, std::size_t chunk)
{
    std::vector<std::uint8_t> stream(data, data + size);
    stream.push_back(0);
    const std::vector<std::uint8_t> reply = ReplyNotIn(stream.data(), stream.size());
    stream.insert(stream.end(), reply.begin(), reply.end());

    CFrameAssembler assembler;
    int found = 0;
    const auto feed = [&](const std::uint8_t* bytes, std::size_t n) {
        std::size_t used = 0;
        do {
            used += assembler.Feed(bytes + used, n - used);
            CheckAssembler(assembler);
            found += assembler.Ready() && EndsWith(assembler, reply);
        } while (used < n || assembler.Ready());
    };
    for (std::size_t at = 0; at < stream.size(); at += chunk)
        feed(stream.data() + at, std::min(chunk, stream.size() - at));
    while (assembler.IsSynchronised()) { // the wait is over: no frame among these bytes completes
        assembler.DropIncomplete();
        feed(stream.data(), 0);
    }
    if (found != 1)
        std::abort();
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
    command.OnReplyWaitOver();
    FeedAssembler(data, size, chunk);
    return 0;
}
