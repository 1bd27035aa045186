// Finding the amplifiers among the HID devices and sharing them between
// running copies of the program.
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/SettingsClaimStore.h"
#include "link/UsbLink.h"
#include "platform/core/Clock.h"
#include "platform/core/UdevHidMonitor.h"
#include "platform/core/WindowMessages.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Lists a fixed set of devices; none of them opens.
class CListedHidBackend : public CHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return m_devices; }
    std::unique_ptr<CHidDevice> Open(const std::string&) override { return nullptr; }
    void SetChangeHandler(ChangeHandler handler) override { m_handler = std::move(handler); }

    std::vector<HidDeviceInfo> m_devices;
    ChangeHandler m_handler;
};

class UsbClaimTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_backend.m_devices = {{"/dev/hidraw3", 0x0483, 0x5750, 0x0200},
                               {"/dev/hidraw4", 0x0483, 0x5750, 0x0100}, // another version
                               {"/dev/hidraw7", 0x0483, 0x5750, 0x0200}};
        m_claims.DeleteKey(); // each test starts with no claim key in this process's settings
    }

    CListedHidBackend m_backend;
    CScopedHidBackend m_installed{&m_backend};
    CSettingsClaimStore m_claims; // two links on one store act as two running copies
    CKTVCommand m_command;
    CUsbLink m_link{m_command, m_claims};
    CUsbLink m_otherCopy{m_command, m_claims};
};

} // namespace

TEST_F(UsbClaimTest, ListsOnlyMatchingVersionsAndPicksTheFirstFreePath)
{
    EXPECT_FALSE(m_claims.OpenKey());
    EXPECT_TRUE(m_link.IsHidPathFree("/dev/hidraw3")); // a missing key counts as free ...
    EXPECT_TRUE(m_claims.OpenKey());                   // ... and is created

    ASSERT_EQ(m_link.EnumerateHidDevices(), 1);
    EXPECT_EQ(m_link.DevicePaths(), (std::vector<std::string>{"/dev/hidraw3", "/dev/hidraw7"}));

    m_otherCopy.SetDevicePath("/dev/hidraw3");
    m_otherCopy.ClaimHidPath();
    ASSERT_TRUE(m_link.PickHidDevice());
    EXPECT_EQ(m_link.DevicePath(), "/dev/hidraw7");
    EXPECT_TRUE(m_link.PickHidDevice()); // a free path in use is kept
    EXPECT_EQ(m_link.DevicePath(), "/dev/hidraw7");

    m_link.ClaimHidPath();
    m_link.SetDevicePath("");
    EXPECT_FALSE(m_link.PickHidDevice()); // both taken
    EXPECT_EQ(m_link.DevicePath(), "");

    m_otherCopy.ReleaseHidPath();
    EXPECT_TRUE(m_link.PickHidDevice());
    EXPECT_EQ(m_link.DevicePath(), "/dev/hidraw3");
}

TEST_F(UsbClaimTest, NoMatchingDeviceReleasesEveryClaimAndStopsUsb)
{
    m_link.SetDevicePath("/dev/hidraw3");
    m_link.CreateUsbClaimKey();
    m_link.ClaimHidPath();
    g_hidActive = 1;
    m_backend.m_devices.resize(2);
    m_backend.m_devices[0].version = 0x0100;
    EXPECT_EQ(m_link.EnumerateHidDevices(), 0);
    EXPECT_TRUE(m_link.DevicePaths().empty());
    EXPECT_TRUE(m_link.IsHidPathFree("/dev/hidraw3"));
    EXPECT_EQ(g_hidActive, 0);
    EXPECT_FALSE(m_link.OpenHidDevice());
}

TEST_F(UsbClaimTest, DeviceNoticesReachTheViewAndForeignArrivalsAreSkipped)
{
    CScopedViewRecorder view;
    m_link.StartDeviceWatch();
    ASSERT_TRUE(m_backend.m_handler);
    m_backend.m_handler(EHidChange::Arrived, "/dev/hidraw4"); // not an amplifier (version)
    m_backend.m_handler(EHidChange::Arrived, "/dev/hidraw7");
    m_backend.m_handler(EHidChange::Removed, "/dev/hidraw9");
    ASSERT_EQ(view.Count(WM_DEVICECHANGE), 3);
    EXPECT_EQ(view.Messages()[2].wParam, DBT_DEVICEREMOVECOMPLETE);

    HidDeviceChange change;
    ASSERT_TRUE(m_link.NextDeviceChange(change));
    EXPECT_EQ(change.change, EHidChange::Arrived);
    EXPECT_EQ(change.path, "/dev/hidraw7");
    ASSERT_TRUE(m_link.NextDeviceChange(change));
    EXPECT_EQ(change.change, EHidChange::Removed);
    EXPECT_EQ(change.path, "/dev/hidraw9");
    EXPECT_FALSE(m_link.NextDeviceChange(change));
    m_link.StopDeviceWatch();
    EXPECT_FALSE(m_backend.m_handler);
}

TEST(UdevHidMonitor, StartsAndStopsPromptly)
{
    CUdevHidMonitor monitor;
    if (!monitor.Start([](EHidChange, const std::string&) {}))
        GTEST_SKIP() << "udev is not available";
    EXPECT_TRUE(monitor.IsRunning());
    CStopwatch watch;
    monitor.Stop();
    EXPECT_FALSE(monitor.IsRunning());
    EXPECT_LT(watch.ElapsedMs(), 500.0);
}
