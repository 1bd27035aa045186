/*
 * Tests CFrameAssembler, which takes reply bytes in chunks of any size, hunts for three sync bytes
 * and a start byte, and exposes one checked frame's header fields and payload once Ready is true.
 * Feed returns how many bytes it used and stops right behind a finished frame, so callers loop on
 * Feed and Ready until a chunk is used up. A bad check byte, a wrong end byte or an oversized
 * length drops the frame and the hunt goes on. DropIncomplete and IsIncompleteFor let a reader
 * give up on a frame that stops arriving.
 */
#include "link/FrameAssembler.h"

#include "ReplyFrames.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

// Bytes start at 0x6A and step by 7, wrapping within a byte, so index 0 is the sync value; n=8
// gives 6A 71 78 7F 86 8D 94 9B.
std::vector<BYTE> Payload(int n)
{
    std::vector<BYTE> payload(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        payload[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 7 + 0x6A); // sync and end bytes inside too
    return payload;
}

// Feeds the chunks in order; counts the frames that became ready.
int CountFrames(CFrameAssembler& assembler, const std::vector<std::vector<BYTE>>& chunks)
{
    int frames = 0;
    for (const auto& chunk : chunks) {
        std::size_t used = 0;
        while (used < chunk.size()) {
            // Feed may stop short of the chunk's end after a frame, so the rest is fed again;
            // Ready is read after every call so each frame is counted before the next Feed moves
            // on.
            used += assembler.Feed(chunk.data() + used, chunk.size() - used);
            frames += assembler.Ready();
        }
    }
    return frames;
}

TEST(FrameAssemblerTest, FrameSplitAtEveryPositionIsAssembledOnce)
{
    // 296 bytes needs both length bytes, since the high byte becomes 1; 8 stays within the low
    // byte.
    for (int n : {8, 296}) {
        const auto frame = Frame(REPLY_DATA, 3, TYPE_OUTPUT, 9, READ_TO_SLOT, Payload(n));
        // cut 0 puts everything in the tail and cut frame.size() everything in the head, so every
        // split point is tried: inside the sync bytes, the header, the payload, the check byte and
        // the end byte.
        for (std::size_t cut = 0; cut <= frame.size(); ++cut) {
            CFrameAssembler assembler;
            const std::vector<BYTE> head(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(cut));
            const std::vector<BYTE> tail(frame.begin() + static_cast<std::ptrdiff_t>(cut), frame.end());
            std::size_t used = assembler.Feed(head.data(), head.size());
            EXPECT_EQ(used, head.size());
            // Any shorter head must be taken whole and leave the assembler waiting for more.
            EXPECT_EQ(assembler.Ready(), cut == frame.size()) << "cut " << cut;
            if (!assembler.Ready())
                used += assembler.Feed(tail.data(), tail.size());
            ASSERT_TRUE(assembler.Ready()) << "n " << n << " cut " << cut;
            // Head and tail together must use exactly the frame's bytes, none beyond its end byte.
            EXPECT_EQ(used, frame.size());
            EXPECT_EQ(assembler.Code(), REPLY_DATA);
            EXPECT_EQ(assembler.Slot(), 3);
            EXPECT_EQ(assembler.Type(), TYPE_OUTPUT);
            EXPECT_EQ(assembler.Index(), 9);
            EXPECT_EQ(assembler.SubCode(), READ_TO_SLOT);
            ASSERT_EQ(assembler.PayloadLength(), n);
            EXPECT_EQ(std::vector<BYTE>(assembler.Payload(), assembler.Payload() + n), Payload(n));
        }
    }
}

TEST(FrameAssemblerTest, ByteByByteAndSeveralFramesInOneChunk)
{
    const auto a = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    const auto b = Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_VERSION, 0, Payload(11));
    const auto both = Concat(a, b);
    std::vector<std::vector<BYTE>> single;
    for (BYTE byte : both)
        single.push_back({byte});
    CFrameAssembler assembler;
    EXPECT_EQ(CountFrames(assembler, single), 2);

    // Feed stops right behind each frame, so the second is read on.
    CFrameAssembler chunked;
    // With both frames in one call only a.size() is used, which tells the caller where b begins.
    EXPECT_EQ(chunked.Feed(both.data(), both.size()), a.size());
    EXPECT_EQ(chunked.Code(), REPLY_OK);
    EXPECT_EQ(chunked.Feed(both.data() + a.size(), b.size()), b.size());
    EXPECT_TRUE(chunked.Ready());
    EXPECT_EQ(chunked.Index(), SYS_VERSION);
}

