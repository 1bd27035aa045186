// The program's start-up synchronisation against the simulated amplifier,
// over the fake HID device and over loopback TCP (found by the real ping of
// 127.0.0.1): handshake, version, one counted transfer, the amplifier's
// presets in the program; an edit and a source change afterwards; a device of
// another version; a link that goes during the transfer.
#include "e2e/gui/SyncE2eSupport.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/SpeakerTypes.h"
#include "app/SharedTexts.h"

#include <cstring>

namespace {

constexpr BYTE kAux = 3;
constexpr BYTE kOptical = 0;

class QRV410ViewSyncE2eTest : public testing::TestWithParam<ETransport> {
protected:
    CViewHarness m_harness{OptionsFor(GetParam())};
    CAmpSimulator& m_amp = m_harness.m_amp;

    CQRV410View& View() { return m_harness.View(); }
    void StartApp() { ASSERT_TRUE(m_harness.Open()); }
    bool WaitSynchronised(int limitMs = kSyncLimitMs) { return ::WaitSynchronised(m_amp, limitMs); }
    template <class Pred> int CountRequests(Pred pred) { return ::CountRequests(m_amp, pred); }
    std::vector<std::string> Messages() const { return m_harness.Boxes(); }

    // Slot names and levels differ already; the current setting gets its own
    // crossover, the input AUX and speaker types with a duplicate.
    void PrepareAmplifier()
    {
        m_amp.WithModel([](CAmpModel& m) {
            PutInt16(m.Image(0).data() + OUT_OFFSET + OUT_SIZE * 2 + OutBlock::kHighPassFreq, 250);
            PutInt16(m.Image(0).data() + OUT_OFFSET + OUT_SIZE * 2 + OutBlock::kLowPassFreq, 8000);
            m.InputSettings()[0] = kAux;
            m.SpeakerTypes() = {1, 7, 1, 0, 0, 0, 0, 0};
        });
    }
};

} // namespace

TEST_P(QRV410ViewSyncE2eTest, StartupBringsTheAmplifiersPresetsIntoTheProgram)
{
    PrepareAmplifier();
    StartApp();
    ASSERT_TRUE(WaitSynchronised());

    ASSERT_TRUE(WaitIdle(m_amp));
    // Handshake and version first, then the counted transfer: the six names,
    // the five system values, the sixteen blocks (no microphone or effect
    // block); the polls between them do not count.
    auto requests = m_amp.Requests();
    requests.erase(std::remove_if(requests.begin(), requests.end(), IsStatusPoll), requests.end());
    ASSERT_GE(requests.size(), 29u);
    EXPECT_TRUE(IsRequest(requests[0], CMD_READ, TYPE_SYSTEM, SYS_HANDSHAKE));
    EXPECT_TRUE(IsRequest(requests[1], CMD_READ, TYPE_SYSTEM, SYS_VERSION));
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        EXPECT_TRUE(IsRequest(requests[1 + slot], CMD_READ, TYPE_SYSTEM, SYS_PRESET_NAME, slot)) << slot;
    const int values[] = {SYS_PRESET_NAME, SYS_PRESET_NUMBER, SYS_SETTINGS, SYS_ADVANCED, SYS_OUTPUT_MAP};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(IsRequest(requests[8 + i], CMD_READ, TYPE_SYSTEM, values[i], 0)) << i;
    for (int i = 0; i < MUSIC_COUNT + OUT_COUNT; ++i) {
        const bool music = i < MUSIC_COUNT;
        EXPECT_TRUE(IsRequest(requests[13 + i], CMD_READ, music ? TYPE_MUSIC : TYPE_OUTPUT,
                              music ? i : i - MUSIC_COUNT, 0))
            << i;
    }

    const CImage current = CurrentImage();
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_TRUE(SamePresetBlocks(m.Image(0), current));
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
            EXPECT_EQ(NameOf(g_presetSlots[slot - 1]), NameOf(m.Image(slot))) << slot;
        const std::array<BYTE, 8> cleaned = {1, 7, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(m.SpeakerTypes(), cleaned);
        EXPECT_EQ(g_savedSpeakerTypes, cleaned);
    });
    EXPECT_EQ(View().m_pModel->GetOutData(2)->GetHighPass()->GetFreq(), 250);
    EXPECT_EQ(View().m_pModel->GetOutData(2)->GetLowPass()->GetFreq(), 8000);
    EXPECT_EQ(NameOf(current), "Rock");
    EXPECT_EQ(g_online, 1);
    EXPECT_EQ(g_curInput, kAux);
    EXPECT_TRUE(Messages().empty());

    // An edit renames the preset "Custom" on the amplifier.
    View().m_pModel->GetOutData(0)->SetLevel(555);
    EXPECT_TRUE(WaitUntil([&] { return m_amp.WithModel([](CAmpModel& m) { return NameOf(m.Image(0)); }) == "Custom"; }));
    EXPECT_TRUE(WaitUntil([&] {
        return m_amp.WithModel([](CAmpModel& m) { return GetInt16(m.Image(0).data() + OUT_OFFSET + OutBlock::kLevel); }) ==
               555;
    }));

    // The amplifier switches its input: the program follows.
    m_amp.WithModel([](CAmpModel& m) { m.InputSettings()[0] = kOptical; });
    EXPECT_TRUE(WaitUntil([] { return g_curInput == kOptical; }));
    EXPECT_EQ(g_inputSettings[0], kOptical);
}

