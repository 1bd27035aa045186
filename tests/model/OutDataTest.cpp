/*
 * Tests CKTV_OutData, the output channel record. It checks which pending flag each setter raises
 * and how g_online governs it. It contrasts the Hi mix, which is packed into the image only when
 * sent, with the pair mix, which is written at once. Further tests follow EQ mode and polarity
 * through link groups and see how the speaker type limits a high-pass drag. They also cover
 * crossover stepping, bypass, copying between outputs, link flags in frames, what a load sets,
 * name limits and the response curve.
 */
#include "ModelFixture.h"

#include "model/LinkTables.h"

using OutDataTest = ModelTest;

namespace {

// Points at output out's block in the image BlockAt selects.
BYTE* OutBlockBytes(int out) { return BlockAt(0, TYPE_OUTPUT, out); }

} // namespace

TEST_F(OutDataTest, SettersMarkTheirItemWithTheOnlineFlag)
{
    struct Case {
        const char* name;
        void (*edit)(CKTV_OutData&);
        int (CKTV_OutData::*pending)() const;
    };
    const Case cases[] = {
        {"level", [](CKTV_OutData& o) { o.SetLevel(0); }, &CKTV_OutData::IsBasicPending},
        {"delay", [](CKTV_OutData& o) { o.SetDelay(9); }, &CKTV_OutData::IsBasicPending},
        {"on", [](CKTV_OutData& o) { o.SetChannelOn(0); }, &CKTV_OutData::IsBasicPending},
        {"polarity", [](CKTV_OutData& o) { o.SetPolarity(1); }, &CKTV_OutData::IsBasicPending},
        {"EQ mode", [](CKTV_OutData& o) { o.SetEqMode(1); }, &CKTV_OutData::IsBasicPending},
        {"name", [](CKTV_OutData& o) { o.SetName("x"); }, &CKTV_OutData::IsNamePending},
        {"Hi mix", [](CKTV_OutData& o) { o.SetMixHi8(o.GetMixHi8() + 1); }, &CKTV_OutData::IsHiMixPending},
        {"pair mix", [](CKTV_OutData& o) { o.SetMixBleR(o.GetMixBleR()); }, &CKTV_OutData::IsPairMixPending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTV_OutData& out = Out(4);
        g_online = 1;
        c.edit(out);
        // Online, the edit marks its item.
        EXPECT_EQ((out.*c.pending)(), 1);
        g_online = 0;
        c.edit(out);
        // Offline, the same edit clears a flag already raised, so the setters copy g_online into
        // the flag rather than only setting it.
        EXPECT_EQ((out.*c.pending)(), 0);
    }
}

TEST_F(OutDataTest, HiMixMarksOnlyAChangeAndWaitsForPacking)
{
    CKTV_OutData& out = Out(0);
    const BYTE before = OutBlockBytes(0)[266];
    // Writing back the current value marks nothing.
    out.SetMixHi3(out.GetMixHi3());
    EXPECT_FALSE(out.IsHiMixPending());
    out.SetMixHi3(42);
    EXPECT_TRUE(out.IsHiMixPending());
    EXPECT_EQ(out.GetMixHi3(), 42);
    // Only the record holds the new value until the mix is sent.
    EXPECT_EQ(OutBlockBytes(0)[266], before);
    // Argument 0 still packs the record into byte 266.
    out.SendMix(0);
    EXPECT_EQ(OutBlockBytes(0)[266], 42);
}

TEST_F(OutDataTest, PairMixWritesTheImageAtOnce)
{
    CKTV_OutData& out = Out(0);
    out.SetMixOptL(33);
    // The pair mix reaches byte 274 and pair record 2 at once, and is still marked for sending.
    EXPECT_EQ(OutBlockBytes(0)[274], 33);
    EXPECT_EQ(out.GetMixOptL(), 33);
    EXPECT_EQ(out.GetPairMixRecord(2), 33);
    EXPECT_TRUE(out.IsPairMixPending());
}

TEST_F(OutDataTest, EqModeAndPolarityReachTheLinkGroup)
{
    // Outputs 0, 2 and 3 share group 2; group 0 links nobody.
    const int groups[OUT_COUNT] = {2, 0, 2, 2, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < OUT_COUNT; ++i)
        g_outLinkGroup[i] = groups[i];
    Out(3).SetEqMode(1);
    // Flags cleared so the next call must raise them again.
    Out(0).SetBasicPending(0);
    Out(3).SetBasicPending(0);
    // Output 2 already had EQ mode 1 through the group, yet its partners are expected to be marked
    // again.
    Out(2).SetEqMode(1);
    for (int i = 0; i < OUT_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Out(i).GetEqMode(), groups[i] == 2 ? 1 : 0);
        EXPECT_EQ(Out(i).IsBasicPending(), groups[i] == 2 ? 1 : 0);
        EXPECT_EQ(Out(i).GetBand(7)->GetEqMode(), groups[i] == 2 ? 1 : 0);
    }
    Out(1).SetBasicPending(0);
    Out(5).SetPolarity(1);
    EXPECT_EQ(Out(5).GetPolarity(), 1);
    // Output 5 is alone in group 1, and output 1 in group 0 is not touched.
    EXPECT_FALSE(Out(1).IsBasicPending()); // group 0 is nobody's partner

    Out(0).SetBasicPending(0);
    Out(2).SetPolarity(1);
    EXPECT_TRUE(Out(0).IsBasicPending());
    // A polarity change in group 2 marks output 0 but leaves its polarity at 0.
    EXPECT_EQ(Out(0).GetPolarity(), 0);
}

