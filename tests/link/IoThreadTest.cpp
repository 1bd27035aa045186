// The device I/O thread: its events, suspend and resume, the choice of cycle,
// and bounded stopping.
#include "link/DeviceIo.h"
#include "link/IoCycle.h"
#include "link/LinkState.h"
#include "platform/core/Clock.h"
#include "platform/core/EventSet.h"
#include "platform/core/StopSignal.h"
#include "TransportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts its cycles; with block set, a cycle waits until it is stopped or unblocked.
class CCountingCycle : public CIoCycle {
public:
    void RunCycle(const CStopSignal& stop) override
    {
        ++m_cycles;
        if (m_block)
            while (!stop.IsRequested() && !m_unblocked)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Unblock() override { m_unblocked = true; }
    void OnIoStart() override { ++m_starts; }
    void OnIoStopped() override { ++m_stops; }

    std::atomic<int> m_cycles{0};
    std::atomic<int> m_starts{0};
    std::atomic<int> m_stops{0};
    std::atomic<bool> m_block{false};
    std::atomic<bool> m_unblocked{false};
};

class IoThreadTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (auto* flag : {&g_linkType, &g_hidActive, &g_tcpConnected, &g_ioPaused, &g_fwUpdateMode, &g_fwAbort, &g_fwIoStop})
            *flag = 0;
        g_linkType = LINK_USB;
        m_io.SetFirmwareCycles(&m_usbFirmware, &m_netFirmware);
    }
    void TearDown() override { m_io.StopIo(1); }

    // True when the cycle count still grows after a while.
    static bool KeepsCycling(const CCountingCycle& cycle)
    {
        int before = cycle.m_cycles;
        return Eventually([&] { return cycle.m_cycles >= before + 3; });
    }

    std::atomic<int> m_connected{0};
    CCountingCycle m_usb, m_net, m_usbFirmware, m_netFirmware;
    CDeviceIo m_io{m_connected, &m_usb, &m_net};
};

} // namespace

TEST(EventSet, WaitReportsTheLowestSetEventAndEventsStaySet)
{
    CEventSet events(4);
    EXPECT_EQ(events.Wait(0), CEventSet::kTimeout);
    events.Set(3);
    events.Set(1);
    EXPECT_EQ(events.Wait(0), 1);
    EXPECT_EQ(events.Wait(0), 1); // manual reset
    events.Reset(1);
    EXPECT_EQ(events.Wait(0), 3);
    events.ResetAll();
    EXPECT_FALSE(events.IsSet(3));
}

TEST(EventSet, AResumeBeforeTheWaitIsNotLost)
{
    CEventSet events(2);
    events.Resume();
    EXPECT_TRUE(events.WaitForResume(0, 0));
    EXPECT_FALSE(events.WaitForResume(0, 0)); // consumed
    std::thread waker([&] { events.Set(0); });
    EXPECT_TRUE(events.WaitForResume(0, 5000)); // the wake-on event ends it too
    waker.join();
}

TEST_F(IoThreadTest, StartRunsWriteCyclesUntilStopAndAFreshThreadAfterwards)
{
    m_io.StartIo();
    EXPECT_EQ(m_connected, 1);
    EXPECT_EQ(g_hidActive, 1);
    EXPECT_TRUE(KeepsCycling(m_usb));
    EXPECT_EQ(m_net.m_cycles, 0);

    EXPECT_EQ(m_io.StopIo(1), 1);
    EXPECT_FALSE(m_io.HasThread());
    EXPECT_EQ(m_connected, 0);
    EXPECT_EQ(g_hidActive, 0);
    EXPECT_EQ(m_usb.m_stops, 1);
    for (auto e : {CDeviceIo::IO_QUIT, CDeviceIo::IO_SUSPEND, CDeviceIo::IO_FIRMWARE, CDeviceIo::IO_WRITE})
        EXPECT_FALSE(m_io.IsEventSet(e));

    m_io.StartIo();
    EXPECT_EQ(m_usb.m_starts, 2);
    EXPECT_TRUE(KeepsCycling(m_usb));
}

TEST_F(IoThreadTest, QuitWinsOverAWriteEventSetWithIt)
{
    m_io.CreateIoThread();
    m_io.SetEvent(CDeviceIo::IO_WRITE);
    m_io.SetEvent(CDeviceIo::IO_QUIT);
    m_io.ResumeIoThread();
    EXPECT_TRUE(Eventually([&] { return m_io.IsAlive() == 0; }));
    EXPECT_EQ(m_usb.m_cycles, 0);
}

TEST_F(IoThreadTest, SuspendedThreadStopsCyclingAndStillStopsPromptly)
{
    m_io.StartIo();
    ASSERT_TRUE(KeepsCycling(m_usb));
    m_io.SetEvent(CDeviceIo::IO_SUSPEND);
    ASSERT_TRUE(Eventually([&] { return m_io.IsRunning() == 0; }));
    int frozen = m_usb.m_cycles;
    m_io.ResumeIoThread(); // resumed, it suspends itself again while the event is set
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(m_usb.m_cycles, frozen + 1);

    CStopwatch watch;
    m_io.StopIo(1);
    EXPECT_LT(watch.ElapsedMs(), 1500.0);
    EXPECT_FALSE(m_io.IsEventSet(CDeviceIo::IO_SUSPEND));
}

TEST_F(IoThreadTest, CycleChoiceFollowsLinkTypeModeAndFlags)
{
    g_fwUpdateMode = 1; // the first start chooses the firmware cycle
    m_io.StartIo();
    EXPECT_TRUE(KeepsCycling(m_usbFirmware));
    EXPECT_EQ(m_usb.m_cycles, 0);
    g_fwIoStop = 1; // ends the firmware cycles
    EXPECT_TRUE(Eventually([&] { return !m_io.IsEventSet(CDeviceIo::IO_FIRMWARE); }));
    m_io.StopIo(1);

    g_fwUpdateMode = 0;
    g_linkType = LINK_TCP; // the network cycle runs only while the socket is connected
    m_io.StartIo();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(m_net.m_cycles, 0);
    g_tcpConnected = 1;
    EXPECT_TRUE(KeepsCycling(m_net));

    g_ioPaused = 1; // an empty data reply pauses the write cycle ...
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int paused = m_net.m_cycles;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(m_net.m_cycles, paused);
    m_io.StartIo(); // ... until the next start, which keeps the thread
    EXPECT_EQ(m_net.m_starts, 2);
    EXPECT_TRUE(KeepsCycling(m_net));
    EXPECT_EQ(m_usb.m_cycles, 0);
}

TEST_F(IoThreadTest, StopCutsABlockedCycleShort)
{
    m_usb.m_block = true;
    m_io.StartIo();
    ASSERT_TRUE(Eventually([&] { return m_usb.m_cycles > 0; }));
    CStopwatch watch;
    m_io.StopIo(0);
    EXPECT_LT(watch.ElapsedMs(), 1500.0);
    EXPECT_FALSE(m_io.HasThread());
    EXPECT_EQ(m_connected, 1); // the exit path leaves the flags alone
}
