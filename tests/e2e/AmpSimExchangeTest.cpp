/*
 * Drives CKTVCommand packet exchanges against CAmpSimulator over two transports, TCP and a
 * simulated HID backend, running every parameterized test once for each. Before each test, the
 * fixture resets the link globals, makes a message recorder the command's owner in place of the
 * view, and connects; RunQueue then exchanges packets until the queue is empty. The tests check
 * that replies fill globals and preset images and post view messages. They cover injected faults
 * such as refusal, corruption, drop, delay, empty data and closing, refusal of unknown requests,
 * and the fake HID device's identity, replugging and dead handles.
 */
#include "amp-sim/AmpSimulator.h"

#include "TestLinks.h"
#include "app/WindowMessages.h"
#include "support/LinkGlobals.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

enum class ETransport { Tcp, Hid };

// Time allowed when a reply is expected; the shorter limit is for exchanges meant to get no reply,
// which keeps fault tests quick.
constexpr int kReplyLimitMs = 2000;
constexpr int kNoReplyLimitMs = 300;

// Copies bytes into vectors so that EXPECT_EQ can compare blocks and print them on failure.
std::vector<BYTE> BytesOf(const BYTE* at, int size) { return {at, at + size}; }

// Reads a zero-terminated name at NAME_OFFSET inside a preset image.
std::string NameOf(const BYTE* image) { return reinterpret_cast<const char*>(image + NAME_OFFSET); }

class AmpSimExchangeTest : public ::testing::TestWithParam<ETransport> {
protected:
    void SetUp() override
    {
        ResetLinkGlobals();
        command.SetOwner(&view);
        Connect();
    }
    void TearDown() override { ResetLinkGlobals(); }

    void Connect()
    {
        // The old link is released before a new one is made, so a reconnect never holds two links
        // at once.
        link.reset();
        if (GetParam() == ETransport::Tcp) {
            // The TCP server starts only once; port 0 lets the system choose a free port, which
            // later reconnects reuse.
            ASSERT_TRUE(amp.TcpPort() != 0 || amp.StartTcp(0));
            auto tcp = std::make_unique<CTcpTestLink>(amp.TcpPort());
            ASSERT_TRUE(tcp->IsOpen());
            link = std::move(tcp);
        } else {
            // The HID backend is installed once and kept across reconnects, so the simulator's
            // plug state carries over.
            if (!hid)
                hid = std::make_unique<CScopedHidBackend>(&amp.Hid());
            auto device = std::make_unique<CHidTestLink>();
            ASSERT_TRUE(device->IsOpen());
            link = std::move(device);
        }
    }

    // Exchanges packets until the queue is empty; false when a request went
    // unanswered.
    bool RunQueue()
    {
        // The guard caps the loop at 100 exchanges so a queue that never empties cannot loop
        // forever; the first unanswered request ends the run.
        for (int guard = 0; command.GetQueueCount() > 0 && guard < 100; ++guard)
            if (!link->Exchange(command, kReplyLimitMs))
                return false;
        return command.GetQueueCount() == 0;
    }

    template <class F>
    auto Amp(F&& f)
    {
        // Runs f on the simulator's model through WithModel and returns f's result, so tests can
        // both change and read the model.
        return amp.WithModel(std::forward<F>(f));
    }

    CAmpSimulator amp;
    std::unique_ptr<CScopedHidBackend> hid;
    std::unique_ptr<CTestLink> link;
    CMessageRecorder view;
    CKTVCommand command;
};

