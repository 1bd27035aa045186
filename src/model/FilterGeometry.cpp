// CFilter: node, handle and label geometry on the response graph, the label
// text and the drag operations.
#include "model/Filter.h"

#include "model/FilterFader.h"
#include "app/AppState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kNodeSize = 16;
constexpr int kNodeHalf = kNodeSize / 2;
constexpr int kHandleHalf = 4;
// Coordinate sums are clamped to ±2^24, so shifting a point by the plot origin or a drag offset
// can never overflow an int.
constexpr int kCoordLimit = 1 << 24;
constexpr int kShelfCornerFreq = 2000;

// a - b - c with the result kept to a range far beyond any screen.
int Offset(int a, int b, int c)
{
    // The subtraction runs in 64 bits so that extreme inputs cannot overflow before the clamp. For
    // example, a = INT_MAX and b = -1 would overflow in int.
    const int64_t v = int64_t{a} - b - c;
    return static_cast<int>(std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit));
}

Rect SquareAround(int cx, int cy, int half)
{
    return {cx - half, cy - half, cx + half, cy + half};
}

// An off band always reads 0.0dB, whatever gain it has stored.
std::string GainText(bool off, double gain)
{
    return FormatFixed(off ? 0.0 : gain, 1) + "dB";
}

} // namespace

// The polygon is closed on the 0 dB line at the plot's left and right edges. The points in between
// take the x of each grid frequency, and their y values come from the curve.
void CFilter::SetPlotRect(const Rect& rect)
{
    m_plotHeight = rect.Height();
    m_plotWidth = rect.Width();
    UpdateGeometry();
    const int zeroY = GainToY(0, m_plotHeight) + kPlotTop;
    m_points.front() = {kPlotLeft, zeroY};
    m_points.back() = {Offset(m_plotWidth, -kPlotLeft, 0), zeroY};
    for (int i = 0; i < kFreqGridSize; ++i)
        m_points[i + 1].x = FreqToX(g_freqGrid[i], m_plotWidth) + kPlotLeft;
    // The height may have changed, so the response is recomputed against the new plot size.
    UpdateCurve();
}

void CFilter::UpdateNodeGeometry()
{
    const int w = m_plotWidth, h = m_plotHeight;
    // The node's left edge may stick out at most half a node (8 px) past the plot's left edge. Its
    // centre therefore never leaves the plot.
    int x0 = std::max(FreqToX(m_freq, w) - kNodeHalf, -kNodeHalf);
    // An off band's node sits on the 0 dB line. The node's top is never above the plot.
    int y0 = std::max(GainToY(IsBandOff() ? 0.0 : m_gain, h) - kNodeHalf, 0);
    // Bands 0 to 8 may stand half outside the plot's left edge, later bands not.
    if (x0 <= 0 && m_index >= 9)
        x0 = 0;
    int x1 = x0 + kNodeSize, y1 = y0 + kNodeSize;
    // The node is pushed back inside the right edge. For example, with w = 600 and x0 = 590, x1
    // becomes 600 and x0 becomes 584.
    if (x1 > w) {
        x1 = w;
        x0 = w - kNodeSize;
    }
    if (y1 > h) {
        y1 = h;
        y0 = h - kNodeSize;
    }
    // Plot-relative coordinates become client coordinates by adding the origin (40, 10).
    m_nodeRect = {x0 + kPlotLeft, y0 + kPlotTop, x1 + kPlotLeft, y1 + kPlotTop};
    // The label and handles are placed from m_nodeRect, so they must follow its update.
    UpdateBandLabelRect();
    UpdateBandwidthHandles();
}

void CFilter::UpdateBandLabelRect()
{
    // A peaking band's label: against the right edge, against the left edge,
    // or centred under the node.
    struct Spread {
        int rightReach, rightWidth, leftReach, leftWidth, side;
    };
    static constexpr Spread kGraphic{20, 50, 20, 70, 25};
    // Example of the centred case, parametric, with node l = 300, r = 316 and edge 640. Here 396
    // <= 640 and 240 >= 40, so the label spans 220..396.
    static constexpr Spread kParametric{80, 160, 60, 160, 80};

    const auto [l, t, r, b] = m_nodeRect;
    const int edge = m_plotWidth + kPlotLeft;
    int left, right;
    if (m_kind == kKindPeaking) {
        const Spread& s = m_eqMode ? kGraphic : kParametric;
        if (r + s.rightReach > edge)
            left = edge - s.rightWidth, right = edge;
        else if (l - s.leftReach < kPlotLeft)
            left = kPlotLeft, right = (r - l) + s.leftWidth;
        else
            left = l - s.side, right = r + s.side;
    } else if (m_kind == kKindLowShelf || m_kind == kKindHighShelf) {
        if (r + 110 > edge)
            left = edge - 116, right = edge;
        else
            left = l, right = r + 90;
    } else {
        // Crossover kinds keep their label rect, which UpdateCrossoverGeometry sets.
        return;
    }
    // Below the node, or above it when the node sits near the plot's bottom.
    const int shift = b >= m_plotHeight - 15 ? -25 : 25;
    m_labelRect = {left, t + shift, right, b + shift};
}

