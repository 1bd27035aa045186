/*
 * Covers the music input records and the model's containers: the bytes and frame a music basic
 * item produces, the order in which NextDirtyPacket hands out pending items, which flags a device
 * load keeps, the default names, gains and colours per channel, the g_outChannels registry, and
 * how InitLinkTable reports outputs sharing a group.
 */
#include "ModelFixture.h"

using InputRecordsTest = ModelTest;

TEST_F(InputRecordsTest, MusicBasicItemWritesItsBytesOnly)
{
    BYTE* block = BlockAt(0, TYPE_MUSIC, 2);
    // A byte the record does not own; it should travel in the payload untouched.
    block[248] = 0x5A;
    Music(2).SetGain(0x0203);
    IoLockGuard lock(g_ioLock);
    const Frame f = DecodeFrame(*Music(2).SendBasic(1));
    // Item 31 is the basic item for this channel.
    EXPECT_EQ((std::vector<int>{f.type, f.index, f.item}), (std::vector<int>{TYPE_MUSIC, 2, 31}));
    EXPECT_EQ(block[248], 0x5A);
    EXPECT_EQ(GetInt16(block + MusicBlock::kGain), 0x0203);
    EXPECT_EQ(block[MusicBlock::kOn], 1);
    EXPECT_EQ(f.payload[0], 0x5A);
}

TEST_F(InputRecordsTest, MusicGainIsSentBeforeTheInputsBands)
{
    // Keeps preset-name packets out of the sequence checked below.
    SettlePresetName();
    g_online = 0;
    // Offline, a setter leaves the item unmarked.
    Music(3).SetGain(450);
    EXPECT_FALSE(Music(3).IsBasicPending());
    g_online = 1;
    // The band is edited before the gain, yet the gain's basic item is expected first, then band
    // 2, then a status poll once nothing is left.
    Music(3).EditBand(2)->SetGainIndex(210);
    Music(3).SetGain(450);
    EXPECT_EQ(Next().item, MusicBlock::kItemBasic);
    EXPECT_EQ(Next().item, 2);
    EXPECT_TRUE(Next().IsStatusPoll());
}

TEST_F(InputRecordsTest, MusicLoadKeepsFlagsAndClearsFilters)
{
    Music(1).SetAllPending(1);
    // All flags raised, then basic cleared, to show the load keeps both states as they were.
    Music(1).SetBasicPending(0);
    CImage image = MakeRecordedImage();
    Music(1).LoadFromDevice(image.data() + MUSIC_OFFSET + MUSIC_SIZE);
    EXPECT_FALSE(Music(1).IsBasicPending());
    EXPECT_TRUE(Music(1).IsNoiseGatePending());
    for (int i = 0; i < Music(1).GetElementCount(); ++i)
        EXPECT_FALSE(Music(1).IsBandPending(i)) << i;
    EXPECT_EQ(Music(1).GetName(), "Aux");
    EXPECT_EQ(Music(1).GetBand(0)->GetEqMode(), Music(1).GetEqMode());
}

TEST_F(InputRecordsTest, ContainersGiveTheirChannelsNamesAndColours)
{
    EXPECT_EQ(m_model->GetMicInData(0)->GetName(), "Mic 1");
    // One microphone record with 11 filters: 9 bands and two crossovers.
    EXPECT_EQ(m_model->GetMicInData(0)->GetElementCount(), 11);
    EXPECT_EQ(m_model->GetMicInData(1), nullptr);
    EXPECT_EQ(Music(0).GetGain(), 450);
    EXPECT_EQ(Music(1).GetGain(), 600);
    EXPECT_EQ(Music(5).GetName(), "Music 6");
    EXPECT_EQ(Music(5).GetCurveColorRef(), RgbRef(153, 0, 153));
    // 0x99 is 153, so the colour is RGB 153, 0, 153 with full alpha.
    EXPECT_EQ(Music(5).GetCurveColor(), 0xFF990099u);
    EXPECT_EQ(m_model->GetMusicInData(6), nullptr);
    EXPECT_EQ(Out(4).GetName(), "Center");
    EXPECT_EQ(Out(7).GetName(), "");
    EXPECT_EQ(Out(2).GetCurveColorRef(), RgbRef(128, 128, 192));
    EXPECT_EQ(Out(9).GetCurveColor(), OUTPUT_PALETTE[9]);
    EXPECT_EQ(Out(9).GetChannel(), 9);
    EXPECT_EQ(Out(0).GetMixBleL(), 56);
    EXPECT_EQ(m_model->GetOutData(10), nullptr);
    // The model registers each output in g_outChannels, and destroying it empties the registry.
    for (int i = 0; i < OUT_COUNT; ++i)
        EXPECT_EQ(g_outChannels[i], m_model->GetOutData(i));
    m_model.reset();
    for (int i = 0; i < OUT_COUNT; ++i)
        EXPECT_EQ(g_outChannels[i], nullptr);
}

TEST_F(InputRecordsTest, LinkTableNoticesNeighboursInOneGroup)
{
    struct Case {
        std::vector<int> groups;
        int changed;
    };
    // Group 0 means no group: {1, 0, 1} gives 0 because the two members are not neighbours, while
    // outputs 8 and 9 sharing group 4 give 1.
    const Case cases[] = {
        {{0, 0, 0}, 0}, {{1, 0, 1}, 0}, {{0, 3, 3}, 1}, {{0, 0, 0, 0, 0, 0, 0, 0, 4, 4}, 1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < OUT_COUNT; ++i)
            g_outLinkGroup[i] = i < static_cast<int>(c.groups.size()) ? c.groups[i] : 0;
        m_model->InitLinkTable();
        EXPECT_EQ(g_linkChanged, c.changed);
    }
}
