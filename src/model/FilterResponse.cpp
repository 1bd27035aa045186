#include "model/FilterResponse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The evaluation loops are worth wider vectors where the processor has them;
// glibc picks the variant when the program loads. ThreadSanitizer cannot run
// that choice before it has started, so its builds keep the plain variant.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QRV_THREAD_SANITIZER
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QRV_THREAD_SANITIZER
#endif
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(QRV_THREAD_SANITIZER)
#define QRV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QRV_VECTOR_CLONES
#endif

namespace {

constexpr double kSampleRate = 96000;
constexpr double kTwoPi = 6.2831852;
constexpr double kPeakingBandwidthFactor = 0.34657359;
constexpr double kZeroA0 = 1e-10;
constexpr double kDbPerLnPower = 4.3429448190325182765; // 10 / ln 10
constexpr double kLn2 = 0.69314718055994530942;
constexpr int kSetCount = 7;

using Entries = std::array<double, kMaxCrossoverSections>;

// d = 1 / (2Q) of each section; in the odd sets the first entry scales a
// first-order section.
constexpr std::array<Entries, kSetCount> kLinkwitzRiley = {{
    {1, 0, 0, 0},
    {1, 0.70422535211, 0, 0},
    {0.70422535211, 0.70422535211, 0, 0},
    {1, 0.62, 0.62, 0},
    {1, 0.5, 0.5, 0},
    {1, 0.453134315, 0.92592592593, 0.453134315},
    {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
}};

// Set 6 differs between high-pass and low-pass in its first entry.
constexpr std::array<Entries, kSetCount> kButterworth = {{
    {0.70422535, 0, 0, 0},
    {1, 0.5, 0, 0},
    {0.92592593, 0.38167939, 0, 0},
    {1, 0.8064616129, 0.3086417953, 0},
    {0.96153846, 0.70422535211, 0.2590673575, 0},
    {1, 0.90909090909, 0.625, 0.2222222222},
    {0.98039126, 0.83333333, 0.55555556, 0.1953125},
}};
constexpr double kButterworthLowPassSet6First = 0.98039216;

constexpr std::array<Entries, kSetCount> kBesselHighPass = {{
    {0.70422535, 0, 0, 0},
    {0.756, 0.72463768, 0, 0},
    {0.96153846, 0.61728395, 0, 0},
    {0.6656, 0.8928571428, 0.54347826, 0},
    {0.980392156, 0.819672131, 0.490196, 0},
    {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
    {0.98039216, 0.89285714, 0.70422535, 0.40650406},
}};
constexpr std::array<double, kSetCount> kBesselHighPassDivisor = {
    1.2683112435, 1.2854981442, 1.5006420029, 1.3854981442, 1.5554981442, 1.5554981442, 1.679120141};

// Analog prototype sections 1 / (1 + p s + q s^2); p = 0 is no section.
struct PrototypeSection {
    double p, q;
};
using Prototype = std::array<PrototypeSection, kMaxCrossoverSections>;

constexpr std::array<Prototype, kSetCount> kBesselLowPass = {{
    {{{1, 0.3333333333}}},
    {{{0.5693712514, 0.154812441}, {0.430628846, 0}}},
    {{{0.369, 0.087858766}, {0.6278294896, 0.109408}}},
    {{{0.6656, 0}, {1.1402, 0.4128}, {0.6216, 0.3245}}},
    {{{1.2217, 0.3887}, {0.9686, 0.3505}, {0.5131, 0.2756}}},
    {{{0.5937, 0}, {1.0944, 0.3395}, {0.8304, 0.3011}, {0.4332, 0.2381}}},
    {{{0.117235677, 0.02064747}, {0.226516664, 0.0259273886}, {0.3067559, 0.0294683265},
      {0.3494916166, 0.031272257}}},
}};
constexpr std::array<double, kSetCount> kBesselLowPassDivisor = {
    1.3616541287, 1.75567236868, 2.1139176749, 1, 1, 1, 3.17961723751};

// Bessel slope codes 3..6 take the sets of other orders.
constexpr std::array<int, 4> kBesselHighPassRemap = {5, 6, 3, 4};
constexpr std::array<int, 4> kBesselLowPassRemap = {6, 5, 3, 4};

// The grid padded to a multiple of the vector width, so that the section
// loop vectorises without a remainder; padding points evaluate w = 0.
constexpr int kPaddedGridSize = (kFreqGridSize + 3) / 4 * 4;
using PaddedCurve = std::array<double, kPaddedGridSize>;

struct GridAngles {
    PaddedCurve cos, sin;
};

const GridAngles& Angles()
{
    static const GridAngles angles = [] {
        GridAngles a{};
        a.cos.fill(1.0);
        for (int i = 0; i < kFreqGridSize; ++i) {
            const double w = g_freqGrid[i] * kTwoPi / kSampleRate;
            a.cos[i] = std::cos(w);
            a.sin[i] = std::sin(w);
        }
        return a;
    }();
    return angles;
}

double CrossoverA0(double a0)
{
    return a0 == 0 ? kZeroA0 : a0;
}

bool IsFirstOrderSet(int set)
{
    return set == 1 || set == 3 || set == 5;
}

// Sections of the second-order form with x = d sin w0 (b from the kind), with
// the first-order section of the odd sets in front.
SectionSet DesignedSections(int kind, const Entries& entries, int set, double freq)
{
    const double w0 = freq * kDesignAnglePerHz;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double k = std::tan(w0 / 2);
    const bool highPass = kind == kKindHighPass;
    SectionSet out;
    for (int i = 0; i < kMaxCrossoverSections; ++i) {
        const double d = entries[i];
        if (d == 0)
            continue;
        Biquad& b = out.sections[out.count++];
        if (i == 0 && IsFirstOrderSet(set)) {
            b = highPass ? Biquad{1, -1, 0, CrossoverA0(d * k + 1), d * k - 1, 0}
                         : Biquad{k, k, 0, CrossoverA0(k + d), k - d, 0};
            continue;
        }
        const double x = d * s;
        const double edge = highPass ? (1 + c) / 2 : (1 - c) / 2;
        b = Biquad{edge, highPass ? -2 * edge : 2 * edge, edge, CrossoverA0(1 + x), -2 * c, 1 - x};
    }
    return out;
}

// Bilinear transform of the analog prototype sections.
SectionSet PrototypeSections(const Prototype& prototype, double freq)
{
    const double k = std::tan(freq * kDesignAnglePerHz / 2);
    const double k2 = k * k;
    SectionSet out;
    for (const auto& section : prototype) {
        if (section.p == 0)
            continue;
        out.sections[out.count++] = Biquad{k2,
                                           2 * k2,
                                           k2,
                                           CrossoverA0(k2 + section.p * k + section.q),
                                           2 * k2 - 2 * section.q,
                                           k2 - section.p * k + section.q};
    }
    return out;
}

} // namespace

Biquad PeakingSection(double centreFreq, double gainDb, double bandwidthOct)
{
    const double a = std::pow(10.0, gainDb / 40);
    const double w0 = centreFreq * kDesignAnglePerHz;
    const double s = std::sin(w0);
    const double alpha = s * std::sinh(kPeakingBandwidthFactor * bandwidthOct * w0 / s);
    const double b1 = -2 * std::cos(w0);
    return Biquad{1 + alpha * a, b1, 1 - alpha * a, 1 + alpha / a, b1, 1 - alpha / a};
}

bool ShelfSection(int kind, int slopeCode, double freq, double gainDb, Biquad& out)
{
    struct Shape {
        double m, s;
    };
    static constexpr Shape kShapes[2][2] = {
        {{2, 0.5}, {1.2727272727, 1.3}},            // low shelf, codes 0 and 1
        {{0.4545454546, 0.5}, {0.76923076923, 1.3}}, // high shelf
    };
    if ((kind != kKindLowShelf && kind != kKindHighShelf) || (slopeCode != 0 && slopeCode != 1))
        return false;
    if (gainDb == 0) {
        out = Biquad{1, 0, 0, 1, 0, 0};
        return true;
    }
    const Shape shape = kShapes[kind - kKindLowShelf][slopeCode];
    const double a = std::pow(10.0, gainDb / 40);
    const double w0 = freq * kDesignAnglePerHz * shape.m;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt((a + 1 / a) * (1 / shape.s - 1) + 2);
    const double beta = 2 * std::sqrt(a) * alpha;
    if (kind == kKindLowShelf)
        out = Biquad{a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c),
                     a * ((a + 1) - (a - 1) * c - beta), (a + 1) + (a - 1) * c + beta,
                     -2 * ((a - 1) + (a + 1) * c),       (a + 1) + (a - 1) * c - beta};
    else
        out = Biquad{a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
                     a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
                     2 * ((a - 1) - (a + 1) * c),        (a + 1) - (a - 1) * c - beta};
    return true;
}

int CrossoverSetIndex(int kind, int type, int slopeCode, bool twoSlopes)
{
    if ((kind != kKindHighPass && kind != kKindLowPass) || type < kTypeLinkwitzRiley ||
        type > kTypeButterworth || slopeCode < 0 || slopeCode >= kSetCount)
        return -1;
    int set = slopeCode;
    if (twoSlopes && set == 1)
        set = 2;
    if (type == kTypeBessel && set >= 3) {
        if (kind == kKindLowPass)
            set = kBesselLowPassRemap[set - 3];
        else if (!twoSlopes)
            set = kBesselHighPassRemap[set - 3];
    }
    return set;
}

SectionSet CrossoverSections(int kind, int type, int set, double freq)
{
    if ((kind != kKindHighPass && kind != kKindLowPass) || set < 0 || set >= kSetCount)
        return {};
    const bool highPass = kind == kKindHighPass;
    switch (type) {
    case kTypeLinkwitzRiley:
        return DesignedSections(kind, kLinkwitzRiley[set], set, freq);
    case kTypeButterworth: {
        Entries entries = kButterworth[set];
        if (set == 6 && !highPass)
            entries[0] = kButterworthLowPassSet6First;
        return DesignedSections(kind, entries, set, freq);
    }
    case kTypeBessel:
        if (highPass)
            return DesignedSections(kind, kBesselHighPass[set], set, freq / kBesselHighPassDivisor[set]);
        return PrototypeSections(kBesselLowPass[set], freq / kBesselLowPassDivisor[set]);
    default:
        return {};
    }
}

namespace {

// 10 log10 of every power ratio, written as plain integer and floating loops
// that the compiler vectorises (a library log per point costs twice as much).
// The exponent and the mantissa, reduced to [sqrt(1/2), sqrt(2)), come from
// the bits; ln of the mantissa m is the series 2 atanh((m - 1) / (m + 1)).
// Error below 1e-10 dB. Zero, subnormal, infinite and NaN ratios give 0 dB.
QRV_VECTOR_CLONES void PowerToDb(const PaddedCurve& power, PaddedCurve& db)
{
    using Bits = std::array<uint64_t, kPaddedGridSize>;
    constexpr uint64_t kSqrtHalfBits = 0x3FE6A09E667F3BCD;
    constexpr uint64_t kReduce = 0x3FF0000000000000 - kSqrtHalfBits;
    constexpr uint64_t kMantissa = 0x000FFFFFFFFFFFFF;
    constexpr uint64_t kTwo52Bits = 0x4330000000000000; // 2^52: adds an integer below 2^52 exactly
    constexpr uint64_t kOneBits = 0x3FF0000000000000;
    constexpr double kTwo52PlusBias = 4503599627370496.0 + 1023;

    Bits bits, exponent, mantissa, valid;
    std::memcpy(bits.data(), power.data(), sizeof bits);
    for (int i = 0; i < kPaddedGridSize; ++i) {
        const uint64_t field = bits[i] >> 52;                    // sign and exponent, 0..4095
        const uint64_t normal = (field + 4095) >> 12;             // 0 for zero and subnormals
        const uint64_t over = (((field + 1) >> 11) | ((field + 1) >> 12)) & 1; // inf, NaN, negative
        valid[i] = (0 - (normal & (over ^ 1))) & kOneBits;        // 1.0 or 0.0
        const uint64_t reduced = bits[i] + kReduce;
        exponent[i] = (reduced >> 52) | kTwo52Bits;
        mantissa[i] = (reduced & kMantissa) + kSqrtHalfBits;
    }
    PaddedCurve e, m, scale;
    std::memcpy(e.data(), exponent.data(), sizeof e);
    std::memcpy(m.data(), mantissa.data(), sizeof m);
    std::memcpy(scale.data(), valid.data(), sizeof scale);
    for (int i = 0; i < kPaddedGridSize; ++i) {
        const double s = (m[i] - 1) / (m[i] + 1);
        const double s2 = s * s;
        const double series = 1 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9 + s2 / 11))));
        db[i] = kDbPerLnPower * ((e[i] - kTwo52PlusBias) * kLn2 + 2 * s * series) * scale[i];
    }
}

