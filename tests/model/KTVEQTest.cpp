/*
 * Tests CKTVEQ, the ordered filter set behind a channel. Each builder fills the set with bands
 * followed by a high-pass and a low-pass crossover, refusing sizes its frequency table cannot fill
 * or a set that is not empty. Other cases cover item encoding, copying values without flags,
 * stepwise scanning of pending bands, and summing the filter curves into integer and real plot
 * points. ExpectCrossover checks a crossover's settings, then uses a probe filter to see whether
 * "two slopes" doubles the steepness.
 */
#include "FilterTestSupport.h"

#include "model/KTVEQ.h"

#include <cmath>

namespace {

std::vector<int> BandFrequencies(const CKTVEQ& eq)
{
    std::vector<int> freqs;
    // The last two elements are the crossover filters, so the bands are the first GetSize() - 2.
    for (int i = 0; i < eq.GetSize() - 2; ++i)
        freqs.push_back(eq.GetAt(i)->GetFreq());
    return freqs;
}

void ExpectCrossover(const CFilter* f, int kind, int type, int slope, int twoSlopes, int freq)
{
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetKind(), kind);
    EXPECT_EQ(f->GetType(), type);
    EXPECT_EQ(f->GetSlope(), slope);
    EXPECT_EQ(f->GetFreq(), freq);
    // Sent frequency equal to the set frequency means the builder leaves nothing to step.
    EXPECT_EQ(f->GetSentFreq(), freq);
    EXPECT_TRUE(IsFlat(*f));
    // Two slopes show in the response: code 1 stands for 24 dB/oct then.
    CFilter probe;
    probe.SetKind(kind);
    probe.SetHasGain(0);
    probe.SetTwoSlopes(twoSlopes);
    probe.SetType(type, 0);
    probe.SetSlope(1, 0);
    probe.SetFreq(1000, 0);
    // Measured one octave into the stop band of a 1000 Hz corner, at 250 and 125 Hz for a
    // high-pass or 4000 and 8000 Hz for a low-pass; a drop of more than 21 dB counts as 24 dB/oct.
    const double slope24 = std::abs(probe.GetCurve()[FreqToGridIndex(kind == kKindHighPass ? 250 : 4000)] -
                                    probe.GetCurve()[FreqToGridIndex(kind == kKindHighPass ? 125 : 8000)]);
    EXPECT_EQ(slope24 > 21, twoSlopes != 0);
}

} // namespace

TEST(KTVEQ, MicrophoneSet)
{
    // Built offline, so the check below shows construction marks nothing pending.
    OnlineScope offline(0);
    CKTVEQ eq;
    ASSERT_TRUE(eq.BuildMicEq(8, 10, 20000));
    ASSERT_EQ(eq.GetSize(), 11);
    EXPECT_EQ(BandFrequencies(eq), (std::vector<int>{20, 32, 53, 87, 143, 235, 386, 632, 1035}));
    EXPECT_EQ(eq.GetAt(0)->GetKind(), kKindLowShelf);
    EXPECT_EQ(eq.GetAt(0)->GetSlope(), 0);
    EXPECT_EQ(eq.GetAt(8)->GetKind(), kKindHighShelf);
    EXPECT_EQ(eq.GetAt(8)->GetSlope(), 0);
    EXPECT_EQ(eq.GetAt(4)->GetKind(), kKindPeaking);
    EXPECT_EQ(eq.GetAt(4)->GetBandIndex(), 4);
    ExpectCrossover(eq.GetHighPass(), kKindHighPass, kTypeButterworth, 0, 1, 20);
    ExpectCrossover(eq.GetLowPass(), kKindLowPass, kTypeButterworth, 0, 1, 20000);
    // The high-pass is the element after the last band.
    EXPECT_EQ(eq.GetHighPass()->GetBandIndex(), 10);
    for (int i = 0; i < eq.GetSize(); ++i)
        EXPECT_FALSE(eq.GetAt(i)->IsPending());
}

