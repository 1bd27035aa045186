// The main view's counted transfers as they land in the command queue: which
// packets, in which order, with which steps and end marks; and what happens
// when no link is open.
#include "shell/ViewQueueFixture.h"

#include "app/SharedTexts.h"

namespace {

// One packet per music input and per output: 6 + 10 = 16.
constexpr int kPresetBlocks = MUSIC_COUNT + OUT_COUNT;

// The fixture adds nothing; each test reads the queue through Queued().
class QRV410ViewSyncTest : public ViewQueueTest {};

// The counted packets of a transfer carry the steps 0, 1, 2, ... in queue
// order; only the last is end-marked, and it repeats no step but the last.
void ExpectCountedRun(const std::vector<QueuedPacket>& run, bool readEnd)
{
    ASSERT_FALSE(run.empty());
    for (std::size_t i = 0; i < run.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run[i].counted, 1);
        EXPECT_EQ(run[i].step, static_cast<int>(i));
        // readEnd picks which flag carries the end mark; the other flag must be 0 on every packet.
        const int end = i + 1 == run.size() ? 1 : 0;
        EXPECT_EQ(readEnd ? run[i].readEnd : run[i].writeEnd, end);
        EXPECT_EQ(readEnd ? run[i].writeEnd : run[i].readEnd, 0);
    }
}

// Sixteen block packets of one preset: music inputs 0..5, then outputs 0..9.
void ExpectPresetBlocks(const QueuedPacket* first, int command, int slot, int subCode)
{
    for (int i = 0; i < kPresetBlocks; ++i) {
        SCOPED_TRACE(i);
        const bool music = i < MUSIC_COUNT;
        // Packets below MUSIC_COUNT are music inputs; after that comes output i - MUSIC_COUNT, so
        // packet 6 is output 0.
        EXPECT_TRUE(first[i].Is(command, music ? TYPE_MUSIC : TYPE_OUTPUT, music ? i : i - MUSIC_COUNT, slot));
        // Only reads carry a sub-code to check.
        if (command == CMD_READ) {
            EXPECT_EQ(first[i].subCode, subCode);
        }
    }
}

} // namespace

TEST_F(QRV410ViewSyncTest, StartupReadsAreTheHandshakeThenOneCountedTransferOf27)
{
    {
        IoLockGuard lock(g_ioLock);
        // With argument 0 only the handshake and version reads are queued, neither counted, and
        // g_versionHandshake is raised.
        m_view.QueueStartupReads(0);
    }
    auto handshake = Queued();
    ASSERT_EQ(handshake.size(), 2u);
    EXPECT_TRUE(IsSystemRead(handshake[0], SYS_HANDSHAKE));
    EXPECT_TRUE(IsSystemRead(handshake[1], SYS_VERSION));
    EXPECT_EQ(handshake[0].counted + handshake[1].counted, 0);
    EXPECT_EQ(g_versionHandshake, 1);
    g_versionHandshake = 0;

    g_online = 1;
    {
        IoLockGuard lock(g_ioLock);
        // Online, argument 1 plus the current image read give 6 slot names + 5 system values + 16
        // blocks = 27 counted reads.
        m_view.QueueStartupReads(1);
        m_view.ReadPresetImage(0);
    }
    const auto run = Queued();
    ASSERT_EQ(run.size(), 27u);
    ExpectCountedRun(run, true);
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        EXPECT_TRUE(IsSystemRead(run[slot - 1], SYS_PRESET_NAME, slot)) << slot;
    const int values[] = {SYS_PRESET_NAME, SYS_PRESET_NUMBER, SYS_SETTINGS, SYS_ADVANCED, SYS_OUTPUT_MAP};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(IsSystemRead(run[6 + i], values[i])) << i;
    // The startup blocks read into slot 0 with READ_TO_SLOT, unlike a plain slot read, whose
    // sub-code is 0.
    ExpectPresetBlocks(&run[11], CMD_READ, 0, READ_TO_SLOT);
    // m_transferStep holds the last step, one less than the 27 packets.
    EXPECT_EQ(m_view.m_transferStep, 26);
    EXPECT_EQ(g_transferBusy, 1);
    EXPECT_EQ(g_online, 0); // until the version check sets it
}

