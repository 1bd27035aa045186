// Finding the amplifiers among the HID devices and sharing them between
// running copies of the program.
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/SettingsClaimStore.h"
#include "link/UsbLink.h"
#include "platform/core/Clock.h"
#include "platform/core/UdevHidMonitor.h"
#include "app/SharedTexts.h"
#include "app/WindowMessages.h"
#include "platform/core/ProcessIdentity.h"
#include "platform/core/SettingsCache.h"
#include "platform/core/SettingsStore.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A device that takes every report and never answers.
class CSilentHidDevice : public CHidDevice {
public:
    int Write(const std::uint8_t*, int) override { return static_cast<int>(HID_OUT_REPORT_SIZE); }
    int Read(std::uint8_t*, int) override { return 0; }
};

// Lists a fixed set of devices; when m_bOpens is set any path opens (to a
// silent device), listed or not, as a device number reused by another device
// does. m_opened keeps the paths opened.
class CListedHidBackend : public CHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return m_devices; }
    std::unique_ptr<CHidDevice> Open(const std::string& path) override
    {
        if (!m_bOpens)
            return nullptr;
        m_opened.push_back(path);
        return std::make_unique<CSilentHidDevice>();
    }
    void SetChangeHandler(ChangeHandler handler) override { m_handler = std::move(handler); }

    std::vector<HidDeviceInfo> m_devices;
    bool m_bOpens = false;
    std::vector<std::string> m_opened;
    ChangeHandler m_handler;
};