TEST_F(OutDataTest, SpeakerTypeChoosesTheHighPassDragStyle)
{
    const Rect plot{0, 0, 600, 240};
    for (int type : {7, 8, 30}) {
        SCOPED_TRACE(type);
        CKTV_OutData& out = Out(5);
        out.SetSpeakerType(type);
        EXPECT_EQ(out.GetSpeakerType(), type);
        // A speaker type change leaves the basic item unmarked.
        EXPECT_FALSE(out.IsBasicPending());
        out.SetPlotRect(plot);
        // Reset to 1000 Hz so each type starts from the same place.
        out.EditBand(CKTV_OutData::kHighPassIndex)->SetFreq(1000, 0);
        // Pushed to the plot's right edge past the low-pass limit: only a
        // tweeter's high-pass filter may go on to 20 kHz.
        out.EditBand(CKTV_OutData::kHighPassIndex)->DragCrossoverNode({40 + plot.Width(), 50}, 5000);
        // Dragged to the plot's right edge, x = 40 + width, the high-pass goes to 20000 only for
        // type 7; types 8 and 30 stop at the 5000 limit passed in.
        EXPECT_EQ(out.GetHighPass()->GetFreq(), type == 7 ? 20000 : 5000);
    }
}

TEST_F(OutDataTest, TakeCrossoverPendingStepsOnlyPendingFilters)
{
    CKTV_OutData& out = Out(7);
    EXPECT_EQ(out.TakeCrossoverPending(), 0);
    // Set with flag 0: not pending, and its sent frequency becomes 100 at once.
    out.EditBand(CKTV_OutData::kHighPassIndex)->SetFreq(100, 0);
    out.EditBand(CKTV_OutData::kLowPassIndex)->SetFreq(10000, 1);
    // One step takes the low-pass from 20000 to 10000 and reports that a filter moved.
    EXPECT_EQ(out.TakeCrossoverPending(), 1);
    EXPECT_EQ(out.GetLowPass()->GetSentFreq(), 10000);
    EXPECT_FALSE(out.GetHighPass()->IsPending());
    EXPECT_EQ(out.GetHighPass()->GetSentFreq(), 100);

    out.EditBand(CKTV_OutData::kHighPassIndex)->SetFreq(1000, 1);
    out.TakeCrossoverPending();
    BYTE item[8];
    out.GetCrossoverItem(item);
    // From 100 toward 1000, one step sends 200, and the item carries the sent frequency.
    EXPECT_EQ(GetInt16(item), 200);
    {
        IoLockGuard lock(g_ioLock);
        EXPECT_EQ(DecodeFrame(*out.SendCrossover(1)).Payload16(0), 200);
        const Frame f = DecodeFrame(*out.BuildCrossoverPacket());
        // The built packet carries the target 1000 instead of the sent frequency.
        EXPECT_EQ(f.Payload16(0), 1000);
        EXPECT_EQ(f.item, OutBlock::kItemCrossover);
    }
    // By the end of these calls neither crossover is left pending.
    EXPECT_FALSE(out.IsBandPending(CKTV_OutData::kHighPassIndex));
    EXPECT_FALSE(out.IsBandPending(CKTV_OutData::kLowPassIndex));
}

