/*
 * Checks how CSendData splits a frame into HID output reports in g_hidOutReport. Byte 0 stays
 * zero, bytes 1 to 64 carry successive 64-byte chunks and the last chunk is padded with zeros.
 * NextHidReport returns 0 once the frame is used up, ResetChunks starts again, and SetLength can
 * shorten the frame but not lengthen it.
 */
#include "model/SendData.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

CSendData PacketOf(int length)
{
    Bytes frame(length);
    // Fills the frame with 1, 2, 3 and so on, wrapping after 255, so each chunk's position shows
    // in its values.
    std::iota(frame.begin(), frame.end(), std::uint8_t(1));
    CSendData packet;
    packet.SetBuffer(frame);
    return packet;
}

// Every report the packet yields, as report bytes 1..64.
std::vector<Bytes> Reports(CSendData& packet)
{
    std::vector<Bytes> reports;
    // Prefilled with 0xEE, so the padding must be written as zeros rather than left over.
    g_hidOutReport.fill(0xEE);
    while (packet.NextHidReport()) {
        EXPECT_EQ(g_hidOutReport[0], 0);
        reports.emplace_back(g_hidOutReport.begin() + 1, g_hidOutReport.end());
    }
    return reports;
}

TEST(SendDataTest, FramesAreCutIntoSixtyFourByteReports)
{
    struct Case {
        int length, reports, lastBytes;
    };
    // 312 bytes make 4 full reports plus a fifth that holds 56 bytes (312 - 256).
    for (const Case c : {Case{24, 1, 24}, Case{64, 1, 64}, Case{65, 2, 1}, Case{312, 5, 56}}) {
        SCOPED_TRACE(c.length);
        CSendData packet = PacketOf(c.length);
        const auto reports = Reports(packet);
        ASSERT_EQ(int(reports.size()), c.reports);
        Bytes joined;
        for (const auto& r : reports)
            joined.insert(joined.end(), r.begin(), r.end());
        Bytes expected(c.length);
        std::iota(expected.begin(), expected.end(), std::uint8_t(1));
        expected.resize(reports.size() * HID_REPORT_DATA, 0);
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(packet.NextHidReport(), 0);
    }
}

TEST(SendDataTest, ResetChunksStartsAgainFromByteZero)
{
    CSendData packet = PacketOf(100);
    ASSERT_EQ(packet.NextHidReport(), 1);
    packet.ResetChunks();
    ASSERT_EQ(packet.NextHidReport(), 1);
    EXPECT_EQ(g_hidOutReport[1], 1);
    ASSERT_EQ(packet.NextHidReport(), 1);
    EXPECT_EQ(g_hidOutReport[1], 65);
}

TEST(SendDataTest, LengthNeverExceedsTheBuffer)
{
    CSendData empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.NextHidReport(), 0);

    CSendData packet = PacketOf(24);
    // A length beyond the 24 bytes held is clamped to 24.
    packet.SetLength(500);
    EXPECT_EQ(packet.GetLength(), 24);
    packet.SetLength(10);
    EXPECT_EQ(packet.GetLength(), 10);
    ASSERT_EQ(Reports(packet).size(), 1u);
    // After cutting to 10, data byte 10 (value 10) is the last one sent and byte 11 is zero
    // padding.
    EXPECT_EQ(g_hidOutReport[10], 10);
    EXPECT_EQ(g_hidOutReport[11], 0);
}
} // namespace
