// A HID device whose writes wait no longer than their limit, over a device
// whose writes wait at a gate, as hid_write waits in the kernel.
#include "link/BoundedHidDevice.h"
#include "link/HidCloser.h"
#include "TransportTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kHidReport = static_cast<int>(HID_OUT_REPORT_SIZE);
constexpr int kLimitMs = 20;
constexpr int kPatientMs = 10000; // a wait for a write that is bound to return

// What the gated device did: the first data byte of each report it wrote,
// and whether it was closed. Its writes wait until the gate opens.
class CGate {
public:
    void Open(int result)
    {
        {
            std::lock_guard lock(m_mutex);
            m_bOpen = true;
            m_result = result;
        }
        m_changed.notify_all();
    }
    int Pass(const std::uint8_t* report)
    {
        std::unique_lock lock(m_mutex);
        ++m_nWaiting;
        m_changed.wait_for(lock, std::chrono::milliseconds(kPatientMs), [this] { return m_bOpen; });
        --m_nWaiting;
        m_written.push_back(report[1]);
        return m_result;
    }
    void Close()
    {
        std::lock_guard lock(m_mutex);
        m_bClosed = true;
    }
    int Waiting() const { return Get(m_nWaiting); }
    std::vector<std::uint8_t> Written() const { return Get(m_written); }
    bool Closed() const { return Get(m_bClosed); }

private:
    template <class T> T Get(const T& value) const
    {
        std::lock_guard lock(m_mutex);
        return value;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = false;
    int m_result = -1;
    int m_nWaiting = 0;
    std::vector<std::uint8_t> m_written;
    bool m_bClosed = false;
};

class CGatedDevice : public CHidDevice {
public:
    explicit CGatedDevice(CGate& gate) : m_gate(gate) {}
    ~CGatedDevice() override { m_gate.Close(); }
    int Write(const std::uint8_t* report, int) override { return m_gate.Pass(report); }
    int Read(std::uint8_t*, int) override { return 0; }

private:
    CGate& m_gate;
};

std::array<std::uint8_t, HID_OUT_REPORT_SIZE> Report(std::uint8_t tag)
{
    std::array<std::uint8_t, HID_OUT_REPORT_SIZE> report{};
    report[1] = tag;
    return report;
}

class BoundedHidDeviceTest : public testing::Test {
protected:
    int Write(std::uint8_t tag, int limitMs = kLimitMs) { return m_device->Write(Report(tag).data(), limitMs); }

    CGate m_gate;
    CHidCloser m_closer;
    std::unique_ptr<CBoundedHidDevice> m_device =
        std::make_unique<CBoundedHidDevice>(std::make_unique<CGatedDevice>(m_gate), m_closer);
};

using Tags = std::vector<std::uint8_t>;

} // namespace

TEST_F(BoundedHidDeviceTest, AWriteNotTakenInTimeReturnsNothingAndTheReportsBehindItFollowInOrder)
{
    EXPECT_EQ(Write(1), 0);
    EXPECT_EQ(Write(2), 0);
    EXPECT_EQ(m_gate.Written(), Tags{});

    m_gate.Open(kHidReport);
    EXPECT_TRUE(Eventually([&] { return m_gate.Written() == Tags{1, 2}; }));
    EXPECT_EQ(Write(3, kPatientMs), kHidReport);
    EXPECT_EQ(m_gate.Written(), (Tags{1, 2, 3}));
}

// The reports queued behind the failed write are not written, and the next
// write fails without reaching the device.
TEST_F(BoundedHidDeviceTest, ABackgroundWriteThatFailedFailsTheNextWrite)
{
    EXPECT_EQ(Write(1), 0);
    EXPECT_EQ(Write(2), 0);
    m_gate.Open(-1);
    EXPECT_EQ(Write(3, kPatientMs), -1);
    EXPECT_EQ(Write(4, kPatientMs), -1);
    EXPECT_EQ(m_gate.Written(), Tags{1});
}

// The device is not closed under its own write: its writer closes it once the
// write returns, and drops the reports queued behind it.
TEST_F(BoundedHidDeviceTest, DestroyingItDuringAHeldWriteWaitsForNothing)
{
    EXPECT_EQ(Write(1), 0);
    ASSERT_TRUE(Eventually([&] { return m_gate.Waiting() == 1; }));
    EXPECT_EQ(Write(2), 0);

    m_device.reset();
    EXPECT_EQ(m_gate.Waiting(), 1);
    EXPECT_FALSE(m_gate.Closed());

    m_gate.Open(kHidReport);
    EXPECT_TRUE(Eventually([&] { return m_gate.Closed(); }));
    EXPECT_EQ(m_gate.Written(), Tags{1});
}