void CFilter::UpdateCrossoverGeometry()
{
    const int w = m_plotWidth;
    int x0 = std::max(FreqToX(m_freq, w) - kNodeHalf, -kNodeHalf);
    // The node's y is fixed, so a crossover node only moves sideways.
    const int y0 = GainToY(-7, m_plotHeight); // hangs from the -7 dB line
    int x1 = x0 + kNodeSize;
    // Unlike a band's node, a crossover node may overhang the right edge by half its width.
    if (x1 > w + kNodeHalf) {
        x1 = w + kNodeHalf;
        x0 = x1 - kNodeSize;
    }
    m_nodeRect = {x0 + kPlotLeft, y0 + kPlotTop, x1 + kPlotLeft, y0 + kNodeSize + kPlotTop};
    // Other kinds get the node rect but keep their label rect.
    if (!IsCrossover())
        return;
    const auto [l, t, r, b] = m_nodeRect;
    const int edge = w + kPlotLeft;
    const int bottom = b + (m_kind == kKindHighPass ? 25 : 20);
    if (r + 50 > edge)
        m_labelRect = {edge - 66, t - 15, edge, bottom};
    else
        m_labelRect = {l, t - 15, r + 50, bottom};
}

void CFilter::UpdateBandwidthHandles()
{
    const Point centre = m_nodeRect.Center();
    // On the side of the node away from its peak.
    const int cy = centre.y + (m_gain >= 0 ? 10 : -10);
    // The bandwidth in octaves is split evenly around the centre. For example, bw = 2 and f = 1000
    // gives half = 2, upper = 2000 and lower = 500.
    const double half = std::pow(2.0, m_bandwidth / 2);
    const double upper = std::trunc(half * m_freq);
    const double lower = m_freq / half;
    m_upperHandleRect = SquareAround(FreqToX(upper, m_plotWidth) + 50, cy, kHandleHalf);
    m_lowerHandleRect = SquareAround(FreqToX(lower, m_plotWidth) + 30, cy, kHandleHalf);
}

// The text is stored in m_label, and a copy is returned.
std::string CFilter::BuildLabel()
{
    const std::string hz = std::to_string(m_freq) + "Hz ";
    switch (m_kind) {
    case kKindPeaking:
        if (m_eqMode) {
            m_label = GainText(IsBandOff(), m_gain);
        } else {
            // Q comes from the bandwidth index. It is shown with two decimals above 10 and three
            // otherwise.
            const double q = QOfBandwidthIndex(GetBandwidthIndex());
            m_label = hz + FormatFixed(q, q > 10 ? 2 : 3) + "Q " + GainText(IsBandOff(), m_gain);
        }
        break;
    case kKindLowShelf:
    case kKindHighShelf: {
        static constexpr const char* kSlopeTexts[] = {"6dB/Oct", "12dB/Oct"};
        // Slope codes other than 0 and 1 give no slope text. This keeps the array index in range.
        const char* slope = m_slope == 0 || m_slope == 1 ? kSlopeTexts[m_slope] : "";
        m_label = (m_kind == kKindLowShelf ? "Lo " : "Hi ") + hz + slope + " " + GainText(IsBandOff(), m_gain);
        break;
    }
    case kKindHighPass:
    case kKindLowPass:
        if (m_slope == kSlopeOff)
            m_label = g_languageRussian.load() ? "Выкл" : "OFF";
        else
            m_label = hz;
        break;
    default:
        break;
    }
    return m_label;
}

// This records where inside the node the pointer grabbed it. Later drags then move the node's
// centre by the same offset, so it must run before DragNode or DragCrossoverNode.
void CFilter::BeginDragNode(Point point)
{
    const Point centre = m_nodeRect.Center();
    m_dragOffset = {Offset(point.x, centre.x, 0), Offset(point.y, centre.y, 0)};
}

