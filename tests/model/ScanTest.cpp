/*
 * Drives the model's send scan one frame at a time through the fixture's Next and checks what goes
 * out. The scan sends a status poll when nothing is pending and pending items in a fixed priority
 * order, packs record values into payloads and ramps frequencies in octave steps. The tests also
 * cover the single rename to Custom after a load, edits made offline, and a record that another
 * thread holds. Edits go through the Out and Music record accessors or set the pending globals
 * directly.
 */
#include "ModelFixture.h"

#include "support/MessageRecorder.h"

#include "app/WindowMessages.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One expected frame: its type, its channel or system index, and its item.
struct Expected {
    int type;
    int index; // channel or system index
    int item;
};

constexpr int kSys = TYPE_SYSTEM;
constexpr int kOut = TYPE_OUTPUT;
constexpr int kMusic = TYPE_MUSIC;

} // namespace

using ScanTest = ModelTest;

TEST_F(ScanTest, NothingPendingPollsTheStatus)
{
    // With nothing pending, every scan yields an 8-byte status poll.
    for (int i = 0; i < 3; ++i) {
        const Frame f = Next();
        EXPECT_TRUE(f.IsStatusPoll());
        EXPECT_EQ(f.payload.size(), 8u);
    }
}

TEST_F(ScanTest, SendsPendingItemsInPriorityOrder)
{
    SettlePresetName();
    Out(2).SetMixHi3(7);
    Out(2).SetLinkBytes(0, 1);
    Out(2).SetMixAux1(50);
    Out(2).EditBand(5)->SetGainIndex(210);
    Out(2).EditBand(CKTV_OutData::kLowPassIndex)->SetFreq(15000, 1); // down: ramps, goes out twice
    Out(2).SetLevel(300);
    Out(2).SetName("Door");
    Music(1).EditBand(0)->SetGainIndex(190);
    Music(1).SetNoiseGatePending(1);
    Music(1).SetGain(500);
    Music(0).EditBand(3)->SetGainIndex(220);
    g_sendNamePending = 1;
    g_curPresetNo = 4;
    g_sendInputPending = 1;
    g_sendMasterPending = 1;

    // System items go first, then music channels in ascending order, then outputs. Within a
    // channel, band items such as music 1 band 0 and output 2 band 5 come after the block items.
    // Item 32 appears twice because the low-pass ramps down.
    const Expected order[] = {
        {kSys, SYS_ADVANCED, 0},  {kSys, SYS_SETTINGS, 0}, {kSys, SYS_PRESET_NAME, 0}, {kMusic, 0, 3},
        {kMusic, 1, 31},          {kMusic, 1, 33},         {kMusic, 1, 0},             {kOut, 2, 36},
        {kOut, 2, 31},            {kOut, 2, 32},           {kOut, 2, 32},              {kOut, 2, 34},
        {kOut, 2, 35},            {kOut, 2, 33},           {kOut, 2, 5},
    };
    for (const Expected& e : order) {
        const Frame f = Next();
        EXPECT_EQ(f.command, CMD_WRITE);
        EXPECT_EQ(f.type, e.type);
        EXPECT_EQ(f.index, e.index);
        EXPECT_EQ(f.item, e.item) << "type " << e.type << " index " << e.index;
    }
    EXPECT_TRUE(Next().IsStatusPoll());
    // Sending the edits clears the recalled preset number and marks the preset modified.
    EXPECT_EQ(g_curPresetNo, 0);
    EXPECT_EQ(g_presetModified, 1);
}

TEST_F(ScanTest, PackedItemsCarryTheRecordValues)
{
    SettlePresetName();
    // Level and delay travel in one basic item: level at payload offset 2 and delay at offset 4.
    Out(6).SetLevel(0);
    Out(6).SetDelay(480);
    Frame f = Next();
    EXPECT_EQ(f.item, OutBlock::kItemBasic);
    EXPECT_EQ(f.Payload16(2), 0);
    EXPECT_EQ(f.Payload16(4), 480);

    Out(6).SetName("Tweet");
    f = Next();
    // The name is padded with zeros to 8 bytes.
    EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()), std::string("Tweet\0\0\0", 8));
}