TEST_P(AmpSimExchangeTest, ScriptedExchange)
{
    // Handshake and version.
    g_versionHandshake = 1;
    command.PushPacket(BuildSystemReadPacket(SYS_HANDSHAKE, 0));
    command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(g_versionHandshake, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_deviceVersion.data())), "ZIVO-VE1.00");
    EXPECT_EQ(view.Count(WM_DEVICE_VERSION), 1);

    // Preset names, then the start-up system values.
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        command.PushPacket(BuildSystemReadPacket(SYS_PRESET_NAME, slot));
    for (int index : {SYS_PRESET_NAME, SYS_PRESET_NUMBER, SYS_SETTINGS, SYS_ADVANCED, SYS_OUTPUT_MAP})
        command.PushPacket(BuildSystemReadPacket(index, 0));
    // The model changes before RunQueue, so the system replies carry these values.
    Amp([](CAmpModel& m) {
        m.InputSettings()[0] = 2;
        m.MasterSettings()[3] = 9;
        m.SpeakerTypes()[7] = 5;
    });
    ASSERT_TRUE(RunQueue());
    const char* names[] = {"Rock", "Pop", "Jazz", "Club", "Vocal", "Bass"};
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        EXPECT_EQ(NameOf(ImageAt(slot)), names[slot - 1]);
    EXPECT_EQ(NameOf(ImageAt(0)), "Rock");
    EXPECT_EQ(g_curPresetNo, 1);
    EXPECT_EQ(g_inputSettings[0], 2);
    EXPECT_EQ(g_masterSettings[7], 9);
    EXPECT_EQ(g_savedSpeakerTypes[7], 5);
    EXPECT_EQ(view.Count(WM_SYSTEM_DATA_LOADED), 1);

    // Block reads: the current image, a slot's image, a slot's block into the current image.
    command.PushPacket(BuildBlockReadPacket(0, TYPE_OUTPUT, 9, 1));
    command.PushPacket(BuildBlockReadPacket(3, TYPE_OUTPUT, 9, 0));
    command.PushPacket(BuildBlockReadPacket(2, TYPE_MUSIC, 1, 1));
    ASSERT_TRUE(RunQueue());
    Amp([](CAmpModel& m) {
        EXPECT_EQ(BytesOf(BlockAt(0, TYPE_OUTPUT, 9), OUT_SIZE),
                  BytesOf(m.Image(0).data() + OUT_OFFSET + 9 * OUT_SIZE, OUT_SIZE));
        EXPECT_EQ(BytesOf(BlockAt(3, TYPE_OUTPUT, 9), OUT_SIZE),
                  BytesOf(m.Image(3).data() + OUT_OFFSET + 9 * OUT_SIZE, OUT_SIZE));
        // Music block 1 of slot 2 lies one MUSIC_SIZE past MUSIC_OFFSET in that slot's image.
        EXPECT_EQ(BytesOf(BlockAt(0, TYPE_MUSIC, 1), MUSIC_SIZE),
                  BytesOf(m.Image(2).data() + MUSIC_OFFSET + MUSIC_SIZE, MUSIC_SIZE));
        EXPECT_NE(BytesOf(BlockAt(3, TYPE_OUTPUT, 9), OUT_SIZE), BytesOf(BlockAt(0, TYPE_OUTPUT, 9), OUT_SIZE))
            << "the presets differ";
    });
    EXPECT_EQ(view.Count(WM_PRESET_IMAGE_LOADED), 1);

    // Writes: an item, a block into a slot, a system value.
    BYTE* level = ItemAt(0, TYPE_OUTPUT, 2, 31) + 2;
    level[0] = 0x2C;
    level[1] = 0x01;
    command.PushPacket(BuildItemWritePacket(TYPE_OUTPUT, 2, 31));
    command.PushPacket(BuildBlockWritePacket(4, TYPE_OUTPUT, 2, 1));
    g_curPresetNo = 4;
    command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NUMBER, 0));
    ASSERT_TRUE(RunQueue());
    Amp([](CAmpModel& m) {
        // Item 31 of output 2: OUT_OFFSET plus 2 * OUT_SIZE plus 31 * ITEM_SIZE.
        const BYTE* item = m.Image(0).data() + OUT_OFFSET + 2 * OUT_SIZE + 31 * ITEM_SIZE;
        EXPECT_EQ(BytesOf(item, ITEM_SIZE), BytesOf(ItemAt(0, TYPE_OUTPUT, 2, 31), ITEM_SIZE));
        EXPECT_EQ(BytesOf(m.Image(4).data() + OUT_OFFSET + 2 * OUT_SIZE, OUT_SIZE),
                  BytesOf(BlockAt(0, TYPE_OUTPUT, 2), OUT_SIZE));
        EXPECT_EQ(m.PresetNumber(), 4);
    });

    // The status poll; the source the amplifier plays follows the input settings.
    command.PushPacket(BuildItemWritePacket(ITEM_STATUS_POLL, 0, 0));
    ASSERT_TRUE(RunQueue());
    ASSERT_EQ(view.Count(WM_DEVICE_STATUS), 1);
    // The status message's lParam carries the reply's length in bytes.
    EXPECT_EQ(view.Messages().back().lParam, CAmpModel::STATUS_BYTES);
    // The source is 2 because InputSettings()[0] was set to 2 earlier in this test.
    EXPECT_EQ(g_deviceStatus[STATUS_INPUT_SOURCE], 2);
}