// The product of the sections' squared magnitudes at every grid point, in dB.
QRV_VECTOR_CLONES void EvaluatePadded(const Biquad* sections, int count, PaddedCurve& db)
{
    const GridAngles& angles = Angles();
    PaddedCurve power;
    power.fill(1.0);
    for (int n = 0; n < count; ++n) {
        const Biquad& b = sections[n];
        const double b0 = b.b0 / b.a0, b1 = b.b1 / b.a0, b2 = b.b2 / b.a0;
        const double a1 = b.a1 / b.a0, a2 = b.a2 / b.a0;
        const double np = b0 + b2, nm = b0 - b2, dp = 1 + a2, dm = 1 - a2;
        for (int i = 0; i < kPaddedGridSize; ++i) {
            const double c = angles.cos[i], s = angles.sin[i];
            const double nr = np * c + b1, ni = nm * s;
            const double dr = dp * c + a1, di = dm * s;
            power[i] *= (nr * nr + ni * ni) / (dr * dr + di * di);
        }
    }
    PowerToDb(power, db);
}

} // namespace

void EvaluateSections(const Biquad* sections, int count, ResponseCurve& curve)
{
    PaddedCurve db;
    EvaluatePadded(sections, count, db);
    std::copy_n(db.begin(), kFreqGridSize, curve.begin());
}
