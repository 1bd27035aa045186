/*
 * Checks the response curves that CFilter draws: peaking bands, shelves and crossover filters.
 * Each test builds a filter through the shared helpers, then reads values from GetCurve() by grid
 * index or through FreqToGridIndex. Crossover families are checked by their value at their
 * frequency and by their slope over one octave of the stop band. The section evaluator is compared
 * with a direct biquad magnitude formula and must turn non-finite results into 0 dB. A last test
 * checks that plot points track the curve.
 */
#include "FilterTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Returns the first grid index holding the largest curve value, which is where a boosted band
// should peak.
int PeakIndex(const CFilter& f)
{
    const ResponseCurve& c = f.GetCurve();
    return static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
}

// Curve value at the grid point that FreqToGridIndex picks for a frequency in Hz.
double At(const CFilter& f, double hz)
{
    return f.GetCurve()[FreqToGridIndex(hz)];
}

} // namespace

TEST(PeakingResponse, PeaksAtItsGridPoint)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    // With gain index 260 a band is +6 dB (index 200 is 0 dB, 10 indices per dB), so the peak
    // should read 6.0.
    band.SetBandwidthIndex(95); // 1.00 octave
    EXPECT_EQ(PeakIndex(band), 136);
    EXPECT_NEAR(band.GetCurve()[136], 6.0, 1e-3);
    EXPECT_NEAR(band.GetCurve()[0], 0.0, 0.01);

    // Grid index 136 is 1000 Hz and 137 is 1030 Hz, so 1015 Hz lies halfway between them and must
    // land on the upper point.
    band.SetFreq(1015, 0); // the midpoint of 1000 and 1030 goes up
    EXPECT_EQ(PeakIndex(band), 137);
    EXPECT_NEAR(band.GetCurve()[137], 6.0, 1e-3);
}

TEST(PeakingResponse, OffBandsAreFlat)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    band.SetBypass(1);
    EXPECT_TRUE(IsFlat(band));
    band.SetBypass(0);
    EXPECT_FALSE(IsFlat(band));
    // Flat means that every curve value is exactly 0.0, not just close to it.
    band.SetTemporaryOff(1);
    EXPECT_TRUE(IsFlat(band));
}

TEST(ShelfResponse, HalfGainPoints)
{
    CFilter low;
    low.SetKind(kKindLowShelf);
    // Slope code 0 is the one shelf slope drawn here; code 2 below has no shelf response and must
    // draw flat.
    low.SetSlope(0, 0);
    MakeBand(low, 1000, 260);
    EXPECT_NEAR(low.GetCurve()[0], 6.0, 0.01);
    // A 6 dB low shelf at 1000 Hz is checked at 2000 Hz, where it should have fallen to half its
    // gain, 3 dB.
    EXPECT_NEAR(At(low, 2000), 3.0, 0.05);
    EXPECT_NEAR(low.GetCurve()[240], 0.0, 0.1);

    CFilter high;
    high.SetKind(kKindHighShelf);
    high.SetSlope(0, 0);
    MakeBand(high, 1000, 260);
    // The high shelf's half-gain point is checked at 459 Hz, below its 1000 Hz frequency.
    EXPECT_NEAR(At(high, 459), 3.0, 0.05);
    EXPECT_NEAR(high.GetCurve()[240], 6.0, 0.1);

    high.SetSlope(2, 0); // no shelf of that slope: flat
    EXPECT_TRUE(IsFlat(high));
}

TEST(CrossoverResponse, FlatAtTheEndsAndWhenOff)
{
    // For each of the three types and every slope code up to kSlopeOff, a high-pass at 20 Hz and a
    // low-pass at 20000 Hz sit at the grid ends and must draw flat. At 1000 Hz a filter is flat
    // only when its slope is off.
    for (int type = 0; type < 3; ++type)
        for (int slope = 0; slope <= kSlopeOff; ++slope) {
            CFilter hp, lp;
            MakeCrossover(hp, kKindHighPass, type, slope, 20);
            MakeCrossover(lp, kKindLowPass, type, slope, 20000);
            EXPECT_TRUE(IsFlat(hp)) << type << " " << slope;
            EXPECT_TRUE(IsFlat(lp)) << type << " " << slope;
            hp.SetFreq(1000, 0);
            lp.SetFreq(1000, 0);
            EXPECT_EQ(IsFlat(hp), slope == kSlopeOff);
            EXPECT_EQ(IsFlat(lp), slope == kSlopeOff);
        }
}