TEST(FrameAssemblerTest, SyncHunting)
{
    const auto frame = Frame(REPLY_OK, 0, TYPE_SYSTEM, 0, 0);
    const std::vector<BYTE> body(frame.begin() + 3, frame.end()); // from the EE byte on
    struct Case {
        const char* name;
        std::vector<std::vector<BYTE>> chunks;
        int frames;
    };
    // With a fourth 0x6A before the start byte the case expects no frame, so a run of four sync
    // bytes is not read as three.
    const std::vector<BYTE> fourSync = Concat({0x6A}, frame);
    // In the split case the assembler must remember two sync bytes across Feed calls; the garbage
    // cases show that stray 0xEE or short 0x6A runs restart the hunt without swallowing the real
    // frame behind them.
    const std::vector<Case> cases = {
        {"plain", {frame}, 1},
        {"zero before the sync bytes", {Concat({0x00}, frame)}, 1},
        {"four sync bytes do not start a frame", {fourSync}, 0},
        {"sync split across chunks", {{0x6A, 0x6A}, Concat({0x6A}, body)}, 1},
        {"garbage with stray start and sync bytes", {Concat({0xEE, 0x6A, 0xEE, 0x6A, 0x6A, 0x01, 0xAA, 0x00}, frame)}, 1},
        {"two sync bytes then a start byte", {Concat({0x6A, 0x6A, 0xEE}, frame)}, 1},
        {"zeros behind a frame", {Concat(frame, std::vector<BYTE>(40, 0))}, 1},
    };
    for (const auto& c : cases) {
        CFrameAssembler assembler;
        EXPECT_EQ(CountFrames(assembler, c.chunks), c.frames) << c.name;
    }
}

TEST(FrameAssemblerTest, BadFramesAreDroppedAndTheHuntGoesOn)
{
    const auto good = Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_STATUS, 0, Payload(15));
    auto badCheck = good;
    // The second-to-last byte holds the check byte, as built at the end of
    // LongestPayloadFillsTheBuffer, so one flipped bit must fail the check.
    badCheck[badCheck.size() - 2] ^= 0x01;
    auto badEnd = good;
    badEnd[good.size() - 1] = 0xAB;
    auto badPayload = good;
    // The header takes bytes 0 to 13, so byte 20 is payload byte 6; the check must catch a payload
    // change too.
    badPayload[20] ^= 0x10;
    // Announces 388 payload bytes: more than a reply may carry.
    auto tooLong = Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_STATUS, 0);
    // Bytes 12 and 13 hold the payload length, low byte first: 388 = 0x184 is written as 0x84,
    // 0x01.
    tooLong[12] = 388 & 0xFF;
    tooLong[13] = 388 >> 8;

    for (const auto& bad : {badCheck, badEnd, badPayload, tooLong}) {
        CFrameAssembler assembler;
        EXPECT_EQ(CountFrames(assembler, {bad}), 0);
        // After a dropped frame the assembler is back to hunting and holds no partial sync.
        EXPECT_FALSE(assembler.IsSynchronised());
        // The same assembler must still find the good frame even when it comes right behind the
        // bad one in one chunk.
        EXPECT_EQ(CountFrames(assembler, {Concat(bad, good)}), 1);
        EXPECT_EQ(assembler.Index(), SYS_STATUS);
    }
}