TEST_F(QRV410ViewSyncTest, DevicePresetReadHoldsTheMasterAndLandsInTheCurrentImage)
{
    g_online = 1;
    g_masterSettings[MASTER_OUTPUT_ON] = 1;
    SetImageName(3, "Pop");
    // Reading slot 3 makes it current, copies its name into image 0 and takes the program offline.
    m_view.ReadPresetImage(3);
    EXPECT_EQ(g_online, 0);
    EXPECT_EQ(g_curPresetNo, 3);
    EXPECT_EQ(ImageName(0), "Pop");

    const auto q = Queued();
    // Master off, 16 blocks, the name, master on: 19 packets.
    ASSERT_EQ(q.size(), 1u + kPresetBlocks + 1u + 1u);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_ADVANCED));
    // The master bit is cleared only in the queued payload; the stored setting is back at 1 at the
    // end.
    EXPECT_EQ(q[0].payload[MASTER_OUTPUT_ON], 0);
    const std::vector<QueuedPacket> blocks(q.begin() + 1, q.begin() + 1 + kPresetBlocks);
    ExpectCountedRun(blocks, true);
    ExpectPresetBlocks(blocks.data(), CMD_READ, 3, 0);
    // The current name follows, counted with the last step; then the master is back.
    EXPECT_TRUE(IsSystemWrite(q[17], SYS_PRESET_NAME, 0));
    EXPECT_EQ(NameText(q[17].payload.data()), "Pop");
    EXPECT_EQ(q[17].counted, 1);
    // The name packet shares step 15 with the last block.
    EXPECT_EQ(q[17].step, kPresetBlocks - 1);
    EXPECT_TRUE(IsSystemWrite(q[18], SYS_ADVANCED));
    EXPECT_EQ(q[18].payload[MASTER_OUTPUT_ON], 1);
    EXPECT_EQ(g_masterSettings[MASTER_OUTPUT_ON], 1);
}

TEST_F(QRV410ViewSyncTest, SaveAsSlotWritesNamesNumberAndBlocks)
{
    SetImageName(3, "Mine");
    // The 1 saves to slot 3 itself; the current setting also takes the slot's name.
    m_view.WritePresetImage(3, 1);
    EXPECT_EQ(g_curPresetNo, 3);
    EXPECT_EQ(ImageName(0), "Mine");
    const auto q = Queued();
    // Two names, the number and 16 blocks form one counted run of 19 writes, steps 0..18.
    ASSERT_EQ(q.size(), 3u + kPresetBlocks);
    ExpectCountedRun(q, false);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_PRESET_NAME, 3));
    EXPECT_TRUE(IsSystemWrite(q[1], SYS_PRESET_NAME, 0));
    EXPECT_EQ(NameText(q[0].payload.data()), "Mine");
    EXPECT_EQ(NameText(q[1].payload.data()), "Mine");
    EXPECT_TRUE(IsSystemWrite(q[2], SYS_PRESET_NUMBER));
    EXPECT_EQ(q[2].payload[0], 3);
    ExpectPresetBlocks(&q[3], CMD_WRITE, 3, 0);
    EXPECT_EQ(g_presetModified, 0);
    EXPECT_EQ(g_transferBusy, 1);
    int lower = -1, upper = -1;
    m_view.m_progress.GetRange(lower, upper);
    // The progress upper bound is the last step, 16 + 2 = 18.
    EXPECT_EQ(upper, kPresetBlocks + 2);
}

TEST_F(QRV410ViewSyncTest, LoadedFileIsWrittenToTheCurrentSettingWithTheMasterHeld)
{
    g_masterSettings[MASTER_OUTPUT_ON] = 1;
    // A loaded file goes to slot 0 only: no slot name and no preset number.
    m_view.WritePresetImage(0, 0);
    const auto q = Queued();
    // Master off, then the name and 16 blocks counted as 17, then master on.
    ASSERT_EQ(q.size(), 1u + 1u + kPresetBlocks + 1u);
    EXPECT_TRUE(IsSystemWrite(q.front(), SYS_ADVANCED));
    EXPECT_EQ(q.front().payload[MASTER_OUTPUT_ON], 0);
    const std::vector<QueuedPacket> run(q.begin() + 1, q.end() - 1);
    ExpectCountedRun(run, false);
    EXPECT_TRUE(IsSystemWrite(run[0], SYS_PRESET_NAME, 0));
    ExpectPresetBlocks(&run[1], CMD_WRITE, 0, 0);
    EXPECT_TRUE(IsSystemWrite(q.back(), SYS_ADVANCED));
    EXPECT_EQ(q.back().payload[MASTER_OUTPUT_ON], 1);
}

