// Firmware updates through the I/O thread's firmware cycles against the
// simulated amplifier's loader, over loopback TCP and its fake HID device.
#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpSimulator.h"

#include "link/DeviceLink.h"
#include "link/FirmwareLink.h"
#include "link/FirmwareProtocol.h"
#include "link/LinkState.h"
#include "link/MemoryClaimStore.h"
#include "link/TransportTestSupport.h"
#include "model/FrameBuilder.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/core/IoLock.h"
#include "app/WindowMessages.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace {

using Bytes = std::vector<BYTE>;
enum class ETransport { Tcp, Hid };

// The DSP body length that, after the four-byte WDSP tag, puts the embedded MCU file's tag exactly
// at offset kFirmwareSecondTag.
constexpr std::size_t kDspBody = kFirmwareSecondTag - 4;

// An MCU-only image: the WMCU tag, four fixed header bytes, then dataBytes generated bytes masked
// below 0x80; for example i = 30 gives 151 & 0x7F = 23.
Bytes McuFile(std::size_t dataBytes)
{
    Bytes file{'W', 'M', 'C', 'U', 0x11, 0x22, 0x33, 0x44};
    for (std::size_t i = 0; i < dataBytes; ++i)
        file.push_back(static_cast<BYTE>(i * 5 + 1) & 0x7F);
    return file;
}

// A DSP-with-MCU image: WDSP, kDspBody bytes whose pattern shifts every 512 bytes through i >> 9,
// then a whole McuFile. Its size, kFirmwareSecondTag + 8 + mcuData, is above kFirmwareSecondTag,
// and that is how the test tells the two kinds apart.
Bytes DspMcuFile(std::size_t mcuData)
{
    Bytes file{'W', 'D', 'S', 'P'};
    for (std::size_t i = 0; i < kDspBody; ++i)
        file.push_back(static_cast<BYTE>(i * 3 + (i >> 9)));
    const Bytes mcu = McuFile(mcuData);
    file.insert(file.end(), mcu.begin(), mcu.end());
    return file;
}

// Records every status text and the latest progress. Each member takes m_mutex, so the test thread
// reads whole updates while the firmware transfer reports them.
class CRecordingDisplay : public CFirmwareDisplay {
public:
    void ShowStatus(EFirmwareText text) override
    {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(text);
    }
    void SetProgress(int pos, int upper) override
    {
        std::lock_guard lock(m_mutex);
        m_pos = pos;
        m_upper = upper;
        ++m_progressCalls;
    }
    std::vector<EFirmwareText> Texts() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }
    // Counts on the copy from Texts, so the lock is not held while counting.
    int Count(EFirmwareText text) const
    {
        const auto texts = Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    int ProgressCalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_progressCalls;
    }
    // Returns pos and upper from one locked read, so the two always belong to the same SetProgress
    // call.
    std::pair<int, int> Progress() const
    {
        std::lock_guard lock(m_mutex);
        return {m_pos, m_upper};
    }

private:
    mutable std::mutex m_mutex;
    std::vector<EFirmwareText> m_texts;
    int m_pos = 0;
    int m_upper = 0;
    int m_progressCalls = 0;
};

// Each test gets a fresh simulator serving TCP and a fake HID device, link objects built around
// it, and short loader and firmware timings, so retries and restarts fit the tests' limits.
class FirmwareUpdateE2eTest : public testing::TestWithParam<ETransport> {
protected:
    void SetUp() override
    {
        InitAllData();
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
        g_fwUpdateMode = 0;
        g_fwAbort = 0;
        g_fwIoStop = 0;
        g_versionHandshake = 0;
        g_deviceIp = "127.0.0.1";
        // Port 0 takes any free port, and the port chosen is read back for the link to connect to.
        ASSERT_TRUE(m_amp.StartTcp(0));
        g_tcpPort = m_amp.TcpPort();
        // With a 200 ms restart, the wait after an update stays short.
        // DeviceNotBackAfterApplyFails raises it to 3000 ms.
        m_amp.WithLoader([](CAmpLoader& l) { l.SetRestartMs(200); });
        m_firmware.SetTimings({200, 900, 300}, {200, 900, 300});
        m_firmware.m_transfer.SetDisplay(m_display);
    }

    void TearDown() override
    {
        m_firmware.m_transfer.SetDisplay(nullptr);
        m_io.StopIo(1);
        m_net.StopPingThread(0);
        m_usb.CloseHidDevice();
        m_net.Close();
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
        g_fwUpdateMode = 0;
        g_fwIoStop = 0; // else the next reachability check waits for a restart
        g_fwAbort = 0;
    }