TEST_P(AmpSimExchangeTest, ScriptedFaults)
{
    // Matches only read requests for the version, so each injected fault hits the next version
    // read.
    const SAmpMatch version{.command = CMD_READ, .type = TYPE_SYSTEM, .index = SYS_VERSION};
    command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));

    // Refused: the reader goes on waiting; the packet is sent again and answered.
    amp.Inject({.kind = EAmpFault::Refuse, .match = version});
    // A refusal gets no data reply, so Exchange fails while the packet stays queued and is marked
    // refused.
    EXPECT_FALSE(link->Exchange(command, kNoReplyLimitMs));
    ASSERT_EQ(command.GetQueueCount(), 1);
    EXPECT_EQ(command.FrontPacket()->IsRefused(), 1);

    // A corrupted reply and a dropped one are never dispatched.
    amp.Inject({.kind = EAmpFault::CorruptCheck, .match = version});
    amp.Inject({.kind = EAmpFault::Drop, .match = version});
    // The corrupted reply is discarded; ResetChunks then rewinds the packet so it is sent again,
    // and that reply is dropped.
    EXPECT_FALSE(link->Exchange(command, kNoReplyLimitMs));
    command.FrontPacket()->ResetChunks();
    EXPECT_FALSE(link->Exchange(command, kNoReplyLimitMs));
    EXPECT_EQ(view.Count(WM_DEVICE_VERSION), 0);

    // A delayed reply still arrives.
    amp.Inject({.kind = EAmpFault::Delay, .delayMs = 150, .match = version});
    command.FrontPacket()->ResetChunks();
    // A 150 ms delay fits within the 2000 ms limit, so the version is dispatched and the queue
    // empties.
    EXPECT_TRUE(link->Exchange(command, kReplyLimitMs));
    EXPECT_EQ(view.Count(WM_DEVICE_VERSION), 1);
    EXPECT_EQ(command.GetQueueCount(), 0);

    // An empty data reply tells of firmware too old.
    amp.Inject({.kind = EAmpFault::EmptyData, .match = {.command = CMD_READ}});
    command.PushPacket(BuildSystemReadPacket(SYS_SETTINGS, 0));
    EXPECT_TRUE(link->Exchange(command, kReplyLimitMs));
    EXPECT_EQ(view.Count(WM_FIRMWARE_OUTDATED), 1);
    EXPECT_EQ(g_ioPaused, 1);

    const auto requests = amp.Requests();
    // The simulator saw four version reads (refused, corrupted, dropped, delayed) and one settings
    // read.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].index, SYS_VERSION);
    EXPECT_EQ(requests[4].index, SYS_SETTINGS);
}

TEST_P(AmpSimExchangeTest, WhatTheAmplifierDoesNotKnowIsRefused)
{
    const std::vector<BYTE> payload(8, 0);
    const std::vector<FrameHeader> requests = {
        {CMD_READ, 0, TYPE_SYSTEM, 99, 0, 0},         // no such system value
        {CMD_READ, 7, TYPE_OUTPUT, 0, READ_TO_SLOT, 0}, // no such slot
        {CMD_READ, 0, TYPE_OUTPUT, 10, 0, 0},         // no such output
        {CMD_WRITE, 0, TYPE_SYSTEM, SYS_SETTINGS, 0, 0},
        {CMD_WRITE, 0, TYPE_SYSTEM, 56, 0, 0},        // a firmware step
        {0x33, 0, TYPE_SYSTEM, SYS_VERSION, 0, 0},
    };
    for (const auto& header : requests) {
        command.ClearQueue();
        // The settings write carries 7 bytes instead of 8.
        const bool shortWrite = header.command == CMD_WRITE && header.index == SYS_SETTINGS;
        command.PushPacket(BuildPacket(header, std::span(payload).first(shortWrite ? 7 : 8)));
        EXPECT_FALSE(link->Exchange(command, kNoReplyLimitMs)) << int(header.index);
        EXPECT_EQ(command.FrontPacket()->IsRefused(), 1) << int(header.index);
    }
    // InputSettings()[2] still holds its starting value of 3, so the refused settings write
    // changed nothing.
    EXPECT_EQ(Amp([](CAmpModel& m) { return m.InputSettings()[2]; }), 3) << "nothing was written";
}

