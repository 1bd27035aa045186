// Whole-preset transfers between the running program and the simulated
// amplifier: a device preset read into the current setting, a save-as into a
// slot, all presets written, all presets read into a file; and a service that
// returns while the amplifier keeps a reply waiting.
#include "e2e/gui/SyncE2eSupport.h"

#include "model/BlockLayouts.h"
#include "model/Conversions.h"
#include "model/PresetFile.h"
#include "app/ShellState.h"
#include "platform/ui/FileDialog.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// SetUp turns the amplifier's master output on, opens the program, waits for the start-up
// synchronisation and idle, and then clears the request log, so each test sees only its own
// traffic.
class QRV410ViewSyncTransfersE2eTest : public testing::TestWithParam<ETransport> {
protected:
    void SetUp() override
    {
        // Set before Open so the start-up read brings the value into the program; the tests then
        // check it is still 1 after their transfers.
        m_amp.WithModel([](CAmpModel& m) { m.MasterSettings()[MASTER_OUTPUT_ON] = 1; });
        ASSERT_TRUE(m_harness.Open());
        ASSERT_TRUE(WaitSynchronised(m_amp));
        ASSERT_TRUE(WaitIdle(m_amp));
        m_amp.ClearRequests();
    }
    // Removes the file-dialog responder so a lambda that captured a test's local path is not kept.
    void TearDown() override { CFileDialog::SetResponder(nullptr); }

    CQRV410View& View() { return m_harness.View(); }
    template <class Pred> int CountRequests(Pred pred) { return ::CountRequests(m_amp, pred); }

    // Declared before `m_amp`, which is a reference initialised from it; members are constructed
    // in declaration order.
    CViewHarness m_harness{OptionsFor(GetParam())};
    CAmpSimulator& m_amp = m_harness.m_amp;
};

} // namespace

TEST_P(QRV410ViewSyncTransfersE2eTest, DevicePresetIsReadIntoTheCurrentSetting)
{
    {
        IoLockGuard lock(g_ioLock);
        // Under the I/O lock, gives the current image the name of slot 2; `g_presetSlots` is
        // indexed from zero, so slot k is `[k - 1]`.
        StringToCharArray(g_curImage.data(), NAME_SIZE, NameOf(g_presetSlots[1]));
    }
    // The read goes offline at once and comes back online when it finishes. Afterwards the
    // amplifier's slot 2 blocks must equal the program's current image, with the master output
    // still on and the current preset number 2.
    View().ReadPresetImage(2);
    EXPECT_EQ(g_online, 0);
    ASSERT_TRUE(WaitUntil([] { return g_online == 1; }));
    ASSERT_TRUE(WaitTransferEnd());
    ASSERT_TRUE(WaitIdle(m_amp));
    const CImage current = CurrentImage();
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_TRUE(SamePresetBlocks(m.Image(2), current));
        EXPECT_EQ(NameOf(m.Image(0)), "Pop");
        EXPECT_EQ(m.MasterSettings()[MASTER_OUTPUT_ON], 1);
    });
    EXPECT_EQ(g_curPresetNo, 2);
}

TEST_P(QRV410ViewSyncTransfersE2eTest, SaveAsSlotStoresNamesNumberAndBlocks)
{
    // Sets a level and the name "Mine" for slot 3 (index 2) and for the current image before
    // saving. The save must store the blocks and the name in slot 3 and make 3 the preset number.
    View().m_pModel->GetOutData(5)->SetLevel(432);
    {
        IoLockGuard lock(g_ioLock);
        StringToCharArray(g_presetSlots[2].data(), NAME_SIZE, "Mine");
        StringToCharArray(g_curImage.data(), NAME_SIZE, "Mine");
    }
    View().WritePresetImage(3, 1);
    ASSERT_TRUE(WaitTransferEnd());
    ASSERT_TRUE(WaitIdle(m_amp));
    const CImage current = CurrentImage();
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_TRUE(SamePresetBlocks(m.Image(3), current));
        EXPECT_EQ(NameOf(m.Image(3)), "Mine");
        EXPECT_EQ(m.PresetNumber(), 3);
    });
}

TEST_P(QRV410ViewSyncTransfersE2eTest, AllPresetsAreWrittenMasterOffFirstAndBackLast)
{
    {
        IoLockGuard lock(g_ioLock);
        // Gives each slot a distinct output level byte (10, 20, … by slot number), so slots
        // written in the wrong place would not match.
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
            g_presetSlots[slot - 1][OUT_OFFSET + OutBlock::kLevel] = static_cast<BYTE>(10 * slot);
        View().WriteAllPresets();
    }
    ASSERT_TRUE(WaitTransferEnd());
    ASSERT_TRUE(WaitIdle(m_amp));
    m_amp.WithModel([&](CAmpModel& m) {
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
            EXPECT_TRUE(SamePresetBlocks(m.Image(slot), g_presetSlots[slot - 1])) << slot;
        EXPECT_EQ(m.MasterSettings()[MASTER_OUTPUT_ON], 1);
    });

    auto requests = m_amp.Requests();
    // Keeps only the writes. There are 2 at the start (master output off, then the output map),
    // 118 in between, and 2 at the end (settings, then advanced with the master output back on).
    // That is 122 in all, so indices 120 and 121 are the last two.
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [](const SAmpRequest& r) { return r.command == CMD_READ; }),
                   requests.end());
    ASSERT_EQ(requests.size(), 2u + 118u + 2u);
    EXPECT_TRUE(IsRequest(requests[0], CMD_WRITE, TYPE_SYSTEM, SYS_ADVANCED));
    EXPECT_EQ(requests[0].payload[MASTER_OUTPUT_ON], 0);
    EXPECT_TRUE(IsRequest(requests[1], CMD_WRITE, TYPE_SYSTEM, SYS_OUTPUT_MAP));
    EXPECT_TRUE(IsRequest(requests[120], CMD_WRITE, TYPE_SYSTEM, SYS_SETTINGS));
    EXPECT_TRUE(IsRequest(requests[121], CMD_WRITE, TYPE_SYSTEM, SYS_ADVANCED));
    EXPECT_EQ(requests[121].payload[MASTER_OUTPUT_ON], 1);
}

