/*
 * Checks the device image model: a current image and six preset slots sharing one layout,
 * addressed by slot, block type, channel and item, the handlers that store device replies into
 * them, and the global link, settings and routing state. The address helpers return null for the
 * out-of-range cases checked. All of this state is global, so the fixture resets it through
 * InitImageDefaults around every test.
 */
#include "model/DataDefine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<BYTE>;

class DataDefineTest : public ::testing::Test {
protected:
    // Resetting on both sides means no test sees another's writes, whatever order they run in.
    void SetUp() override { InitImageDefaults(); }
    void TearDown() override { InitImageDefaults(); }
};

std::ptrdiff_t OffsetIn(int slot, const BYTE* p)
{
    return p - ImageAt(slot);
}

TEST_F(DataDefineTest, BlocksAndItemsSitWhereTheLayoutSays)
{
    struct Case {
        int type, channel, offset, size, items;
    };
    // Rows give type, channel, byte offset, block size and item count. Items are 8 bytes apart, so
    // 19 effect items fill 152 bytes, and music channel 5 starts at 296 + 5 × 288 = 1736.
    const Case cases[] = {
        {TYPE_EFFECT, 0, 32, 152, 19},   {TYPE_MIC, 0, 184, 112, 14},     {TYPE_MUSIC, 0, 296, 288, 36},
        {TYPE_MUSIC, 5, 1736, 288, 36},  {TYPE_OUTPUT, 0, 2024, 296, 37}, {TYPE_OUTPUT, 9, 4688, 296, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " channel " << c.channel);
        const BlockLayout* layout = FindBlockLayout(c.type);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->size, c.size);
        EXPECT_EQ(layout->items, c.items);
        for (int slot : {0, 1, 6}) {
            EXPECT_EQ(OffsetIn(slot, BlockAt(slot, c.type, c.channel)), c.offset);
            EXPECT_EQ(OffsetIn(slot, ItemAt(slot, c.type, c.channel, c.items - 1)), c.offset + 8 * (c.items - 1));
        }
    }
    // The ten output blocks end the image right after the music blocks; slot 0 is g_curImage and
    // slot n is g_presetSlots[n − 1].
    EXPECT_EQ(OUT_OFFSET + OUT_COUNT * OUT_SIZE, IMAGE_SIZE);
    EXPECT_EQ(MUSIC_OFFSET + MUSIC_COUNT * MUSIC_SIZE, OUT_OFFSET);
    EXPECT_EQ(ImageAt(0), g_curImage.data());
    EXPECT_EQ(ImageAt(3), g_presetSlots[2].data());
}

TEST_F(DataDefineTest, AddressesOutOfRangeAreNull)
{
    EXPECT_EQ(ImageAt(-1), nullptr);
    EXPECT_EQ(ImageAt(7), nullptr);
    EXPECT_EQ(BlockAt(7, TYPE_OUTPUT, 0), nullptr);
    EXPECT_EQ(BlockAt(0, 0, 0), nullptr);
    EXPECT_EQ(BlockAt(0, TYPE_SYSTEM, 0), nullptr);
    EXPECT_EQ(BlockAt(0, TYPE_OUTPUT, 10), nullptr);
    EXPECT_EQ(BlockAt(0, TYPE_MUSIC, 6), nullptr);
    EXPECT_EQ(BlockAt(0, TYPE_MIC, 1), nullptr);
    EXPECT_EQ(BlockAt(0, TYPE_EFFECT, -1), nullptr);
    EXPECT_EQ(ItemAt(0, TYPE_OUTPUT, 0, 37), nullptr);
    EXPECT_EQ(ItemAt(0, TYPE_MUSIC, 0, -1), nullptr);
    EXPECT_EQ(ItemAt(0, TYPE_EFFECT, 0, 19), nullptr);
}

TEST_F(DataDefineTest, BlockRepliesGoToTheSlotOnlyWithTheSlotSubCode)
{
    // Only READ_TO_SLOT sends a reply to the named slot, otherwise it goes to the current image;
    // mic and effect blocks give null either way.
    EXPECT_EQ(ReplyBlockAt(3, TYPE_OUTPUT, 9, READ_TO_SLOT), BlockAt(3, TYPE_OUTPUT, 9));
    EXPECT_EQ(ReplyBlockAt(3, TYPE_MUSIC, 2, 0), BlockAt(0, TYPE_MUSIC, 2));
    EXPECT_EQ(ReplyBlockAt(0, TYPE_OUTPUT, 1, READ_TO_SLOT), BlockAt(0, TYPE_OUTPUT, 1));
    EXPECT_EQ(ReplyBlockAt(3, TYPE_MIC, 0, READ_TO_SLOT), nullptr);
    EXPECT_EQ(ReplyBlockAt(3, TYPE_EFFECT, 0, 0), nullptr);
    EXPECT_EQ(ReplyBlockAt(7, TYPE_OUTPUT, 0, 0), nullptr);
    EXPECT_EQ(ReplyBlockAt(1, TYPE_OUTPUT, 10, 0), nullptr);
}