TEST_F(ScanTest, FrequencyRampsTravelOneOctavePerPacket)
{
    struct Case {
        int element;
        int from;
        int to;
        std::vector<int> sent;
    };
    // Each step doubles or halves the last sent value until the target is within an octave. The
    // multi-step ramps and the downward low-pass end with the target sent twice, while 1000 to
    // 1500 goes out once.
    const Case cases[] = {
        {17, 100, 1000, {200, 400, 800, 1000, 1000}},
        {17, 1000, 100, {500, 250, 125, 100, 100}},
        {17, 1000, 1500, {1500}},
        {0, 20, 20000, {40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}},
        {CKTV_OutData::kHighPassIndex, 100, 1000, {200, 400, 800, 1000, 1000}},
        {CKTV_OutData::kLowPassIndex, 1000, 900, {900, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        SettlePresetName();
        Out(1).EditBand(c.element)->SetFreq(c.from, 0);
        Out(1).EditBand(c.element)->SetFreq(c.to, 1);
        // High-pass and low-pass share the crossover item, with the low-pass frequency at payload
        // offset 4.
        const bool crossover = c.element >= CKTV_OutData::kHighPassIndex;
        const int at = c.element == CKTV_OutData::kLowPassIndex ? 4 : 0;
        for (int sent : c.sent) {
            const Frame f = Next();
            EXPECT_EQ(f.item, crossover ? OutBlock::kItemCrossover : c.element);
            EXPECT_EQ(f.Payload16(at), sent);
        }
        EXPECT_FALSE(Out(1).IsBandPending(c.element));
        EXPECT_TRUE(Next().IsStatusPoll());
    }
}

TEST_F(ScanTest, ClearPendingKeepsRampingFiltersPending)
{
    Out(0).EditBand(17)->SetFreq(100, 0);
    Out(0).EditBand(17)->SetFreq(1000, 1);   // on its way: sent 100
    Out(0).EditBand(4)->SetGainIndex(230);   // sent frequency already the target
    Music(2).EditBand(9)->SetFreq(1000, 0);
    Music(2).EditBand(9)->SetFreq(8000, 1);  // on its way: sent 1000
    Out(0).SetLevel(10);
    Out(0).SetMixHi1(3);
    Out(0).SetMixOptR(3);
    Out(0).SetLinkBytes(1, 2);
    Out(0).SetName("Door");
    Music(2).SetGain(3);
    g_sendInputPending = 1;

    // Clearing moves each ramp one octave on and keeps it pending: output band 17 goes from 100 to
    // 200 and music band 9 from 1000 to 2000. Band 4 is cleared because its sent frequency is
    // already the target. The name and master stay pending, while the other items and the input
    // are dropped.
    m_model->ClearPending(1);

    EXPECT_TRUE(Out(0).IsBandPending(17));
    EXPECT_EQ(Out(0).GetBandSentFreq(17), 200);
    EXPECT_FALSE(Out(0).IsBandPending(4));
    EXPECT_TRUE(Music(2).IsBandPending(9));
    EXPECT_EQ(Music(2).GetBandSentFreq(9), 2000);
    EXPECT_FALSE(Out(0).IsBasicPending() || Out(0).IsHiMixPending() || Out(0).IsPairMixPending() ||
                 Out(0).IsLimiterPending() || Music(2).IsBasicPending());
    EXPECT_TRUE(Out(0).IsNamePending());
    EXPECT_EQ(g_sendMasterPending, 1);
    EXPECT_EQ(g_sendInputPending, 0);
}

// Loaded from a slot or not, the name "Custom" goes out once, and the view is
// told that it is on its way.
TEST_F(ScanTest, FirstParameterAfterALoadRenamesThePresetCustomOnce)
{
    // Covers a fresh load (0) and a recalled slot (3).
    for (int recalled : {0, 3}) {
        SCOPED_TRACE(recalled);
        CScopedViewRecorder view;
        g_curImage = MakeRecordedImage();
        m_model->LoadFromImage(g_curImage, 0);
        g_presetModified = 0;
        g_curPresetNo = recalled;
        g_lastSentPresetName.clear();
        EXPECT_TRUE(Next().IsStatusPoll());

        // Two edits cause only one rename: the name goes out after the first edit's frame and
        // before output 1's frame.
        Out(0).SetLevel(100);
        Out(1).SetLevel(100);
        EXPECT_EQ(Next().item, OutBlock::kItemBasic);
        const Frame f = Next();
        EXPECT_EQ(f.type, TYPE_SYSTEM);
        EXPECT_EQ(f.index, SYS_PRESET_NAME);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.payload.data())), "Custom");
        EXPECT_EQ(CharArrayToString(g_curImage.data(), NAME_SIZE), "Custom");
        EXPECT_EQ(g_lastSentPresetName, "Custom");
        EXPECT_EQ(g_curPresetNo, 0);
        const auto posted = view.Messages();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, WM_PRESET_MODIFIED);
        EXPECT_EQ(posted[0].wParam, WPARAM(CKTV_Data::NAME_SENT));

        EXPECT_EQ(Next().index, 1);
        EXPECT_TRUE(Next().IsStatusPoll());
        // The second edit posts no further message.
        EXPECT_EQ(view.Count(WM_PRESET_MODIFIED), 1);
    }
}

