#pragma once
// Shared helpers of the filter tests.
#include "model/Filter.h"
#include "model/FilterFader.h"
#include "app/AppState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Runs a test with g_online at a chosen value and restores it afterwards.
class OnlineScope {
public:
    explicit OnlineScope(int online) : m_saved(g_online.load()) { g_online = online; }
    ~OnlineScope() { g_online = m_saved; }
    OnlineScope(const OnlineScope&) = delete;
    OnlineScope& operator=(const OnlineScope&) = delete;

private:
    int m_saved;
};

class RecordingFader : public CFilterFader {
public:
    void SetFrequency(int hz) override { frequencies.push_back(hz); }
    void SetValue(int value) override { values.push_back(value); }
    std::vector<int> frequencies;
    std::vector<int> values;
};

inline constexpr Rect kPlot600x240{40, 10, 640, 250};

// A band as the output builder makes it, on a 600 x 240 plot.
inline void MakeBand(CFilter& band, int freq, int gainIndex, int index = 17)
{
    band.SetFreq(freq, 0);
    band.SetBandIndex(index);
    band.SetGainIndex(gainIndex);
    band.SetPlotRect(kPlot600x240);
}

// A crossover filter of the given kind, type and slope code on a 600 x 240 plot.
inline void MakeCrossover(CFilter& filter, int kind, int type, int slope, int freq, int twoSlopes = 0)
{
    filter.SetKind(kind);
    filter.SetHasGain(0);
    filter.SetType(type, 0);
    filter.SetSlope(slope, 0);
    filter.SetTwoSlopes(twoSlopes);
    filter.SetFreq(freq, 0);
    filter.SetPlotRect(kPlot600x240);
}

inline bool IsFlat(const CFilter& f)
{
    return std::all_of(f.GetCurve().begin(), f.GetCurve().end(), [](double v) { return v == 0.0; });
}