TEST_F(DataDefineTest, SystemValueSizes)
{
    const std::pair<int, int> cases[] = {{0, 16}, {2, 8},  {3, 16}, {4, 11}, {5, 8},  {6, 8},
                                         {52, 1}, {64, 82}, {65, 8}, {96, 8}, {204, 0}, {1, -1}, {7, -1}};
    for (auto [index, size] : cases)
        EXPECT_EQ(SystemValueSize(index), size) << index;
    // g_modeIndex is entry 80 of g_modeTable, not a separate variable.
    EXPECT_EQ(&g_modeIndex, &g_modeTable[80]);
}

TEST_F(DataDefineTest, ReceivedPresetNameKeepsThirteenPrintableBytes)
{
    BYTE* name = ImageAt(2);
    std::memset(name, 0x55, NAME_SIZE);
    // Of 16 payload bytes 13 are kept: control bytes become zero, bytes from 0x80 stay, bytes 13
    // and 14 are zeroed and byte 15 keeps its 0x55.
    const Bytes payload = {'R', 'o', 'c', 'k', 0x01, 'S', 't', 'a', 'g', 'e', 0x1F, 0xC0, 0x80, 'X', 'Y', 'Z'};
    ASSERT_TRUE(StorePresetNameReply(2, payload));
    const Bytes expected = {'R', 'o', 'c', 'k', 0, 'S', 't', 'a', 'g', 'e', 0, 0xC0, 0x80, 0, 0, 0x55};
    EXPECT_EQ(Bytes(name, name + NAME_SIZE), expected);
}