TEST(KTVEQ, MusicSet)
{
    CKTVEQ eq;
    ASSERT_TRUE(eq.BuildMusicEq(30, 32, 20000));
    ASSERT_EQ(eq.GetSize(), 33);
    EXPECT_EQ(eq.GetAt(14)->GetFreq(), 20000);
    EXPECT_EQ(eq.GetAt(15)->GetFreq(), 630);
    EXPECT_EQ(eq.GetAt(30)->GetFreq(), 20000);
    ExpectCrossover(eq.GetHighPass(), kKindHighPass, kTypeButterworth, 0, 1, 20);
    ExpectCrossover(eq.GetLowPass(), kKindLowPass, kTypeButterworth, 0, 1, 20000);
}

TEST(KTVEQ, EffectSet)
{
    CKTVEQ eq;
    ASSERT_TRUE(eq.BuildEffectEq(2, 8, 20000));
    ASSERT_EQ(eq.GetSize(), 5);
    EXPECT_EQ(BandFrequencies(eq), (std::vector<int>{100, 1000, 10000}));
    ExpectCrossover(eq.GetHighPass(), kKindHighPass, kTypeButterworth, 2, 1, 20);
    ExpectCrossover(eq.GetLowPass(), kKindLowPass, kTypeButterworth, 2, 1, 20000);
}

TEST(KTVEQ, OutputSet)
{
    CKTVEQ eq;
    ASSERT_TRUE(eq.BuildOutputEq(30, 32, 10, 20, 20000));
    ASSERT_EQ(eq.GetSize(), 33);
    // Output bands take their frequencies from g_isoFreqs in order.
    EXPECT_EQ(BandFrequencies(eq), std::vector<int>(g_isoFreqs.begin(), g_isoFreqs.end()));
    ExpectCrossover(eq.GetHighPass(), kKindHighPass, kTypeLinkwitzRiley, 2, 0, 20);
    ExpectCrossover(eq.GetLowPass(), kKindLowPass, kTypeLinkwitzRiley, 2, 0, 20000);
    // Band 17: 1000 Hz, off, 0.57 octaves, slope code 2, peaking.
    EXPECT_EQ(eq.GetItem(17), EqItem({0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0x02, 0x00}));
    // An index past the end gives an empty item and a null filter, as does -1.
    EXPECT_EQ(eq.GetItem(33), EqItem{});
    EXPECT_EQ(eq.GetAt(33), nullptr);
    EXPECT_EQ(eq.GetAt(-1), nullptr);
}

TEST(KTVEQ, BuildersRefuseWhatTheirTablesCannotFill)
{
    CKTVEQ eq;
    EXPECT_FALSE(eq.BuildMicEq(15, 17, 20000));
    EXPECT_FALSE(eq.BuildMusicEq(31, 33, 20000));
    EXPECT_FALSE(eq.BuildEffectEq(3, 9, 20000));
    EXPECT_FALSE(eq.BuildOutputEq(-1, 1, 10, 20, 20000));
    // Refused builds leave the set empty.
    EXPECT_EQ(eq.GetSize(), 0);
    ASSERT_TRUE(eq.BuildEffectEq(2, 8, 20000));
    // A second build on a filled set is refused and leaves the 5 filters.
    EXPECT_FALSE(eq.BuildEffectEq(2, 8, 20000)); // only on an empty set
    EXPECT_EQ(eq.GetSize(), 5);
}

TEST(KTVEQ, SummedCurveIsFlatWithEverythingOff)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 10, 20, 20000);
    eq.SetPlotRect(kPlot600x240);
    eq.SumCurves();
    for (int i = 0; i < kFreqGridSize; ++i) {
        // The plot's top and left offsets, 10 and 40, are added to the converted gain and
        // frequency.
        EXPECT_EQ(eq.GetCurvePoints()[i].y, GainToY(0, 240) + 10);
        EXPECT_EQ(eq.GetCurvePoints()[i].x, FreqToX(g_freqGrid[i], 600) + 40);
        EXPECT_FLOAT_EQ(eq.GetCurvePointsReal()[i].y, 130.0f);
        // SumCurves does not set the real x coordinates, which stay 0; the real y of 130 is 0 dB,
        // the middle of 240 plus the top of 10.
        EXPECT_EQ(eq.GetCurvePointsReal()[i].x, 0.0f);
    }
}

