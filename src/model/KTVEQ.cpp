/*
 * Builds a channel's element list as bands 0..n followed by a high-pass and a low-pass filter.
 * Each builder differs only in its frequency table and crossover setup. The plotting methods add
 * the elements' curves point by point into pixel arrays. SetPlotRect fixes the x positions and the
 * plot height, which SumCurves then uses for y. Item access and the pending-band scan go to the
 * CFilter elements by index.
 */
#include "model/KTVEQ.h"

#include <algorithm>

namespace {

// Example: band 14 takes g_inputEqFreqs[14] = 20000 Hz, and band 15 takes g_isoFreqs[15] = 630 Hz.
constexpr int kInputBandsFromInputTable = 15; // music bands 0..14; the rest are ISO bands
// The input channels' crossover filters: Butterworth 12 dB/oct with two slopes.
constexpr int kInputSlope = 0;

} // namespace

CFilter* CKTVEQ::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    return m_filters[static_cast<size_t>(i)].get();
}

CFilter& CKTVEQ::Append()
{
    return *m_filters.emplace_back(std::make_unique<CFilter>());
}

// A crossover element has no gain and carries the channel number k as its band index. Every setter
// gets the setup's user flag.
void CKTVEQ::AppendCrossover(int kind, int k, int freq, const CrossoverSetup& setup)
{
    CFilter& filter = Append();
    filter.SetKind(kind);
    filter.SetHasGain(0);
    filter.SetType(setup.type, setup.user);
    filter.SetSlope(setup.slope, setup.user);
    filter.SetFreq(freq, setup.user);
    filter.SetBandIndex(k);
    filter.SetTwoSlopes(setup.twoSlopes);
    filter.SetDragStyle(setup.dragStyle);
}

template <typename FreqOf>
bool CKTVEQ::Build(int n, int k, int tableSize, FreqOf freqOf, const CrossoverSetup& highPass, int highPassFreq,
                   const CrossoverSetup& lowPass, int lowPassFreq)
{
    // A set can only be built once. Example: with the 31-entry ISO table, n = 30 builds 31 bands,
    // and n = 31 is refused before anything is appended.
    if (!m_filters.empty() || n < 0 || n >= tableSize)
        return false;
    for (int j = 0; j <= n; ++j) {
        CFilter& band = Append();
        band.SetFreq(freqOf(j), 1);
        band.SetBandIndex(j);
    }
    AppendCrossover(kKindHighPass, k, highPassFreq, highPass);
    AppendCrossover(kKindLowPass, k, lowPassFreq, lowPass);
    return true;
}

bool CKTVEQ::BuildMicEq(int n, int k, int lowPassFreq)
{
    // The fields, in order, are type, slope, twoSlopes, dragStyle and user. The high-pass is fixed
    // at 20 Hz.
    const CrossoverSetup setup{kTypeButterworth, kInputSlope, 1, 0, 1};
    if (!Build(n, k, static_cast<int>(g_inputEqFreqs.size()), [](int j) { return g_inputEqFreqs[j]; }, setup, 20,
               setup, lowPassFreq))
        return false;
    // The first and the last band are 6 dB/oct shelves.
    m_filters.front()->SetSlope(0, 1);
    m_filters.front()->SetKind(kKindLowShelf);
    m_filters[static_cast<size_t>(n)]->SetSlope(0, 1);
    m_filters[static_cast<size_t>(n)]->SetKind(kKindHighShelf);
    return true;
}

bool CKTVEQ::BuildMusicEq(int n, int k, int lowPassFreq)
{
    const CrossoverSetup setup{kTypeButterworth, kInputSlope, 1, 0, 1};
    return Build(
        n, k, static_cast<int>(g_isoFreqs.size()),
        [](int j) { return j < kInputBandsFromInputTable ? g_inputEqFreqs[j] : g_isoFreqs[j]; }, setup, 20, setup,
        lowPassFreq);
}

bool CKTVEQ::BuildEffectEq(int n, int k, int lowPassFreq)
{
    // Effect crossovers use slope code 2 and drag style 8 rather than the input setup.
    const CrossoverSetup setup{kTypeButterworth, 2, 1, 8, 1};
    return Build(n, k, static_cast<int>(g_effectEqFreqs.size()), [](int j) { return g_effectEqFreqs[j]; }, setup,
                 20, setup, lowPassFreq);
}