    bool Hid() const { return GetParam() == ETransport::Hid; }

    // Over HID, the device is picked and opened for up to 3 s. Over TCP, the ping timer runs for
    // up to 20 s when the amplifier is not yet reachable, and success needs Connect to return 1.
    bool OpenTransport()
    {
        if (Hid()) {
            g_linkType = LINK_USB;
            // Cleared before picking, since after an update the device comes back under a new
            // path.
            m_usb.SetDevicePath("");
            return Eventually([&] { return m_usb.PickHidDevice() && m_usb.OpenHidDevice(); }, 3000);
        }
        if (!m_net.IsReachable()) {
            m_net.StartPingTimer();
            // after an update the check waits for the amplifier's restart first
            const bool found = Eventually([&] { return m_net.IsReachable() == 1; }, 20000);
            m_net.StopPingThread(1);
            if (!found)
                return false;
        }
        g_linkType = LINK_TCP;
        g_tcpConnected = m_net.Connect();
        return g_tcpConnected == 1;
    }

    // Loads the file and opens the link in update mode, as the dialog does.
    void StartUpdate(const Bytes& file)
    {
        CFirmwareImage image;
        ASSERT_TRUE(image.Load(file));
        m_firmware.m_transfer.Begin(image);
        ASSERT_TRUE(OpenTransport());
        {
            IoLockGuard lock(g_ioLock);
            // Emptied under g_ioLock, so no packet from an earlier run goes ahead of the update.
            m_command.ClearQueue();
        }
        // Set before StartIo, so the thread runs firmware cycles from its first cycle.
        g_fwUpdateMode = 1;
        m_io.StartIo();
    }

    // The view's answer to the end of an update or a lost link: stop, close,
    // leave update mode.
    void CloseAsTheView()
    {
        m_io.StopIo(1);
        g_fwUpdateMode = 0;
        m_usb.CloseHidDevice();
        m_usb.ReleaseHidPath();
        m_net.Close();
        g_tcpConnected = 0;
        IoLockGuard lock(g_ioLock);
        m_command.ClearQueue();
    }

    // The amplifier is found and answers the normal protocol again.
    void ExpectNormalLinkAgain()
    {
        // Faults injected for the failure are dropped, so they do not hit the version read.
        m_amp.ClearFaults();
        ASSERT_TRUE(OpenTransport());
        {
            IoLockGuard lock(g_ioLock);
            m_command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));
        }
        // Cleared after queueing, so WaitFor sees only this run's version message.
        m_view.Clear();
        m_io.StartIo();
        EXPECT_TRUE(m_view.WaitFor(WM_DEVICE_VERSION));
    }

    // The amplifier restarts after the end: over USB it comes back under a new
    // path; over TCP the link looks for it again, as the view has it do.
    void WaitForRestart()
    {
        if (!Hid()) {
            m_net.LookAgain();
            return;
        }
        const std::string updatedPath = m_usb.DevicePath();
        // Compares against the path the link had open during the update, within Eventually's
        // default limit.
        ASSERT_TRUE(Eventually([&] { return m_amp.Hid().IsPlugged() && m_amp.Hid().DeviceInfo().path != updatedPath; }));
    }

    void NewDisplay()
    {
        // A fresh display per update, so texts and counts from the previous one are not counted
        // again, for example a second Success.
        m_display = std::make_shared<CRecordingDisplay>();
        m_firmware.m_transfer.SetDisplay(m_display);
    }

    // A failure shows as one WM_LINK_LOST within 20 s, with no finish message and no Success text.
    // After it, the view's close must still leave a working normal link.
    void ExpectFailure()
    {
        ASSERT_TRUE(m_view.WaitFor(WM_LINK_LOST, 1, std::chrono::seconds(20)));
        EXPECT_EQ(m_view.Count(WM_FIRMWARE_FINISHED), 0);
        EXPECT_EQ(m_display->Count(EFirmwareText::Success), 0);
        CloseAsTheView();
        ExpectNormalLinkAgain();
    }

    CAmpSimulator m_amp;
    CScopedHidBackend m_hidScope{&m_amp.Hid()};
    CScopedNetBackend m_netScope{&m_amp.Net()};
    CScopedViewRecorder m_view;
    CMemoryClaimStore m_claims;
    std::atomic<int> m_connected{0};
    CDeviceLink m_link{m_claims, m_connected};
    CFirmwareLink m_firmware{m_link};
    std::shared_ptr<CRecordingDisplay> m_display = std::make_shared<CRecordingDisplay>();
    // These references are declared after m_link, so they bind to members that are already built.
    CKTVCommand& m_command = m_link.m_command;
    CNet_Socket& m_net = m_link.m_netLink;
    CUsbLink& m_usb = m_link.m_usb;
    CDeviceIo& m_io = m_link.m_io;
};

