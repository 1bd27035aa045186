#pragma once
// The equaliser of one channel: its bands, then its high-pass filter
// (element count - 2) and its low-pass filter (element count - 1), with the
// pixel points of the channel's summed response. Owns its elements.
//
// Not synchronised by itself: the owning record guards every call.
#include "model/Filter.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Default band frequencies in Hz.
inline constexpr std::array<int, 31> g_isoFreqs = {
    20,  25,  32,  40,  50,  63,  80,   100,  125,  160,  200,  250,  315,   400,   500,   630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
inline constexpr std::array<int, 15> g_inputEqFreqs = {
    20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000};
inline constexpr std::array<int, 3> g_effectEqFreqs = {100, 1000, 10000};

// A band that the scan stepped, with the item to write.
struct PendingBand {
    int index;
    EqItem item;
};

class CKTVEQ {
public:
    CKTVEQ() = default;
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;
    virtual ~CKTVEQ() = default;

    int GetSize() const { return static_cast<int>(m_filters.size()); }
    // Null outside 0..GetSize() - 1.
    CFilter* GetAt(int i) const;
    CFilter* GetHighPass() const { return GetAt(GetSize() - 2); }
    CFilter* GetLowPass() const { return GetAt(GetSize() - 1); }

    // Each fills an empty set with bands 0..n and the two crossover filters
    // (numbered k); false, and nothing built, when the set is not empty or n
    // + 1 exceeds the default frequency table.
    bool BuildMicEq(int n, int k, int lowPassFreq);
    bool BuildMusicEq(int n, int k, int lowPassFreq);
    bool BuildEffectEq(int n, int k, int lowPassFreq);
    bool BuildOutputEq(int n, int k, int highPassStyle, int highPassFreq, int lowPassFreq);

    void SetPlotRect(const Rect& rect);
    // The sum of all element curves into the pixel points (integer and real y).
    void SumCurves();
    // The same into the real y only.
    void SumCurvesReal();
    // One element's curve on its own into the integer points.
    void ElementCurveToPoints(int j);
    // Values of every element from the same element of other (no pending flags).
    void CopyFrom(const CKTVEQ& other);

    // Element i as an 8-byte EQ item (zeros for an index outside the set).
    EqItem GetItem(int i) const;
    // Element i loaded from an item; it ends not pending.
    void SetFromItem(const EqItem& item, int i);
    // The scan's step for the bands: the first pending band, stepped and packed.
    std::optional<PendingBand> TakeFirstPendingBand();

    const std::array<Point, kFreqGridSize>& GetCurvePoints() const { return m_curvePoints; }
    const std::array<PointF, kFreqGridSize>& GetCurvePointsReal() const { return m_curvePointsReal; }

private:
    struct CrossoverSetup {
        int type;
        int slope;
        int twoSlopes;
        int dragStyle;
        int user; // the user flag of the setters that build it
    };

    template <typename FreqOf>
    bool Build(int n, int k, int tableSize, FreqOf freqOf, const CrossoverSetup& highPass, int highPassFreq,
               const CrossoverSetup& lowPass, int lowPassFreq);
    CFilter& Append();
    void AppendCrossover(int kind, int k, int freq, const CrossoverSetup& setup);
    ResponseCurve SummedCurve() const;

    std::vector<std::unique_ptr<CFilter>> m_filters;
    std::array<Point, kFreqGridSize> m_curvePoints{};
    std::array<PointF, kFreqGridSize> m_curvePointsReal{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
};