// Another running copy of the program: a child process with a link of its own
// on this process's settings. It picks a device when told to and keeps its
// claim until it is told to release it, to end, or is killed.
class CCopyProcess {
public:
    CCopyProcess()
    {
        if (::pipe(m_go) != 0 || ::pipe(m_result) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
            RunChild();
        ::close(m_go[0]);
        ::close(m_result[1]);
    }
    ~CCopyProcess() { End(); }
    CCopyProcess(const CCopyProcess&) = delete;
    CCopyProcess& operator=(const CCopyProcess&) = delete;

    void Go() const { (void)!::write(m_go[1], "g", 1); }
    // The path it picked, empty when it found none.
    std::string Picked() const { return Answer(); }
    // Releases its claim and forgets its device.
    void Release() const
    {
        (void)!::write(m_go[1], "r", 1);
        Answer();
    }
    void Kill() { Reap(SIGKILL); }
    void End() { Reap(0); }

private:
    [[noreturn]] void RunChild()
    {
        ::close(m_go[1]);
        ::close(m_result[0]);
        CSettingsClaimStore claims;
        CKTVCommand command;
        CUsbLink link(command, claims);
        for (char c = 0; ::read(m_go[0], &c, 1) == 1;) { // until the pipe closes
            std::string answer = "\n";
            if (c == 'g' && link.PickHidDevice())
                answer = link.DevicePath() + answer;
            if (c == 'r') {
                link.ReleaseHidPath();
                link.SetDevicePath("");
            }
            (void)!::write(m_result[1], answer.data(), answer.size());
        }
        ::_exit(0);
    }

    std::string Answer() const
    {
        std::string line;
        char c = 0;
        while (::read(m_result[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    void Reap(int signal)
    {
        if (m_pid <= 0)
            return;
        if (signal)
            ::kill(m_pid, signal);
        ::close(m_go[1]);
        ::close(m_result[0]);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    int m_go[2] = {-1, -1};
    int m_result[2] = {-1, -1};
    pid_t m_pid = -1;
};

class UsbClaimTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_backend.m_devices = {{"/dev/hidraw3", 0x0483, 0x5750, 0x0200},
                               {"/dev/hidraw4", 0x0483, 0x5750, 0x0100}, // another version
                               {"/dev/hidraw7", 0x0483, 0x5750, 0x0200}};
        CSettingsStore().DeleteKey(g_usbClaimKey); // each test starts with no claim key in this process's settings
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

// A remembered path whose device went is opened no more, whatever now answers
// under its number: it is forgotten and its claim released, and a picked
// path is one that enumeration lists.
TEST_F(UsbClaimTest, ARememberedPathOpensOnlyWhileEnumerationListsIt)
{
    const HidDeviceInfo other = m_backend.m_devices[2];
    struct Case {
        const char* name;
        std::vector<HidDeviceInfo> listed;
        bool pick; // through PickHidDevice, else OpenHidDevice straight away
        std::string opened;
    };
    const Case cases[] = {
        {"another amplifier listed, picked", {other}, true, "/dev/hidraw7"},
        {"none listed, picked", {}, true, ""},
        {"another amplifier listed, opened", {other}, false, ""},
        {"none listed, opened", {}, false, ""},
    };
    m_backend.m_bOpens = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_backend.m_devices = {{"/dev/hidraw3", 0x0483, 0x5750, 0x0200}};
        m_link.SetDevicePath("/dev/hidraw3");
        ASSERT_TRUE(m_link.OpenHidDevice());
        m_link.CloseHidDevice();
        ASSERT_TRUE(m_claims.ReadValue("/dev/hidraw3").has_value());
        m_backend.m_devices = c.listed; // unplugged; the number may serve another device by now
        m_backend.m_opened.clear();

        EXPECT_EQ(c.pick ? m_link.PickHidDevice() && m_link.OpenHidDevice() : m_link.OpenHidDevice(), !c.opened.empty());
        EXPECT_EQ(m_backend.m_opened, c.opened.empty() ? std::vector<std::string>{} : std::vector{c.opened});
        EXPECT_EQ(m_link.DevicePath(), c.opened);
        EXPECT_FALSE(m_claims.ReadValue("/dev/hidraw3").has_value());
        m_link.CloseHidDevice();
        m_link.ReleaseHidPath();
    }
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

TEST_F(UsbClaimTest, TwoCopiesPickingAtOnceNeverHoldTheSameDevice)
{
    CCopyProcess first, second;
    for (int round = 0; round < 100; ++round) {
        first.Go();
        second.Go();
        const std::string a = first.Picked(), b = second.Picked();
        ASSERT_FALSE(a.empty()) << "round " << round;
        ASSERT_FALSE(b.empty()) << "round " << round;
        ASSERT_NE(a, b) << "round " << round;
        first.Release();
        second.Release();
    }
}

TEST_F(UsbClaimTest, ClaimsOfEndedProcessesAreFreeAndALiveClaimIsNot)
{
    CCopyProcess copy;
    copy.Go();
    ASSERT_EQ(copy.Picked(), "/dev/hidraw3");
    EXPECT_FALSE(m_link.IsHidPathFree("/dev/hidraw3"));
    copy.Kill();
    EXPECT_TRUE(m_link.IsHidPathFree("/dev/hidraw3")) << "a killed copy holds nothing";

    const std::string self = CurrentProcessIdentity();
    const std::string reused = self.substr(0, self.find(' ')) + " 1"; // this id, another start time
    for (const std::string& data : {std::string("0"), reused, std::string("garbage")}) {
        m_claims.ClaimValue("/dev/hidraw3", data, [](const std::string&) { return true; });
        EXPECT_TRUE(m_link.IsHidPathFree("/dev/hidraw3")) << data;
    }
    ASSERT_TRUE(m_link.PickHidDevice());
    EXPECT_EQ(m_link.DevicePath(), "/dev/hidraw3");
    EXPECT_EQ(m_claims.ReadValue("/dev/hidraw3"), self);
}

// A FIFO in the settings file's place reads as empty and is never written: a
// claim cannot be made, so the device stays unused. A file over the size
// bound is refused as well, but this run's claims are held in memory.
TEST_F(UsbClaimTest, ASettingsFileThatCannotTakeAClaimLeavesTheDeviceUnusedUnlessItIsRefusedForItsSize)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<bool(const fs::path&)> make;
        bool opens;
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { return ::mkfifo(file.c_str(), 0600) == 0; }, false},
        {"a file over the bound",
         [](const fs::path& file) {
             std::ofstream(file) << "[Software\\\\Other]\nName=kept\n";
             fs::resize_file(file, CSettingsCache::kMaxFileSize + 1);
             return fs::file_size(file) == CSettingsCache::kMaxFileSize + 1;
         },
         true},
    };
    m_backend.m_bOpens = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(std::getenv("QRV410_CONFIG_DIR")) / c.name;
        fs::create_directories(folder);
        const CSettingsStore store(folder);
        ASSERT_TRUE(c.make(store.FilePath()));
        const auto stamp = fs::last_write_time(store.FilePath());
        CSettingsClaimStore claims(store);
        CUsbLink link(m_command, claims);
        g_hidActive = 0;

        testing::internal::CaptureStderr();
        EXPECT_EQ(link.PickHidDevice(), c.opens);
        EXPECT_EQ(link.DevicePath(), c.opens ? "/dev/hidraw3" : "");
        link.SetDevicePath("/dev/hidraw3");
        EXPECT_EQ(link.ClaimHidPath(), c.opens ? 1 : 0);
        EXPECT_EQ(link.OpenHidDevice(), c.opens);
        EXPECT_EQ(link.IsOpen(), c.opens);
        EXPECT_EQ(g_hidActive, c.opens ? 1 : 0);
        EXPECT_EQ(claims.ReadValue("/dev/hidraw3") == CurrentProcessIdentity(), c.opens);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::last_write_time(store.FilePath()), stamp) << "never written";
        link.CloseHidDevice();
        link.ReleaseHidPath();
        EXPECT_EQ(claims.ReadValue("/dev/hidraw3"), std::nullopt);
    }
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