// Noise and cut frames in front of a good frame: the good frame is found once,
// at once when the bad frame fails on the bytes that follow, or when the
// reader's wait is over and the incomplete bad frame is dropped.
TEST(FrameAssemblerTest, AFailedOrIncompleteFrameNeverHidesTheFrameThatFollows)
{
    const auto good = Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_STATUS, 0, std::vector<BYTE>(15, 0x11));
    const auto other = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    // Fourteen header bytes announcing a payload that never comes. The good frame is 31 bytes (14
    // + 15 + check + end), so an announced 300 bytes covers it and nothing fails until
    // DropIncomplete. With 20 bytes the check and end positions fall inside the good frame and
    // fail there, so the buffered bytes are searched again at once. 0xFFFF is over the limit and
    // rejected at the header.
    auto announcing = [](int length) {
        return std::vector<BYTE>{0x6A, 0x6A, 0x6A, 0xEE, REPLY_DATA, 0, 0, TYPE_SYSTEM, SYS_STATUS, 0, 0, 0,
                                 static_cast<BYTE>(length & 0xFF), static_cast<BYTE>(length >> 8)};
    };
    const std::vector<BYTE> half(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        bool untilWaitOver; // the bad frame is still incomplete behind the good one
        int frames;         // good frames in all
    };
    const std::vector<Case> cases = {
        {"false start announcing 300 bytes", Concat(announcing(300), good), true, 1},
        {"false start announcing 20 bytes", Concat(announcing(20), good), false, 1},
        {"length field 0xFFFF", Concat(announcing(0xFFFF), good), false, 1},
        {"half a frame", Concat(half, good), false, 1},
        {"half a frame, the good frame and another", Concat(Concat(half, good), other), false, 2},
        {"a frame inside a false start's bytes", Concat(Concat(announcing(40), good), std::vector<BYTE>(30, 0)), false, 1},
    };
    for (const Case& c : cases) {
        // Chunks of 1 byte, 64 bytes and the whole input, so the result must not depend on where
        // Feed calls split.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{64}, c.bytes.size()}) {
            CFrameAssembler assembler;
            std::vector<std::vector<BYTE>> chunks;
            for (std::size_t at = 0; at < c.bytes.size(); at += chunk)
                chunks.emplace_back(c.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    c.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, c.bytes.size())));
            int found = 0, goodFound = 0;
            auto count = [&] {
                found += assembler.Ready();
                goodFound += assembler.Ready() && assembler.Index() == SYS_STATUS && assembler.PayloadLength() == 15;
            };
            for (const auto& piece : chunks)
                for (std::size_t used = 0; used < piece.size(); count())
                    used += assembler.Feed(piece.data() + used, piece.size() - used);
            EXPECT_EQ(goodFound, c.untilWaitOver ? 0 : 1) << c.name << ", chunks of " << chunk;
            assembler.DropIncomplete(); // the reader's wait is over
            // A Feed with no bytes lets the assembler search what it has already buffered; it is
            // repeated while frames keep coming, since one buffered run can hold more than one.
            for (assembler.Feed(nullptr, 0); assembler.Ready(); assembler.Feed(nullptr, 0))
                count();
            EXPECT_EQ(goodFound, 1) << c.name << ", chunks of " << chunk;
            EXPECT_EQ(found, c.frames) << c.name << ", chunks of " << chunk;
        }
    }
}

TEST(FrameAssemblerTest, AFrameCountsAsIncompleteFromItsStartByte)
{
    const auto frame = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    CFrameAssembler assembler;
    const std::int64_t before = MonotonicMs();
    assembler.Feed(frame.data(), 6);
    const std::int64_t after = MonotonicMs();
    // The start time lies between before and after; subtracting the call's duration keeps the
    // checked moment under 1000 ms past it. For example, before=100 and after=103 checks 1099.
    EXPECT_FALSE(assembler.IsIncompleteFor(after + 999 - (after - before), 1000));
    // after+1000 is at least 1000 ms past any start time in that range.
    EXPECT_TRUE(assembler.IsIncompleteFor(after + 1000, 1000));
    assembler.Feed(frame.data() + 6, frame.size() - 6);
    ASSERT_TRUE(assembler.Ready());
    EXPECT_FALSE(assembler.IsIncompleteFor(after + 1000, 1000)) << "a ready frame is complete";
}

TEST(FrameAssemblerTest, LongestPayloadFillsTheBuffer)
{
    std::vector<BYTE> frame = {0x6A, 0x6A, 0x6A, 0xEE, REPLY_DATA, 1, 0, 9, 0, 0, 0, 0,
                               CFrameAssembler::MAX_PAYLOAD & 0xFF, CFrameAssembler::MAX_PAYLOAD >> 8};
    frame.resize(frame.size() + CFrameAssembler::MAX_PAYLOAD, 0x55);
    frame.push_back(0);
    frame.push_back(FRAME_END);
    // The check byte is computed once the payload is in place, with a zero held at its position.
    frame[frame.size() - 2] = FrameCheckByte(frame);
    CFrameAssembler assembler;
    EXPECT_EQ(CountFrames(assembler, {frame}), 1);
    // A maximum payload plus header, check and end bytes fills the buffer exactly.
    EXPECT_EQ(assembler.AssembledCount(), CFrameAssembler::BUFFER_SIZE);
}

} // namespace