TEST_P(QRV410ViewSyncTransfersE2eTest, AllPresetsAreReadIntoAFile)
{
    const std::string file = MakePrivateTestDir("allpresets") + "/set.vnqa";
    CFileDialog::SetResponder([&](const CFileDialog&) { return std::optional<std::string>(file); });
    // Only the amplifier's slot 4 gets this delay byte, so the file must show the amplifier's data
    // rather than the program's.
    m_amp.WithModel([](CAmpModel& m) { m.Image(4)[OUT_OFFSET + OutBlock::kDelay] = 77; });
    // Returns 1 once a file is chosen and the read starts; the file appears only after the
    // transfer ends.
    ASSERT_EQ(View().ReadAllPresetsToFile(), 1);
    ASSERT_TRUE(WaitTransferEnd());
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); }));

    std::ifstream in(file, std::ios::binary);
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), ALL_PRESETS_FILE_SIZE);
    const std::size_t slotsAt = ALL_PRESETS_SYSTEM_OFFSET - (PRESET_SLOT_COUNT + 1) * IMAGE_SIZE;
    m_amp.WithModel([&](CAmpModel& m) {
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot) {
            CImage image;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(slotsAt + (slot - 1) * IMAGE_SIZE), IMAGE_SIZE,
                        image.begin());
            EXPECT_TRUE(SamePresetBlocks(m.Image(slot), image)) << slot;
            EXPECT_EQ(NameOf(image), NameOf(m.Image(slot))) << slot;
        }
    });

    // Cancelled: nothing is read.
    CFileDialog::SetResponder([](const CFileDialog&) { return std::optional<std::string>(); });
    m_amp.ClearRequests();
    // A cancelled dialog returns 0, starts no transfer and sends no output reads.
    EXPECT_EQ(View().ReadAllPresetsToFile(), 0);
    EXPECT_EQ(g_transferBusy, 0);
    EXPECT_EQ(CountRequests([](const SAmpRequest& r) { return r.type == TYPE_OUTPUT; }), 0);
}

// The amplifier sits on the reply to a status read: the block rewrite asked
// for meanwhile returns at once and reaches it afterwards, in its order.
TEST_P(QRV410ViewSyncTransfersE2eTest, ServiceReturnsWhileTheAmplifierDelaysAReply)
{
    m_amp.ClearRequests();
    // The delay applies only to status reads, so other requests are answered normally.
    m_amp.Inject({.kind = EAmpFault::Delay,
                  .delayMs = 800, // within the reply wait of both transports
                  .match = {.command = CMD_READ, .type = TYPE_SYSTEM, .index = SYS_STATUS}});
    // Waits until a delayed status read is in flight before asking for the block rewrite.
    ASSERT_TRUE(WaitUntil([&] {
        return CountRequests([](const SAmpRequest& r) { return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_STATUS); });
    }));
    m_amp.ClearRequests();
    View().SendOutputBlock(3);
    // SendOutputBlock returns while the status reply is still held, so no output request has
    // reached the amplifier yet.
    EXPECT_EQ(CountRequests([](const SAmpRequest& r) { return r.type == TYPE_OUTPUT; }), 0);

    // Three output requests arrive in order: one of ITEM_SIZE with first byte 0, the OUT_SIZE
    // block, and one of ITEM_SIZE with first byte 1.
    ASSERT_TRUE(WaitUntil([&] { return CountRequests([](const SAmpRequest& r) { return r.type == TYPE_OUTPUT; }) == 3; }));
    auto requests = m_amp.Requests();
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [](const SAmpRequest& r) { return r.type != TYPE_OUTPUT; }),
                   requests.end());
    EXPECT_EQ(requests[0].payload.size(), static_cast<std::size_t>(ITEM_SIZE));
    EXPECT_EQ(requests[0].payload[0], 0);
    EXPECT_EQ(requests[1].payload.size(), static_cast<std::size_t>(OUT_SIZE));
    EXPECT_EQ(requests[2].payload.size(), static_cast<std::size_t>(ITEM_SIZE));
    EXPECT_EQ(requests[2].payload[0], 1);
}

// Runs every test over both transports, naming each instance with TransportName.
INSTANTIATE_TEST_SUITE_P(Transports, QRV410ViewSyncTransfersE2eTest,
                         testing::Values(ETransport::Hid, ETransport::Tcp), TransportName);