bool CKTVEQ::BuildOutputEq(int n, int k, int highPassStyle, int highPassFreq, int lowPassFreq)
{
    // Output crossovers are Linkwitz-Riley with one slope and user flag 0. Only the high-pass drag
    // style comes from the caller; the low-pass uses 12.
    return Build(n, k, static_cast<int>(g_isoFreqs.size()), [](int j) { return g_isoFreqs[j]; },
                 CrossoverSetup{kTypeLinkwitzRiley, 2, 0, highPassStyle, 0}, highPassFreq,
                 CrossoverSetup{kTypeLinkwitzRiley, 2, 0, 12, 0}, lowPassFreq);
}

void CKTVEQ::SetPlotRect(const Rect& rect)
{
    m_plotHeight = rect.Height();
    m_plotWidth = rect.Width();
    // Each x is the grid frequency's pixel column, and y starts at mid-height until a curve is
    // summed in.
    for (int i = 0; i < kFreqGridSize; ++i)
        m_curvePoints[i] = {FreqToX(g_freqGrid[i], m_plotWidth) + kPlotLeft, m_plotHeight / 2};
    for (auto& filter : m_filters)
        filter->SetPlotRect(rect);
}

ResponseCurve CKTVEQ::SummedCurve() const
{
    // Elements are added in list order, including both crossover filters.
    ResponseCurve sum{};
    for (const auto& filter : m_filters) {
        const ResponseCurve& curve = filter->GetCurve();
        for (int i = 0; i < kFreqGridSize; ++i)
            sum[i] += curve[i];
    }
    return sum;
}

void CKTVEQ::SumCurves()
{
    const ResponseCurve sum = SummedCurve();
    for (int i = 0; i < kFreqGridSize; ++i) {
        // y uses the plot height stored by SetPlotRect, so SetPlotRect must come first.
        m_curvePoints[i].y = GainToY(sum[i], m_plotHeight) + kPlotTop;
        m_curvePointsReal[i].y = static_cast<float>(GainToYReal(sum[i], m_plotHeight) + kPlotTop);
    }
}

void CKTVEQ::SumCurvesReal()
{
    const ResponseCurve sum = SummedCurve();
    for (int i = 0; i < kFreqGridSize; ++i)
        m_curvePointsReal[i].y = static_cast<float>(GainToYReal(sum[i], m_plotHeight) + kPlotTop);
}

void CKTVEQ::ElementCurveToPoints(int j)
{
    // An index outside the set leaves the points unchanged.
    const CFilter* filter = GetAt(j);
    if (!filter)
        return;
    for (int i = 0; i < kFreqGridSize; ++i)
        m_curvePoints[i].y = GainToY(filter->GetCurve()[i], m_plotHeight) + kPlotTop;
}

void CKTVEQ::CopyFrom(const CKTVEQ& other)
{
    // Only the common prefix is copied, and any surplus elements of either set are left as they
    // are.
    const int count = std::min(GetSize(), other.GetSize());
    for (int i = 0; i < count; ++i)
        m_filters[static_cast<size_t>(i)]->CopyFrom(*other.m_filters[static_cast<size_t>(i)]);
}

EqItem CKTVEQ::GetItem(int i) const
{
    const CFilter* filter = GetAt(i);
    return filter ? filter->GetItem() : EqItem{};
}

void CKTVEQ::SetFromItem(const EqItem& item, int i)
{
    if (CFilter* filter = GetAt(i))
        filter->SetFromItem(item);
}

std::optional<PendingBand> CKTVEQ::TakeFirstPendingBand()
{
    // The last two elements are the crossover filters and are never scanned. On an empty set this
    // count is negative and the loop does not run.
    const int bands = GetSize() - 2;
    for (int j = 0; j < bands; ++j)
        if (auto item = m_filters[static_cast<size_t>(j)]->TakePendingItem())
            return PendingBand{j, *item};
    return std::nullopt;
}