TEST_P(QRV410ViewSyncE2eTest, DeviceVersions)
{
    struct Case {
        const char* version;
        bool accepted;
        const char* message; // part of the text shown; null: none
    };
    const Case cases[] = {
        {"ZIVO-VE1.05", true, nullptr},
        {"ZIVO-VE2.00", false, "ZUZ4_WV2.01 to ZUZ4_WV2.99"},
        {"ZIVO-VE0.09", false, "VIZ4_WV1.01 to VIZ4_WV1.99"},
        {"VARU-EV1.00", false, nullptr},
    };
    StartApp();
    ASSERT_TRUE(WaitSynchronised());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        View().CloseLink();
        const std::size_t shown = Messages().size();
        m_amp.ClearRequests();
        m_amp.WithModel([&](CAmpModel& m) { m.SetVersion(c.version); });
        // Closed by the user: nothing connects again until asked to.
        if (GetParam() == ETransport::Hid) {
            ASSERT_TRUE(View().ConnectUsb());
            View().OpenDeviceSession();
        } else {
            View().ConnectNetwork();
        }
        ASSERT_TRUE(WaitUntil([&] {
            return CountRequests([](const SAmpRequest& r) { return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_VERSION); });
        }));
        if (c.accepted) {
            EXPECT_TRUE(WaitSynchronised());
            EXPECT_TRUE(WaitIdle(m_amp));
            EXPECT_EQ(View().m_bConnected, 1);
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        EXPECT_TRUE(WaitUntil([&] { return View().m_bConnected == 0 && g_linkType == LINK_NONE; }));
        EXPECT_EQ(g_online, 0);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), shown + (c.message ? 1u : 0u));
        if (c.message) {
            EXPECT_NE(messages.back().find(c.message), std::string::npos) << messages.back();
        }
        IoLockGuard lock(g_ioLock);
        EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.end()), std::string(12, ' '));
    }
}

// The link goes while the presets are read: the progress window goes at
// once, one message (the transfer's, which says the most), offline; over TCP the program
// connects again when the amplifier listens again.
TEST_P(QRV410ViewSyncE2eTest, LinkClosedDuringTheTransfer)
{
    m_amp.Inject({.kind = EAmpFault::Close, .match = {.command = CMD_READ, .type = TYPE_OUTPUT, .index = 4}});
    StartApp();
    ASSERT_TRUE(WaitUntil([&] { return g_transferBusy == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 0; }, kSyncLimitMs));
    Pump();
    EXPECT_TRUE(ProgressWindowHidden());
    EXPECT_EQ(g_transferBusy, 0);
    EXPECT_EQ(g_online, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{g_strTransferCutEn});

    if (GetParam() == ETransport::Tcp) {
        const std::uint16_t port = m_amp.TcpPort();
        m_amp.StopTcp();
        ASSERT_TRUE(m_amp.StartTcp(port));
        EXPECT_TRUE(WaitSynchronised(2 * kSyncLimitMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, QRV410ViewSyncE2eTest, testing::Values(ETransport::Hid, ETransport::Tcp),
                         TransportName);