// Returns false for crossover filters. Otherwise it returns true when the frequency or gain index
// changed, or when the node reached the plot's top.
bool CFilter::DragNode(Point point)
{
    if (IsCrossover())
        return false;
    // Negative sizes become 0, so the clamp bounds below stay ordered.
    const int w = std::max(m_plotWidth, 0), h = std::max(m_plotHeight, 0);
    const int x = std::clamp(Offset(point.x, m_dragOffset.x, kPlotLeft), 0, w);
    const int y = std::clamp(Offset(point.y, m_dragOffset.y, kPlotTop), 0, h);
    const int freqBefore = m_freq;
    const int gainBefore = GetGainIndex();
    // In graphic mode the frequency stays fixed and only the gain moves.
    if (!m_eqMode)
        m_freq = XToFreq(x, w);
    // YToGain keeps half a decibel away from 0, so a dragged band ends up on.
    m_gain = std::clamp(YToGain(y, h), -12.0, 12.0);
    // An exact 0 dB turns the band off. Any other gain clears both the band-off flag and the
    // temporary-off flag.
    if (m_gain == 0.0) {
        m_bandOff = 1;
    } else {
        m_bandOff = 0;
        m_tempOff = 0;
    }
    const int freq = m_freq;
    const int gain = GetGainIndex();
    const bool changed = freq != freqBefore || gain != gainBefore || y == 0;
    if (changed)
        ApplyFreq(freq, 1);
    // A low shelf above 2000 Hz, or a high shelf below it, is pulled back to 2000 Hz.
    if ((m_kind == kKindLowShelf && freq > kShelfCornerFreq) || (m_kind == kKindHighShelf && freq < kShelfCornerFreq))
        ApplyFreq(kShelfCornerFreq, 1);
    // The gain snaps to its 0.1 dB index step. For example, index 235 gives 3.5 dB.
    m_gain = gain * 0.1 - 20;
    if (m_pSlider)
        m_pSlider->SetValue(gain);
    UpdateNodeGeometry();
    UpdateCurve();
    return changed;
}

// Each handle sets half the bandwidth, 2 x log2 of the ratio to the centre. For example, centre
// 1000 with the lower handle at 500 gives 2 octaves. Without a dragged handle nothing changes.
bool CFilter::DragBandwidth(Point point)
{
    const int fx = XToFreq(Offset(point.x, kPlotLeft, 0), m_plotWidth);
    double bw;
    if (m_dragLower)
        bw = 2 * std::log10(m_freq / static_cast<double>(fx)) / std::log10(2.0);
    else if (m_dragUpper)
        bw = 2 * std::log10(fx / static_cast<double>(m_freq)) / std::log10(2.0);
    else
        return true;
    // A handle dragged across the centre (or a nonsense frequency) gives the narrowest band.
    if (!(bw >= 0.05))
        bw = 0.05;
    // The bandwidth is capped at 3 octaves.
    if (bw > 3.0)
        bw = 3.0;
    m_bandwidth = bw;
    // Passing the index through the setter snaps the bandwidth to a step the index can express.
    SetBandwidthIndex(GetBandwidthIndex());
    return true;
}

// limit bounds the frequency: a high-pass filter may not rise above it, and a low-pass filter may
// not fall below it.
bool CFilter::DragCrossoverNode(Point point, int limit)
{
    // Styles 10 and 11 do not stop at the plot's left edge.
    const bool stopsAtLeftEdge = m_dragStyle != 10 && m_dragStyle != 11;
    const int w = std::max(m_plotWidth, 0);
    int x = Offset(point.x, m_dragOffset.x, kPlotLeft);
    // Dragged past the left edge, a high-pass filter goes straight to 20 Hz.
    if (stopsAtLeftEdge && x <= 0) {
        if (m_kind == kKindHighPass) {
            SetFreq(20, 1);
            return true;
        }
        x = 0;
    }
    // A pointer beyond the right edge counts as the right edge.
    const int freq = XToFreq(std::min(x, w), w);
    if (freq == m_freq)
        return false;
    int target;
    if (m_kind == kKindHighPass) {
        // Style 11 lets a tweeter's high-pass filter reach 20 kHz past the low-pass filter.
        if (freq <= limit)
            target = freq;
        else
            target = m_dragStyle == 11 && freq == 20000 ? 20000 : limit;
    } else if (m_kind == kKindLowPass) {
        // For example, limit 80 and freq 60 give 80.
        target = freq < limit ? limit : freq;
    } else {
        return false;
    }
    // A user set, so the element is marked pending when online.
    SetFreq(target, 1);
    return true;
}