TEST_P(FirmwareUpdateE2eTest, UpdatesMcuOnlyAndDspWithMcu)
{
    // Both images run in turn on one fixture. Each ends with the restart, the view's close, a new
    // display and a working normal link, so the second update starts from a clean state.
    for (const Bytes& file : {McuFile(100), DspMcuFile(150)}) {
        SCOPED_TRACE(file.size());
        m_view.Clear();
        // Taken before the update, to compare with the path the device returns under and with the
        // loader's end count afterwards.
        const std::string firstPath = m_amp.Hid().DeviceInfo().path;
        const int ends = m_amp.WithLoader([](CAmpLoader& l) { return l.Ends(); });
        StartUpdate(file);
        ASSERT_TRUE(m_view.WaitFor(WM_FIRMWARE_FINISHED, 1, std::chrono::seconds(60)));
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0);
        EXPECT_EQ(m_display->Count(EFirmwareText::Success), 1);
        EXPECT_EQ(m_display->Progress().first, m_display->Progress().second);
        const bool dsp = file.size() > kFirmwareSecondTag;
        const std::size_t mcuStart = dsp ? kFirmwareSecondTag + 4 : 4;
        // over TCP the update ends once HEXEnd was sent, maybe before it arrived
        ASSERT_TRUE(Eventually([&] { return m_amp.WithLoader([](CAmpLoader& l) { return l.Ends(); }) > ends; }));
        m_amp.WithLoader([&](CAmpLoader& l) {
            EXPECT_EQ(l.CheckOutcome(), CAmpLoader::ECheck::Matched);
            const Bytes mcu = l.Mcu();
            // For McuFile(100), the file is 108 bytes and mcuStart is 4. So the loader's first 104
            // MCU bytes must equal the file from byte 4, and every byte after them must be 0xFF.
            ASSERT_GE(mcu.size(), file.size() - mcuStart);
            EXPECT_TRUE(std::equal(file.begin() + std::ptrdiff_t(mcuStart), file.end(), mcu.begin()));
            EXPECT_TRUE(std::all_of(mcu.begin() + std::ptrdiff_t(file.size() - mcuStart), mcu.end(),
                                    [](BYTE b) { return b == 0xFF; }));
            if (dsp) {
                // The loader's DSP memory, over its own length, must match the file from just
                // after the WDSP tag.
                EXPECT_TRUE(std::equal(l.Dsp().begin(), l.Dsp().end(), file.begin() + 4));
            }
        });
        if (Hid()) {
            EXPECT_NE(m_usb.DevicePath(), firstPath); // reopened under the path it came back with
        }
        WaitForRestart();
        CloseAsTheView();
        NewDisplay();
        ExpectNormalLinkAgain();
        CloseAsTheView();
    }
}

// The failures that only one transport has.
class FirmwareUsbUpdateE2eTest : public FirmwareUpdateE2eTest {};
// These subclasses exist only to be instantiated with a single transport below.
class FirmwareTcpUpdateE2eTest : public FirmwareUpdateE2eTest {};

TEST_P(FirmwareUpdateE2eTest, ADroppedDataBlockFails)
{
    // With count -1, every HEX data block is dropped, so the update can never complete.
    m_amp.Inject({.kind = EAmpFault::Drop, .match = {.type = TYPE_SYSTEM, .index = FW_HEX_DATA}, .count = -1});
    StartUpdate(McuFile(200));
    ExpectFailure();
}

TEST_P(FirmwareUsbUpdateE2eTest, EndRefusedFails)
{
    m_amp.Inject({.kind = EAmpFault::Refuse, .match = {.type = TYPE_SYSTEM, .index = FW_HEX_END}});
    StartUpdate(McuFile(60));
    ExpectFailure();
}