// Value at the crossover frequency (1000 Hz, a grid point) and slope in the
// stop band: from two to three octaves below a high-pass filter, from two to
// three above a low-pass filter.
TEST(CrossoverResponse, FamiliesAtTheirFrequencyAndTheirSlopes)
{
    // twoSlopes selects a second mapping of slope codes to section sets, so the same code can give
    // a different order. perOctave is the gain rise over one octave (125 to 250 Hz for high-pass,
    // 8000 to 4000 Hz for low-pass), checked to within 1 dB.
    const struct { int kind, type, slope, twoSlopes; double atFreq, perOctave; } cases[] = {
        {kKindHighPass, kTypeLinkwitzRiley, 2, 0, -6.0, 24},
        {kKindLowPass, kTypeLinkwitzRiley, 2, 0, -6.0, 24},
        {kKindHighPass, kTypeLinkwitzRiley, 0, 0, -6.0, 12},
        {kKindHighPass, kTypeLinkwitzRiley, 6, 0, -5.6, 48},
        {kKindHighPass, kTypeButterworth, 2, 0, -3.0, 24},
        {kKindLowPass, kTypeButterworth, 2, 0, -3.0, 24},
        {kKindLowPass, kTypeButterworth, 1, 0, -3.0, 18},
        {kKindLowPass, kTypeButterworth, 1, 1, -3.0, 24}, // two slopes: code 1 is 24 dB/oct
        {kKindHighPass, kTypeButterworth, 6, 0, -3.0, 48},
        {kKindLowPass, kTypeButterworth, 6, 0, -3.0, 49},
        {kKindLowPass, kTypeBessel, 0, 0, -3.0, 12},
        {kKindLowPass, kTypeBessel, 1, 0, -3.0, 18},
        {kKindLowPass, kTypeBessel, 2, 0, -3.0, 24},
        {kKindHighPass, kTypeBessel, 0, 0, -1.4, 12},
        // Bessel codes 3..6 take the sets of other orders, differently by side.
        {kKindHighPass, kTypeBessel, 3, 0, -2.5, 41},
        {kKindHighPass, kTypeBessel, 5, 0, -2.9, 29},
        {kKindHighPass, kTypeBessel, 3, 1, -2.9, 29}, // two slopes: no remap
        {kKindLowPass, kTypeBessel, 3, 0, -3.0, 48},
        {kKindLowPass, kTypeBessel, 4, 0, -3.0, 42},
        {kKindLowPass, kTypeBessel, 3, 1, -3.0, 48},
    };
    for (const auto& c : cases) {
        CFilter f;
        MakeCrossover(f, c.kind, c.type, c.slope, 1000, c.twoSlopes);
        const bool hp = c.kind == kKindHighPass;
        const double slope = hp ? At(f, 250) - At(f, 125) : At(f, 4000) - At(f, 8000);
        EXPECT_NEAR(f.GetCurve()[136], c.atFreq, 0.1) << c.kind << " " << c.type << " " << c.slope;
        EXPECT_NEAR(slope, c.perOctave, 1.0) << c.kind << " " << c.type << " " << c.slope;
        // The far end of the pass band must stay within 0.02 dB of flat.
        EXPECT_NEAR(hp ? f.GetCurve()[240] : f.GetCurve()[0], 0.0, 0.02);
    }
}

TEST(CrossoverResponse, ButterworthHighestSetDiffersBetweenSides)
{
    const SectionSet hs = CrossoverSections(kKindHighPass, kTypeButterworth, 6, 1000);
    const SectionSet ls = CrossoverSections(kKindLowPass, kTypeButterworth, 6, 1000);
    // Both first sections use a0 = 1 + k·sin(1000 Hz times the design angle per Hz). The constant
    // k differs slightly between the two sides, and EXPECT_DOUBLE_EQ pins each one exactly.
    const double s = std::sin(1000 * kDesignAnglePerHz);
    EXPECT_DOUBLE_EQ(hs.sections[0].a0, 1 + 0.98039126 * s);
    EXPECT_DOUBLE_EQ(ls.sections[0].a0, 1 + 0.98039216 * s);
}

TEST(CrossoverResponse, ValuesWithoutAResponseDrawFlat)
{
    // Types, slopes and kinds that are out of range (type 3 or -1, slope 8, 255 or -1, kind 5 or
    // 255) must give a flat curve rather than fail.
    const struct { int kind, type, slope; } cases[] = {
        {kKindHighPass, 3, 2}, {kKindLowPass, -1, 2}, {kKindHighPass, 0, 8}, {kKindLowPass, 1, 255},
        {kKindLowPass, 2, -1}, {5, 0, 2}, {255, 0, 2},
    };
    for (const auto& c : cases) {
        CFilter f;
        MakeCrossover(f, c.kind, c.type, c.slope, 1000);
        EXPECT_TRUE(IsFlat(f)) << c.kind << " " << c.type << " " << c.slope;
    }
    // A peaking kind has no crossover section set, which the lookup reports as -1.
    EXPECT_EQ(CrossoverSetIndex(kKindPeaking, 0, 2, false), -1);
}

