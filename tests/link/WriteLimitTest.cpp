// The write limit the USB and TCP cycles share: a packet is written at most
// twice, and only a write that starts from the frame's first byte counts.
#include "link/KTVCommand.h"
#include "link/WriteCycle.h"
#include "platform/core/StopSignal.h"

#include <gtest/gtest.h>

namespace {

// The shared half of the write cycles, its limit open to the test and its
// loss reports counted.
class CLimitProbe : public CWriteCycle {
public:
    using CWriteCycle::CWriteCycle;
    using CWriteCycle::MayWrite;
    void RunCycle(const CStopSignal&) override {}
    void ReportLinkLost(const CStopSignal&) override { ++m_losses; }

    int m_losses = 0;
};

} // namespace

TEST(WriteLimit, CountsWritesFromTheFirstByteAndReportsEveryOneBeyondTheLimit)
{
    struct Case {
        const char* name;
        int writes;       // started from the first byte so far
        int reportsTaken; // of the frame's two, before this cycle
        bool may;
        int writesAfter;
        int losses;
    };
    const Case cases[] = {
        {"first write", 0, 0, true, 1, 0},
        {"refused once: written again", 1, 0, true, 2, 0},
        {"refused twice: lost", 2, 0, false, 2, 1},
        {"long past the limit: lost again", 5, 0, false, 5, 1},
        {"resumed part-way", 2, 1, true, 2, 0},
        {"written whole, only read", 2, 2, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTVCommand command;
        CLimitProbe cycle(command);
        CSendData packet;
        packet.SetBuffer(CSendData::Buffer(HID_REPORT_DATA + 10, 0xA5));
        packet.SetRetryCount(c.writes);
        for (int i = 0; i < c.reportsTaken; ++i)
            packet.NextHidReport();
        CStopSignal stop;

        EXPECT_EQ(cycle.MayWrite(packet, stop), c.may);
        EXPECT_EQ(packet.GetRetryCount(), c.writesAfter);
        EXPECT_EQ(cycle.m_losses, c.losses);
    }
}
