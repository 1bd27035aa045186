/*
 * Computes the graph's positions without drawing anything. FreqToX maps a frequency to an x within
 * the plot width, and kPlotLeft moves that x into client coordinates. The grid, the axis labels
 * and the handle labels all come from these functions, so moving a margin here moves every element
 * that uses it.
 */
#include "controls/GraphLayout.h"

#include "model/Filter.h"

namespace GraphLayout {

namespace {

constexpr int kMarginRight = 10;
constexpr int kMarginBottom = 20;
constexpr int kLevelLabelX = 6;

// A frequency label stands `shift` pixels left of its frequency's x.
struct FrequencyTick {
    const char* text;
    int freq;
    int shift;
};
// There are 18 entries, one for each slot in FrequencyLabels.
constexpr std::array<FrequencyTick, 18> kFrequencyTicks = {{
    {"20", 20, 10},     {"30", 30, 8},      {"40", 40, 8},      {"50", 50, 8},      {"70", 70, 8},
    {"100", 100, 10},   {"200", 200, 10},   {"300", 300, 10},   {"500", 500, 10},   {"700", 700, 10},
    {"1K", 1000, 8},    {"2K", 2000, 8},    {"3K", 3000, 8},    {"4K", 4000, 8},    {"5K", 5000, 8},
    {"7K", 7000, 8},    {"10K", 10000, 10}, {"20K", 20000, 15},
}};

} // namespace

CRect PlotRect(const CRect& client)
{
    return {client.left + kPlotLeft, client.top + kPlotTop, client.right - kMarginRight,
            client.bottom - kMarginBottom};
}

int GridX(int i, int plotWidth)
{
    // For example, i = 0 gives 20 Hz, i = 8 gives 100 Hz, i = 17 gives 1000 Hz and i = 26 gives
    // 10000 Hz.
    return kPlotLeft + FreqToX(GridFreq(i), plotWidth);
}

int GridY(int k, const CRect& plot)
{
    // The multiply comes before the divide: a height of 200 with k = 3 gives top + 75, and k = 8
    // lands on the plot's bottom edge.
    return plot.top + plot.Height() * k / 8;
}

std::array<AxisLabel, 9> LevelLabels(int plotHeight)
{
    // For a height of 200, d = 25 gives the tops 5, 28, 53 and so on down to 178; the last label
    // sits at plotHeight itself.
    const int d = plotHeight / 8;
    return {{{"+12", kLevelLabelX, 5},
             {"+9", kLevelLabelX, d + 3},
             {"+6", kLevelLabelX, 2 * d + 3},
             {"+3", kLevelLabelX, 3 * d + 3},
             {"0dB", kLevelLabelX, 4 * d + 3},
             {"-3", kLevelLabelX, 5 * d + 3},
             {"-6", kLevelLabelX, 6 * d + 3},
             {"-9", kLevelLabelX, 7 * d + 3},
             {"-12", kLevelLabelX, plotHeight}}};
}

std::array<AxisLabel, 18> FrequencyLabels(const CRect& plot)
{
    std::array<AxisLabel, 18> labels{};
    for (size_t i = 0; i < labels.size(); ++i) {
        const FrequencyTick& t = kFrequencyTicks[i];
        // Each label's left edge is its frequency's client x less its shift, and its top is the
        // plot's bottom.
        labels[i] = {t.text, kPlotLeft + FreqToX(t.freq, plot.Width()) - t.shift, plot.bottom};
    }
    return labels;
}

Align HandleLabelAlign(const Rect& node, int plotRight, int freq)
{
    // This test comes first, so a node against the right edge aligns left whatever its frequency.
    if (node.right == plotRight)
        return Align::Left;
    if (freq <= 20)
        return Align::Right;
    if (freq >= 20000)
        return Align::Left;
    return Align::Centre;
}

std::string HandleLabelText(int kind, int index)
{
    if (kind == kKindHighPass)
        return "H";
    if (kind == kKindLowPass)
        return "L";
    // Every other kind shows a number counted from 1.
    return std::to_string(index + 1);
}

Rect ToPlotTypes(const CRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace GraphLayout