TEST(KTVEQ, SumIncludesTheCrossoverFilters)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 10, 20, 20000);
    eq.SetPlotRect(kPlot600x240);
    CFilter& hp = *eq.GetHighPass();
    hp.SetFreq(1000, 0);
    eq.SumCurvesReal();
    // Grid index 136 is 1000 Hz, the crossover's corner, where it reads about -6 dB.
    EXPECT_NEAR(hp.GetCurve()[136], -6.0, 0.1);
    EXPECT_FLOAT_EQ(eq.GetCurvePointsReal()[136].y, static_cast<float>(GainToYReal(hp.GetCurve()[136], 240) + 10));
    EXPECT_EQ(eq.GetCurvePoints()[136].y, 120); // SumCurvesReal leaves the integer points

    CFilter& band = *eq.GetAt(17);
    band.SetGainIndex(260); // +6 dB at 1000 Hz against the crossover's -6 dB
    eq.SumCurves();
    // Band and crossover cancel near 0 dB at 1000 Hz, and both point arrays hold that sum.
    const double sum = band.GetCurve()[136] + hp.GetCurve()[136];
    EXPECT_NEAR(sum, 0.0, 0.1);
    EXPECT_FLOAT_EQ(eq.GetCurvePointsReal()[136].y, static_cast<float>(GainToYReal(sum, 240) + 10));
    EXPECT_EQ(eq.GetCurvePoints()[136].y, GainToY(sum, 240) + 10);

    // Draws a single element's curve into the integer points, leaving out the crossover.
    eq.ElementCurveToPoints(17);
    EXPECT_EQ(eq.GetCurvePoints()[136].y, GainToY(6.0, 240) + 10);
}

TEST(KTVEQ, CopyTakesValuesNotFlags)
{
    OnlineScope offline(0);
    CKTVEQ a, b;
    a.BuildOutputEq(30, 32, 10, 20, 20000);
    // Built with a different third argument from a, to show CopyFrom still copies everything.
    b.BuildOutputEq(30, 32, 11, 20, 20000);
    g_online = 1;
    a.GetAt(5)->SetGainIndex(300);
    // Marked pending, yet the copy carries the value straight to b's sent frequency.
    a.GetLowPass()->SetFreq(3000, 1);
    b.CopyFrom(a);
    EXPECT_EQ(b.GetItem(5), a.GetItem(5));
    EXPECT_EQ(b.GetLowPass()->GetFreq(), 3000);
    EXPECT_EQ(b.GetLowPass()->GetSentFreq(), 3000);
    for (int i = 0; i < b.GetSize(); ++i)
        EXPECT_FALSE(b.GetAt(i)->IsPending()) << i;
}

TEST(KTVEQ, ItemsInAndOut)
{
    OnlineScope offline(0);
    CKTVEQ eq;
    eq.BuildMusicEq(30, 32, 20000);
    g_online = 1;
    const EqItem item = {0x20, 0x03, 0x6C, 0x02, 0x64, 0x00, 0x02, 0x00}; // 800 Hz, +2 dB, Q index 100
    eq.SetFromItem(item, 3);
    EXPECT_EQ(eq.GetItem(3), item);
    // Set from an item, the band is not marked even while online.
    EXPECT_FALSE(eq.GetAt(3)->IsPending());
    // Out-of-range index: expected to do nothing.
    eq.SetFromItem(item, 99); // ignored
}

TEST(KTVEQ, ScanTakesTheFirstPendingBandStepByStep)
{
    OnlineScope offline(0);
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 10, 20, 20000);
    g_online = 1;
    // With nothing pending, the scan returns nothing.
    EXPECT_FALSE(eq.TakeFirstPendingBand());
    eq.GetAt(20)->SetGainIndex(230);
    eq.GetAt(4)->SetFreq(200, 1); // from 50 Hz: 100, 200, 200
    eq.GetHighPass()->SetFreq(80, 1); // crossover filters are not bands

    std::vector<std::pair<int, int>> sent;
    while (auto band = eq.TakeFirstPendingBand())
        sent.emplace_back(band->index, band->item[0] | (band->item[1] << 8));
    // Band 4 is taken on each call until it reaches 200, before band 20 is reached, so the lowest
    // pending index comes first.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{4, 100}, {4, 200}, {4, 200}, {20, 2000}}));
    // The scan covers bands only, so the high-pass stays pending.
    EXPECT_TRUE(eq.GetHighPass()->IsPending());
}