TEST_F(OutDataTest, AllBypassedFollowsEveryFilter)
{
    CKTV_OutData& out = Out(1);
    // A fresh output counts as all bypassed; one band with gain ends that.
    EXPECT_EQ(out.IsAllBypassed(), 1);
    out.EditBand(4)->SetGainIndex(210);
    EXPECT_EQ(out.IsAllBypassed(), 0);
    out.SetAllBandsBypass(1);
    EXPECT_EQ(out.IsAllBypassed(), 1);
    out.SetAllBandsBypass(0);
    EXPECT_EQ(out.IsAllBypassed(), 0);
}

TEST_F(OutDataTest, CopiesBetweenOutputs)
{
    CKTV_OutData& source = Out(0);
    CKTV_OutData& dest = Out(1);
    source.SetLevel(123);
    source.SetEqMode(1);
    source.SetMixBleL(11);
    source.SetMixAux2(12);
    source.SetMixHi5(13);
    source.EditBand(9)->SetGainIndex(260);
    dest.SetMixBleL(77);
    // Clears dest's flags so the check after the copy shows none were raised.
    dest.SetAllPending(0);

    dest.CopySettingsFrom(source);
    EXPECT_EQ(dest.GetLevel(), 123);
    EXPECT_EQ(dest.GetEqMode(), 1);
    EXPECT_EQ(dest.GetMixAux2(), 12);
    EXPECT_EQ(dest.GetMixHi5(), 13);
    // The pair-mix getter keeps dest's 77 while pair record 4 takes the source's 11.
    EXPECT_EQ(dest.GetMixBleL(), 77);
    EXPECT_EQ(dest.GetPairMixRecord(4), 11);
    EXPECT_EQ(dest.GetBand(9)->GetGainIndex(), 260);
    EXPECT_FALSE(dest.IsBasicPending() || dest.IsBandPending(9));
    dest.SendGroup34(0);
    // Sending group 3/4 writes the copied record 11 into the kMixBleL byte.
    EXPECT_EQ(OutBlockBytes(1)[OutBlock::kMixBleL], 11);

    Out(2).CopyEqAndLimiterFrom(source);
    EXPECT_EQ(Out(2).GetBand(9)->GetGainIndex(), 260);
    EXPECT_EQ(Out(2).GetEqMode(), 1);
    // The level stays at 600 here, which CopyEqAndLimiterFrom does not copy.
    EXPECT_EQ(Out(2).GetLevel(), 600);
}

TEST_F(OutDataTest, BasicItemOfALinkedOutputCarriesNoLinkFlag)
{
    g_outLinkGroup[3] = g_outLinkGroup[4] = 2;
    Out(3).SetLevel(0);
    IoLockGuard lock(g_ioLock);
    Frame f = DecodeFrame(*Out(3).SendBasic(1));
    EXPECT_EQ(GetInt16(OutBlockBytes(3) + OutBlock::kLevel), 0);
    // The basic item goes out with link 0 even though output 3 is linked.
    EXPECT_EQ((std::vector<int>{f.type, f.index, f.item, f.link}), (std::vector<int>{TYPE_OUTPUT, 3, 31, 0}));
    // Crossover and mix frames carry link 1 for a linked output; the limiter frame carries 0.
    EXPECT_EQ(DecodeFrame(*Out(3).SendCrossover(1)).link, 1);
    EXPECT_EQ(DecodeFrame(*Out(3).SendMix(1)).link, 1);
    EXPECT_EQ(DecodeFrame(*Out(3).SendLimiter(1)).link, 0);
    // Argument 0 produces no packet.
    EXPECT_EQ(Out(3).SendBasic(0), nullptr);
}