TEST_F(QRV410ViewSyncTest, AllPresetsGoMasterOffFirstThen118CountedThenSourceAndMaster)
{
    g_masterSettings[MASTER_OUTPUT_ON] = 1;
    {
        IoLockGuard lock(g_ioLock);
        m_view.WriteAllPresets();
    }
    const auto q = Queued();
    // 118 = 16 blocks of the current setting + 6 slots × (name + 16 blocks) = 16 + 102.
    ASSERT_EQ(q.size(), 2u + 118u + 2u);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_ADVANCED));
    EXPECT_EQ(q[0].payload[MASTER_OUTPUT_ON], 0);
    EXPECT_TRUE(IsSystemWrite(q[1], SYS_OUTPUT_MAP));
    // The output map is written before the run and is not counted.
    EXPECT_EQ(q[1].counted, 0);

    const std::vector<QueuedPacket> run(q.begin() + 2, q.begin() + 120);
    ExpectCountedRun(run, false);
    ExpectPresetBlocks(&run[0], CMD_WRITE, 0, 0);
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        // Slot s starts at 16 + (s - 1) × 17; slot 1 at 16, slot 6 at 101.
        const QueuedPacket* first = &run[kPresetBlocks + (slot - 1) * (kPresetBlocks + 1)];
        EXPECT_TRUE(IsSystemWrite(first[0], SYS_PRESET_NAME, slot));
        ExpectPresetBlocks(first + 1, CMD_WRITE, slot, 0);
    }
    // Settings and master-on follow the run, uncounted.
    EXPECT_TRUE(IsSystemWrite(q[120], SYS_SETTINGS));
    EXPECT_TRUE(IsSystemWrite(q[121], SYS_ADVANCED));
    EXPECT_EQ(q[121].payload[MASTER_OUTPUT_ON], 1);
    EXPECT_EQ(q[121].counted, 0);
    EXPECT_EQ(m_view.m_transferStep, 117);
}

// Without a link: a transfer the user asked for says so, a file loaded while
// disconnected stays local without a word, and nothing is queued. A save
// still gives the current setting the slot's name.
TEST_F(QRV410ViewSyncTest, TransfersWithoutALink)
{
    struct Case {
        const char* name;
        void (*start)(CQRV410View&);
        int linkType;
        bool message;
        const char* currentName;
    };
    // A slot read reports the missing link even with LINK_NONE, while both file writes under
    // LINK_NONE stay silent; the save still renames the current setting to Live.
    const Case cases[] = {
        {"read slot", [](CQRV410View& v) { v.ReadPresetImage(2); }, LINK_USB, true, "Custom"},
        {"read slot, link type none", [](CQRV410View& v) { v.ReadPresetImage(2); }, LINK_NONE, true, "Custom"},
        {"save as slot", [](CQRV410View& v) { v.WritePresetImage(4, 1); }, LINK_TCP, true, "Live"},
        {"loaded file", [](CQRV410View& v) { v.WritePresetImage(0, 0); }, LINK_NONE, false, "Custom"},
        {"all presets file", [](CQRV410View& v) { v.WriteAllPresets(); }, LINK_NONE, false, "Custom"},
    };
    m_view.m_bConnected = 0;
    SetImageName(4, "Live");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        g_linkType = c.linkType;
        g_online = 1;
        // Each case starts online and idle, and none may leave a transfer busy.
        g_transferBusy = 0;
        SetImageName(0, "Custom");
        c.start(m_view);
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(g_transferBusy, 0);
        EXPECT_EQ(ImageName(0), c.currentName);
        ASSERT_EQ(m_messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(m_messages[0].text, g_strConnectFailEn);
            EXPECT_EQ(static_cast<int>(m_messages[0].kind), 2000);
        }
    }
    // In Russian the same failure shows the Russian text.
    g_languageRussian = 1;
    m_messages.clear();
    m_view.ReadPresetImage(1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, g_strConnectFailRu);
    // After the failed read g_online is 0.
    EXPECT_EQ(g_online, 0);
}
