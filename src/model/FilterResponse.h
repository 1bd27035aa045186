#pragma once
// Magnitude responses of the equaliser's digital filters (96 kHz) on the
// 241-point frequency grid: section design for peaking bands, shelves and
// crossover filters, and a table-based evaluation of section cascades.
#include "model/Conversions.h"

#include <array>

using ResponseCurve = std::array<double, kFreqGridSize>;

// One biquad section (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};

inline constexpr int kMaxCrossoverSections = 4;

struct SectionSet {
    std::array<Biquad, kMaxCrossoverSections> sections{};
    int count = 0;
};

// Filter kinds, crossover types and the slope code that turns a crossover off.
inline constexpr int kKindPeaking = 0;
inline constexpr int kKindLowShelf = 1;
inline constexpr int kKindHighShelf = 2;
inline constexpr int kKindHighPass = 3;
inline constexpr int kKindLowPass = 4;
inline constexpr int kTypeLinkwitzRiley = 0;
inline constexpr int kTypeBessel = 1;
inline constexpr int kTypeButterworth = 2;
inline constexpr int kSlopeOff = 7;

// The design angle (radians at 96 kHz) of a frequency.
inline constexpr double kDesignAnglePerHz = 6.544985e-05;

Biquad PeakingSection(double centreFreq, double gainDb, double bandwidthOct);

// A shelf of kind 1 (low) or 2 (high) with shelf slope code 0 or 1; false
// (no response defined) for any other kind or code.
bool ShelfSection(int kind, int slopeCode, double freq, double gainDb, Biquad& out);

// The section set 0..6 that a crossover filter's slope code selects, or -1
// when the kind, type or code has no response.
int CrossoverSetIndex(int kind, int type, int slopeCode, bool twoSlopes);

// The sections of a high-pass (kind 3) or low-pass (kind 4) filter of the
// given type and set; empty when CrossoverSetIndex gave -1.
SectionSet CrossoverSections(int kind, int type, int set, double freq);

// The cascade's response in dB at every grid point; a point whose value is
// not finite counts as 0 dB.
void EvaluateSections(const Biquad* sections, int count, ResponseCurve& curve);