TEST_F(ScanTest, ARecalledPresetIsRenamedButANumberAboveSixIsIgnored)
{
    CScopedViewRecorder view;
    SettlePresetName();
    g_presetModified = 1;
    g_curPresetNo = 3;
    // A recalled number with the modified flag set triggers the rename.
    EXPECT_EQ(Next().index, SYS_PRESET_NAME);
    EXPECT_EQ(view.Count(WM_PRESET_MODIFIED), 1);

    // Number 9 is out of range, so nothing is sent and no message is posted.
    g_curPresetNo = 9;
    EXPECT_TRUE(Next().IsStatusPoll());
    EXPECT_EQ(view.Count(WM_PRESET_MODIFIED), 1);
}

TEST_F(ScanTest, EditsMadeOfflineAreNotSent)
{
    SettlePresetName();
    Out(3).SetDelay(5);
    Out(3).EditBand(2)->SetGainIndex(250);
    // After going offline, output 3's basic item is no longer pending, and only a poll is sent.
    g_online = 0;
    Out(3).SetDelay(6);
    Out(3).EditBand(2)->SetGainIndex(260);
    Out(3).SetMixHi2(1);
    Music(4).SetGain(1);
    EXPECT_FALSE(Out(3).IsBasicPending());
    EXPECT_TRUE(Next().IsStatusPoll());
}

TEST_F(ScanTest, ARecordBeingEditedKeepsItsPlace)
{
    SettlePresetName();
    Out(0).SetLevel(1);
    Out(5).SetLevel(2);
    std::mutex m;
    std::condition_variable cv;
    bool held = false, release = false;
    // Holds output 0's band edit on another thread until released. Both waits time out after 5
    // seconds, so a stuck scan cannot hang the test.
    std::thread editor([&] {
        auto band = Out(0).EditBand(3);
        std::unique_lock lock(m);
        held = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return held; }));
    }
    EXPECT_TRUE(Next().IsStatusPoll()); // output 5 does not overtake output 0
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    editor.join();
    // Once the edit ends, output 0 goes out before output 5.
    EXPECT_EQ(Next().index, 0);
    EXPECT_EQ(Next().index, 5);
}
