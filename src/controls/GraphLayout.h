#pragma once
// The response graph's fixed layout in its client area: the plot rectangle,
// the grid frequencies and their x, the axis labels, and the text and
// alignment of the handle labels. Plain arithmetic, no drawing.
#include "model/PlotTypes.h"
#include "platform/ui/Geometry.h"

#include <array>
#include <string>

namespace GraphLayout {

// Grid frequencies: 20..90 Hz in tens, 100..900 in hundreds, 1000..10000 in thousands.
inline constexpr int kGridCount = 27;
constexpr int GridFreq(int i)
{
    return i < 9 ? (i + 2) * 10 : i < 18 ? (i - 7) * 100 : (i - 16) * 1000;
}

// The client area less 40 pixels at the left, 10 at the top and the right,
// 20 at the bottom.
CRect PlotRect(const CRect& client);
// The x of grid frequency i (client coordinates) in a plot of this width.
int GridX(int i, int plotWidth);
// The y of horizontal grid line k (1..8, 3 dB apart) in the plot.
int GridY(int k, const CRect& plot);

struct AxisLabel {
    const char* text;
    int x;
    int y;
};
// "+12" .. "-12", their tops at the left of the plot.
std::array<AxisLabel, 9> LevelLabels(int plotHeight);
// "20" .. "20K", their tops on the plot's bottom edge.
std::array<AxisLabel, 18> FrequencyLabels(const CRect& plot);

// Where a handle's label sits in its node square.
enum class Align { Left, Right, Centre };
// Left against the plot's right edge, right at 20 Hz and below, left at
// 20 kHz and above, else centred.
Align HandleLabelAlign(const Rect& node, int plotRight, int freq);
// "H" for a high-pass filter, "L" for a low-pass filter, else index + 1.
std::string HandleLabelText(int kind, int index);

Rect ToPlotTypes(const CRect& r);

} // namespace GraphLayout