// The cascade's value is the sum of 20 log10 |H| of its sections at every grid angle.
TEST(Response, EvaluationMatchesTheSectionFormula)
{
    // Independent reference: normalises the coefficients by a0 and forms |numerator|² and
    // |denominator|² at the angle of grid point i for a 96000 Hz rate. It returns 20·log10 of the
    // root of their ratio.
    const auto direct = [](const Biquad& b, int i) {
        const double w = g_freqGrid[i] * 6.2831852 / 96000;
        const double b0 = b.b0 / b.a0, b1 = b.b1 / b.a0, b2 = b.b2 / b.a0, a1 = b.a1 / b.a0, a2 = b.a2 / b.a0;
        const double n = std::pow((b0 + b2) * std::cos(w) + b1, 2) + std::pow((b0 - b2) * std::sin(w), 2);
        const double d = std::pow((1 + a2) * std::cos(w) + a1, 2) + std::pow((1 - a2) * std::sin(w), 2);
        return 20 * std::log10(std::sqrt(n / d));
    };
    std::vector<SectionSet> cascades;
    // The gains run from a small cut to an extreme +200 dB boost, to test accuracy at large
    // values.
    for (double gain : {-20.0, -0.1, 0.1, 12.0, 200.0})
        cascades.push_back({{PeakingSection(1000, gain, 0.3)}, 1});
    // Covers all three types and set indexes 0 to 6 on both sides at 300 Hz.
    for (int type = 0; type < 3; ++type)
        for (int set = 0; set < 7; ++set)
            for (int kind : {kKindHighPass, kKindLowPass})
                cascades.push_back(CrossoverSections(kind, type, set, 300));
    for (const SectionSet& cascade : cascades) {
        ResponseCurve curve;
        EvaluateSections(cascade.sections.data(), cascade.count, curve);
        for (int i = 0; i < kFreqGridSize; ++i) {
            double expected = 0;
            for (int n = 0; n < cascade.count; ++n)
                expected += direct(cascade.sections[n], i);
            // The tolerance is absolute 1e-9 near zero and relative 1e-9 once |expected| exceeds
            // 1, so the +200 dB case is not held to an impossible absolute bound.
            ASSERT_NEAR(curve[i], expected, 1e-9 * std::max(1.0, std::abs(expected))) << i;
        }
    }
}

TEST(Response, NonFiniteValuesCountAsZero)
{
    // Each case drives the evaluator to a zero, infinite or NaN magnitude; every point must then
    // read exactly 0.0 instead of a non-finite number.
    const Biquad cases[] = {
        {0, 0, 0, 1, 0, 0},  // zero everywhere: -inf dB
        {1, 0, 0, 0, 0, 0},  // a0 of 0
        {1e300, 0, 0, 1e-300, 0, 0},
        {std::nan(""), 0, 0, 1, 0, 0},
    };
    for (const Biquad& b : cases) {
        ResponseCurve curve;
        EvaluateSections(&b, 1, curve);
        for (double v : curve)
            ASSERT_EQ(v, 0.0);
    }
    ResponseCurve curve;
    // An empty cascade with a null pointer is also valid input and draws flat.
    EvaluateSections(nullptr, 0, curve);
    for (double v : curve)
        ASSERT_EQ(v, 0.0);
}

TEST(Response, CurvePointsFollowTheCurve)
{
    CFilter band;
    MakeBand(band, 1000, 320);
    band.SetBandwidthIndex(95);
    const auto& points = band.GetPoints();
    // Point indexes are one ahead of curve indexes (point 137 belongs to grid point 136). y is
    // GainToY over the 240-pixel plot height plus the plot's top edge of 10.
    EXPECT_EQ(points[137].y, GainToY(band.GetCurve()[136], 240) + 10);
    EXPECT_EQ(points[137].y, 10); // +12 dB at the top
    EXPECT_EQ(points[1].y, GainToY(band.GetCurve()[0], 240) + 10);
    // Gain index 80 is -12 dB, which maps to the plot's bottom edge at y = 250.
    band.SetGainIndex(80);
    EXPECT_EQ(band.GetPoints()[137].y, 250); // -12 dB at the bottom
}
