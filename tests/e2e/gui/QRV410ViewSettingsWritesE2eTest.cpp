// The settings file is replaced only when a value changes: what the link does
// over and over (start-up, USB look-ups, synchronisations, reconnections)
// leaves it alone once it holds what the program keeps.
#include "e2e/gui/SyncE2eSupport.h"

#include "platform/core/SettingsStore.h"
#include "support/SettingsTraffic.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The amplifier's fake HID device, counting the look-ups for amplifiers.
class CCountingHidBackend : public CHidBackend {
public:
    explicit CCountingHidBackend(CHidBackend& inner) : m_inner(inner) {}
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override
    {
        ++m_nLookUps;
        return m_inner.Enumerate(vendorId, productId);
    }
    std::unique_ptr<CHidDevice> Open(const std::string& path) override { return m_inner.Open(path); }
    void SetChangeHandler(ChangeHandler handler) override { m_inner.SetChangeHandler(std::move(handler)); }

    std::atomic<int> m_nLookUps{0};

private:
    CHidBackend& m_inner;
};

bool IsHandshake(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_HANDSHAKE);
}

} // namespace

// In order, on one settings folder: each event, and whether it replaced the
// file. The first start and a claimed USB device change values; nothing else does.
class QRV410ViewSettingsWritesE2eTest : public UiTest {};

TEST_F(QRV410ViewSettingsWritesE2eTest, TheFileIsReplacedOnlyWhenAValueChanges)
{
    const fs::path folder = MakePrivateTestDir("settings-writes");
    const CSettingsFolder settings(folder);
    CAmpSimulator amp;
    CCountingHidBackend hid(amp.Hid());
    std::optional<CViewHarness> harness;
    std::optional<CScopedHidBackend> counting;
    const auto start = [&] {
        counting.reset();
        harness.reset();
        harness.emplace(ViewHarnessOptions{}, &amp);
        counting.emplace(&hid); // over the harness's own backend
        ASSERT_TRUE(harness->Open());
        ASSERT_TRUE(WaitUntil([] { return g_linkType == LINK_TCP; }, 8000)) << "the first attempt was made";
    };
    const auto lookUps = [&](int more) {
        const int seen = hid.m_nLookUps;
        ASSERT_TRUE(WaitUntil([&] { return hid.m_nLookUps >= seen + more; }, 15000));
    };

    struct Step {
        const char* name;
        std::function<void()> run;
        bool replaced;
    };
    const Step steps[] = {
        {"first start: the keys are created", start, true},
        {"second start, whose USB look-up finds no device", start, false},
        {"a completed start-up read", [&] { ASSERT_TRUE(WaitSynchronised(amp)); }, false},
        {"a reconnection after the link was lost",
         [&] {
             const int sessions = CountRequests(amp, IsHandshake);
             amp.Inject({.kind = EAmpFault::Close, .match = {.command = CMD_READ, .index = SYS_STATUS}});
             ASSERT_TRUE(WaitUntil([&] { return CountRequests(amp, IsHandshake) > sessions; }, 10000));
             ASSERT_TRUE(WaitSynchronised(amp));
         },
         false},
        {"reconnection attempts while the amplifier is away",
         [&] {
             amp.StopTcp();
             lookUps(2);
         },
         false},
        {"a USB look-up with no device", [&] { harness->View().m_link.m_usb.EnumerateHidDevices(); }, false},
        {"a USB device plugged in: its claim is written",
         [&] {
             amp.Hid().Plug();
             ASSERT_TRUE(WaitUntil([] { return g_linkType == LINK_USB; }, 10000));
         },
         true},
    };
    amp.Hid().Unplug();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CFileTraffic traffic(folder, CSettingsStore().FilePath().filename());
        step.run();
        if (testing::Test::HasFatalFailure())
            break;
        traffic.Take();
        EXPECT_EQ(traffic.m_replacements > 0, step.replaced) << traffic.m_replacements << " replacements";
    }
    counting.reset();
    harness.reset();
    fs::remove_all(folder);
}