TEST_F(DataDefineTest, ReceivedPresetNameShortOrMisaddressed)
{
    g_curImage.fill(0x55);
    // A short payload is zero-padded through byte 14; slots outside 0..6 are refused and leave
    // every slot unchanged.
    ASSERT_TRUE(StorePresetNameReply(0, Bytes{'A', 'B'}));
    EXPECT_EQ(Bytes(g_curImage.begin(), g_curImage.begin() + NAME_SIZE),
              (Bytes{'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55}));
    const auto before = g_presetSlots;
    EXPECT_FALSE(StorePresetNameReply(7, Bytes(16, 'A')));
    EXPECT_FALSE(StorePresetNameReply(-1, Bytes(16, 'A')));
    EXPECT_EQ(g_presetSlots, before);
}

TEST_F(DataDefineTest, ReceivedMasterSettingsAgreeOnByte3)
{
    // Byte 7 is stored as a copy of byte 3; a three-byte payload is refused and leaves the
    // settings as they were.
    ASSERT_TRUE(StoreMasterSettingsReply(Bytes{50, 0, 1, 7, 1, 2, 0, 0}));
    EXPECT_EQ(g_masterSettings, (std::array<BYTE, 8>{50, 0, 1, 7, 1, 2, 0, 7}));
    EXPECT_FALSE(StoreMasterSettingsReply(Bytes{1, 2, 3}));
    EXPECT_EQ(g_masterSettings[0], 50);
}

TEST_F(DataDefineTest, ReceivedPresetNumberCopiesTheSlotName)
{
    std::memcpy(ImageAt(3), "Slot three name!", NAME_SIZE);
    std::memcpy(ImageAt(0), "current", 8);
    g_curImage[15] = 0x77;

    // Picking a preset copies 15 bytes of its slot's name into the current image, leaving byte 15;
    // slot 0 and an empty slot name leave the current name alone, while out-of-range numbers
    // change nothing.
    ASSERT_TRUE(StorePresetNumberReply(3));
    EXPECT_EQ(g_curPresetNo, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ImageAt(0)), 15), "Slot three name");
    EXPECT_EQ(g_curImage[15], 0x77);

    std::memcpy(ImageAt(0), "current", 8);
    ASSERT_TRUE(StorePresetNumberReply(0));
    EXPECT_EQ(g_curPresetNo, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(ImageAt(0)), "current");

    // A deleted slot's empty name does not blank the current one.
    std::memset(ImageAt(4), 0, NAME_SIZE);
    ASSERT_TRUE(StorePresetNumberReply(4));
    EXPECT_EQ(g_curPresetNo, 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(ImageAt(0)), "current");

    g_curPresetNo = 2;
    EXPECT_FALSE(StorePresetNumberReply(7));
    EXPECT_FALSE(StorePresetNumberReply(-1));
    EXPECT_EQ(g_curPresetNo, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(ImageAt(0)), "current");
}

TEST_F(DataDefineTest, ChannelIsLinkedOnlyByASharedNonZeroGroup)
{
    // Groups 3 and 2 hold two channels each and link them; groups 5 and 1 hold one channel each,
    // and group 0 never links.
    const std::array<int, OUT_COUNT> groups = {0, 0, 3, 3, 5, 1, 0, 0, 2, 2};
    for (int ch = 0; ch < OUT_COUNT; ++ch)
        g_outLinkGroup[ch] = groups[ch];
    const std::array<int, OUT_COUNT> linked = {0, 0, 1, 1, 0, 0, 0, 0, 1, 1};
    for (int ch = 0; ch < OUT_COUNT; ++ch)
        EXPECT_EQ(IsChannelLinked(ch), linked[ch]) << ch;
    EXPECT_EQ(IsChannelLinked(-1), 0);
    EXPECT_EQ(IsChannelLinked(10), 0);
}

TEST_F(DataDefineTest, LinkStatusClearsByTransport)
{
    auto setAll = [] {
        for (auto& v : g_linkStatus)
            v = 1;
    };
    setAll();
    // ClearUsbStatus zeroes the first three entries and leaves g_tcpConnected, which the checks
    // expect at 1 after setAll; ClearNetStatus does the reverse, and ClearLinkStatus zeroes every
    // entry.
    ClearUsbStatus();
    EXPECT_EQ(g_tcpConnected, 1);
    EXPECT_EQ(g_linkStatus[0] + g_linkStatus[1] + g_linkStatus[2], 0);
    setAll();
    ClearNetStatus();
    EXPECT_EQ(g_tcpConnected, 0);
    EXPECT_EQ(g_linkStatus[0] + g_linkStatus[1] + g_linkStatus[2], 3);
    setAll();
    ClearLinkStatus();
    for (auto& v : g_linkStatus)
        EXPECT_EQ(v, 0);
}

TEST_F(DataDefineTest, StartUpDefaults)
{
    EXPECT_EQ(g_inputSettings, (std::array<BYTE, 8>{0, 0, 3, 0, 255, 55, 108, 3}));
    EXPECT_EQ(g_masterSettings, (std::array<BYTE, 8>{60, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(g_outColors[0], 0xFF4D66FFu);
    EXPECT_EQ(g_outColors[9], 0xFFFF42E7u);
    EXPECT_EQ(g_curPage, 1);
    EXPECT_EQ(g_readAllIndexes, (std::array<int, 6>{0, 52, 2, 5, 6, 4}));
    EXPECT_EQ(g_inputRouteTables.GetSelection(), 6);
}

TEST_F(DataDefineTest, RoutingRowSelectionFallsBackToColumn6)
{
    CInputRouteTables& t = g_inputRouteTables;
    EXPECT_EQ(t.IsAllowed(0), 0); // row 0 of matrix A
    EXPECT_EQ(t.IsAllowed(1), 1);

    // SelectRow(row, mode) picks a row of matrix A, B or C for modes 0 to 2 and returns whether it
    // allows the selected column; if it does not, the selection falls back to 6.
    ASSERT_TRUE(t.SetSelection(5));
    EXPECT_EQ(t.SelectRow(4, 0), 1); // A row 4 allows column 5
    EXPECT_EQ(t.GetSelection(), 5);
    EXPECT_EQ(t.SelectRow(3, 1), 0); // B row 3 does not
    EXPECT_EQ(t.GetSelection(), 6);
    EXPECT_EQ(t.IsAllowed(4), 1);

    ASSERT_TRUE(t.SetSelection(4));
    EXPECT_EQ(t.SelectRow(3, 2), 0); // C row 3: 1 0 0 0 0 0 1
    EXPECT_EQ(t.GetSelection(), 6);

    ASSERT_TRUE(t.SetSelection(2));
    // C has no row 4, B no row 5 and A no row 6, and mode 3 and row −1 are unknown: each look-up
    // is refused and keeps both the selection and the row.
    for (auto [row, mode] : {std::pair{4, 2}, std::pair{5, 1}, std::pair{6, 0}, std::pair{0, 3}, std::pair{-1, 0}})
        EXPECT_EQ(t.SelectRow(row, mode), 0) << row << "/" << mode;
    EXPECT_EQ(t.GetSelection(), 2);
    EXPECT_EQ(t.IsAllowed(0), 1); // refused look-ups keep C row 3
    EXPECT_EQ(t.IsAllowed(1), 0);
    EXPECT_FALSE(t.SetSelection(7));
    EXPECT_EQ(t.GetSelection(), 2);
}
} // namespace