TEST_F(OutDataTest, LoadSetsMixLevelsAndTheLinkTables)
{
    CImage image = MakeRecordedImage();
    BYTE* block0 = image.data() + OUT_OFFSET;
    BYTE* block1 = block0 + OUT_SIZE;
    const BYTE pair[6] = {10, 20, 30, 40, 50, 60};
    // Pair bytes 10 to 60: the load takes 30 as OptL and 60 as BleR.
    std::copy(pair, pair + 6, block0 + OutBlock::kPairMix);
    block0[OutBlock::kPaired] = 1;
    block0[OutBlock::kLinkGroup] = 2;
    block1[OutBlock::kLinkGroup] = 2;
    block1[OutBlock::kPaired] = 0;
    std::memcpy(block1 + OutBlock::kName, " FL \0\0\0\0", 8);
    // Group 11 is out of range and loads as 0.
    image[OUT_OFFSET + OUT_SIZE * 2 + OutBlock::kLinkGroup] = 11;

    Out(0).SetLimiterPending(1);
    m_model->LoadFromImage(image, -1);
    EXPECT_EQ(Out(0).GetMixOptL(), 30);
    EXPECT_EQ(Out(0).GetMixBleR(), 60);
    EXPECT_EQ(g_outLinkGroup[0], 2);
    EXPECT_EQ(g_outLinkGroup[1], 2);
    EXPECT_EQ(g_outLinkGroup[2], 0);
    EXPECT_EQ(g_outPaired[0], 1);
    EXPECT_EQ(g_outPaired[1], 0);
    // Spaces around " FL " are trimmed on load.
    EXPECT_EQ(Out(1).GetName(), "FL");
    EXPECT_TRUE(Out(0).IsLimiterPending()); // a load keeps the flags
    for (int i = 0; i < Out(0).GetElementCount(); ++i)
        EXPECT_FALSE(Out(0).IsBandPending(i));
    Out(0).SendGroup34(0);
    EXPECT_EQ(OutBlockBytes(0)[274], 30);
}

TEST_F(OutDataTest, NamesOfAFullFieldAreWrittenBackLongerOnesRefused)
{
    CKTV_OutData& out = Out(3);
    // Eight characters fill the field and are accepted.
    EXPECT_TRUE(out.SetName("SubwoofR"));
    EXPECT_TRUE(m_model->StoreToImage());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(OutBlockBytes(3) + OutBlock::kName), 8), "SubwoofR");

    EXPECT_FALSE(out.SetName("Subwoofer"));
    // The refused name makes StoreToImage report false and keeps the old 8 bytes.
    EXPECT_FALSE(m_model->StoreToImage());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(OutBlockBytes(3) + OutBlock::kName), 8), "SubwoofR");
    IoLockGuard lock(g_ioLock);
    const Frame f = DecodeFrame(*out.SendName());
    // The name frame carries all 8 characters and no terminator.
    EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()), "SubwoofR");
}

TEST_F(OutDataTest, SetAllPendingLeavesTheNameFlag)
{
    CKTV_OutData& out = Out(8);
    out.SetAllPending(1);
    EXPECT_TRUE(out.IsBasicPending() && out.IsHiMixPending() && out.IsPairMixPending() && out.IsLimiterPending());
    // SetAllPending leaves the name flag alone, while bands 0 up to the low-pass are marked.
    EXPECT_FALSE(out.IsNamePending());
    EXPECT_TRUE(out.IsBandPending(0));
    EXPECT_TRUE(out.IsBandPending(CKTV_OutData::kLowPassIndex));
}

TEST_F(OutDataTest, ResponseCurveIsTheSumOfItsFilters)
{
    CKTV_OutData& out = Out(0);
    out.SetPlotRect({0, 0, 600, 240});
    const auto& flat = out.GetCurvePoints();
    EXPECT_FLOAT_EQ(flat[0].x, 40.0f + static_cast<float>(FreqToXReal(g_freqGrid[0], 600)));
    for (const PointF& p : flat)
        EXPECT_FLOAT_EQ(p.y, 130.0f); // 0 dB: the middle of the plot, plus its top
    out.EditBand(17)->SetGainIndex(320); // +12 dB at 1000 Hz
    out.UpdateResponseCurve();
    // A boost moves the point up, to a smaller y, at grid index 136 (1000 Hz).
    EXPECT_LT(out.GetCurvePoints()[136].y, 20.0f);
}