TEST_P(AmpSimExchangeTest, ClosedLinkIsLostUntilReconnected)
{
    // The fault closes the link from the simulator's side.
    amp.Inject({.kind = EAmpFault::Close});
    command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));
    EXPECT_FALSE(link->Exchange(command, kReplyLimitMs));
    // Over HID the closed link also shows the device as unplugged, with no devices to enumerate,
    // until Plug is called.
    if (GetParam() == ETransport::Hid) {
        EXPECT_FALSE(amp.Hid().IsPlugged());
        EXPECT_TRUE(amp.Hid().Enumerate(0, 0).empty());
        amp.Hid().Plug();
    }
    Connect();
    // After reconnecting, the still-queued packet is rewound and sent again, and it is answered.
    command.FrontPacket()->ResetChunks();
    EXPECT_TRUE(link->Exchange(command, kReplyLimitMs));
    EXPECT_EQ(view.Count(WM_DEVICE_VERSION), 1);
}

// Names each instance after its transport so the test names read Tcp and Hid.
INSTANTIATE_TEST_SUITE_P(Transports, AmpSimExchangeTest, ::testing::Values(ETransport::Tcp, ETransport::Hid),
                         [](const auto& test) { return test.param == ETransport::Tcp ? "Tcp" : "Hid"; });

TEST(FakeHidDeviceTest, IdentityAndReplug)
{
    CMessageRecorder changes; // outlives the simulator, whose threads tell it
    CAmpSimulator amp;
    // Arrival is recorded as message 1 and removal as message 2.
    amp.Hid().SetChangeHandler([&](EHidChange change, const std::string&) {
        changes.PostMessage(change == EHidChange::Arrived ? 1 : 2, 0, 0);
    });
    const auto devices = amp.Hid().Enumerate(0x0483, 0x5750);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].version, 0x0200);
    // Enumeration filters on both identifiers, so a different product id finds nothing, and an
    // unknown path does not open.
    EXPECT_TRUE(amp.Hid().Enumerate(0x0483, 0x1234).empty());
    EXPECT_EQ(amp.Hid().Open("/dev/other"), nullptr);

    auto device = amp.Hid().Open(devices[0].path);
    ASSERT_NE(device, nullptr);
    // The device is removed and comes back 100 ms later.
    amp.Inject({.kind = EAmpFault::Replug, .delayMs = 100});
    g_hidOutReport.fill(0);
    auto poll = BuildSystemReadPacket(SYS_STATUS, 0);
    ASSERT_EQ(poll->NextHidReport(), 1);
    EXPECT_EQ(device->Write(g_hidOutReport.data(), 20), 65) << "the request was written before the device went";
    BYTE data[64];
    EXPECT_EQ(device->Read(data, 50), -1) << "a removed device fails";
    // Removal has been seen exactly once; the arrival is then awaited for up to five seconds.
    EXPECT_EQ(changes.Count(2), 1);
    ASSERT_TRUE(changes.WaitFor(1, 1, std::chrono::seconds(5)));
    EXPECT_EQ(device->Read(data, 10), -1) << "a handle from before the removal stays dead";

    // A fresh handle opened after the replug answers the resent poll.
    device = amp.Hid().Open(devices[0].path);
    ASSERT_NE(device, nullptr);
    poll->ResetChunks();
    ASSERT_EQ(poll->NextHidReport(), 1);
    EXPECT_EQ(device->Write(g_hidOutReport.data(), 20), 65);
    ASSERT_EQ(device->Read(data, 1000), 64);
    EXPECT_EQ(data[4], REPLY_DATA);
    EXPECT_EQ(data[13] | data[12], CAmpModel::STATUS_BYTES);
}

} // namespace