TEST_P(FirmwareUsbUpdateE2eTest, EraseRequestRefusedIsSentAgainUpToFourTimes)
{
    const Bytes file = DspMcuFile(60);
    auto erases = [&] {
        const auto requests = m_amp.Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const SAmpRequest& r) { return r.index == FW_DSP_REQUEST_INFO; });
    };
    // Three refusals, then acceptance: 3 + 1 = 4 erase requests and a finished update.
    m_amp.Inject({.kind = EAmpFault::Refuse, .match = {.type = TYPE_SYSTEM, .index = FW_DSP_REQUEST_INFO}, .count = 3});
    StartUpdate(file);
    ASSERT_TRUE(m_view.WaitFor(WM_FIRMWARE_FINISHED, 1, std::chrono::seconds(60)));
    EXPECT_EQ(erases(), 4);
    WaitForRestart();
    CloseAsTheView();
    NewDisplay();
    m_amp.ClearRequests();
    m_view.Clear();
    // Four refusals use up every attempt, counted from ClearRequests, so this run fails.
    m_amp.Inject({.kind = EAmpFault::Refuse, .match = {.type = TYPE_SYSTEM, .index = FW_DSP_REQUEST_INFO}, .count = 4});
    StartUpdate(file);
    ExpectFailure();
    EXPECT_EQ(erases(), 4); // the fifth attempt reports the link lost instead
}

TEST_P(FirmwareTcpUpdateE2eTest, ConnectionClosedMidImageIsMadeAgain)
{
    m_amp.Inject({.kind = EAmpFault::Close, .match = {.type = TYPE_SYSTEM, .index = FW_HEX_DATA}});
    StartUpdate(McuFile(300));
    ASSERT_TRUE(m_view.WaitFor(WM_FIRMWARE_FINISHED, 1, std::chrono::seconds(30)));
    const auto requests = m_amp.Requests();
    const auto data = std::count_if(requests.begin(), requests.end(), [](const SAmpRequest& r) { return r.index == FW_HEX_DATA; });
    // 300 / 48 + 1 is 6 + 1 = 7 blocks, and the block cut off by the close adds one, 8 in all.
    EXPECT_EQ(data, 300 / 48 + 1 + 1); // one block sent twice
    // The loader must see exactly one end although the connection was made twice.
    ASSERT_TRUE(Eventually([&] { return m_amp.WithLoader([](CAmpLoader& l) { return l.Ends(); }) == 1; }));
    m_amp.WithLoader([](CAmpLoader& l) { EXPECT_EQ(l.CheckOutcome(), CAmpLoader::ECheck::Matched); });
}

TEST_P(FirmwareUsbUpdateE2eTest, DeviceNotBackAfterApplyFails)
{
    // The device stays away longer than the link waits after applying, so the update ends as a
    // lost link.
    m_amp.WithLoader([](CAmpLoader& l) { l.SetRestartMs(3000); });
    StartUpdate(McuFile(60));
    ExpectFailure();
}

TEST_P(FirmwareUpdateE2eTest, AbortDuringDataLeavesStatusAndProgress)
{
    // Each data reply is delayed 300 ms, so the abort falls while data is still being sent.
    m_amp.Inject({.kind = EAmpFault::Delay, .delayMs = 300, .match = {.type = TYPE_SYSTEM, .index = FW_HEX_DATA}, .count = -1});
    StartUpdate(McuFile(480));
    ASSERT_TRUE(Eventually([&] { return m_display->Count(EFirmwareText::Programming) > 0; }, 20000));
    g_fwAbort = 1; // the dialog's abort: late replies change nothing
    // Snapshots taken just after the abort. Later replies must leave them unchanged.
    const auto texts = m_display->Texts();
    const int progress = m_display->ProgressCalls();
    // 700 ms spans more than two delayed replies that could still arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    CloseAsTheView();
    // Cleared only after the I/O has stopped, so the following normal link check is not treated as
    // aborted.
    g_fwAbort = 0;
    EXPECT_EQ(m_display->Texts(), texts);
    EXPECT_EQ(m_display->ProgressCalls(), progress);
    EXPECT_EQ(m_display->Count(EFirmwareText::Success), 0);
    ExpectNormalLinkAgain();
}

// Gives each instantiated test a Tcp or Hid suffix.
std::string TransportName(const testing::TestParamInfo<ETransport>& info)
{
    return info.param == ETransport::Tcp ? "Tcp" : "Hid";
}

// The shared tests run over both transports. The two subclasses below each run over one.
INSTANTIATE_TEST_SUITE_P(Transports, FirmwareUpdateE2eTest, testing::Values(ETransport::Tcp, ETransport::Hid),
                         TransportName);
INSTANTIATE_TEST_SUITE_P(Usb, FirmwareUsbUpdateE2eTest, testing::Values(ETransport::Hid), TransportName);
INSTANTIATE_TEST_SUITE_P(Tcp, FirmwareTcpUpdateE2eTest, testing::Values(ETransport::Tcp), TransportName);

} // namespace
