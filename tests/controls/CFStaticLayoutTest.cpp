// The response graph's layout at the output page's size (905 x 184 pixels):
// plot, grid, axis labels and the alignment rule of the handle labels.
#include "controls/GraphLayout.h"

#include "model/FilterResponse.h"

#include <gtest/gtest.h>

#include <string>

using namespace GraphLayout;

namespace {

const CRect kClient(0, 0, 905, 184);

} // namespace

TEST(GraphLayoutTest, PlotGridAndAxisLabelsAtThePageSize)
{
    const CRect plot = PlotRect(kClient);
    EXPECT_EQ(plot, CRect(40, 10, 895, 164));
    // 855 pixels: 285 per decade.
    EXPECT_EQ(GridX(0, plot.Width()), 40) << "20 Hz is the plot's left edge";
    EXPECT_EQ(GridX(8, plot.Width()), 40 + 199) << "100 Hz";
    EXPECT_EQ(GridX(17, plot.Width()), 40 + 484) << "1 kHz";
    EXPECT_EQ(GridX(26, plot.Width()), 40 + 769) << "10 kHz";
    EXPECT_EQ(GridY(8, plot), 164);
    EXPECT_EQ(GridY(3, plot), 10 + 57);

    const auto levels = LevelLabels(plot.Height()); // d = 19
    EXPECT_EQ(std::string(levels[0].text), "+12");
    EXPECT_EQ(levels[0].y, 5);
    EXPECT_EQ(levels[4].y, 79);
    EXPECT_EQ(std::string(levels[8].text), "-12");
    EXPECT_EQ(levels[8].y, 154) << "the last one at the plot height";

    const auto freqs = FrequencyLabels(plot);
    EXPECT_EQ(freqs.front().x, 30);
    EXPECT_EQ(freqs.front().y, 164);
    EXPECT_EQ(std::string(freqs[10].text), "1K");
    EXPECT_EQ(freqs[10].x, 40 + 484 - 8);
    EXPECT_EQ(std::string(freqs.back().text), "20K");
    EXPECT_EQ(freqs.back().x, 40 + 855 - 15);
}

TEST(GraphLayoutTest, HandleLabelAlignmentRules)
{
    const int right = 895;
    struct Row {
        Rect node;
        int freq;
        Align align;
    } rows[] = {
        {{32, 80, 48, 96}, 20, Align::Right},      // half outside the left edge
        {{40, 80, 56, 96}, 19, Align::Right},
        {{300, 80, 316, 96}, 1000, Align::Centre},
        {{879, 80, 895, 96}, 19999, Align::Left},   // pinned to the right edge
        {{879, 80, 895, 96}, 20, Align::Left},      // the edge decides first
        {{887, 130, 903, 146}, 20000, Align::Left}, // a low-pass handle past the edge
    };
    for (const Row& r : rows)
        EXPECT_EQ(HandleLabelAlign(r.node, right, r.freq), r.align) << r.freq << " Hz at " << r.node.left;
    EXPECT_EQ(HandleLabelText(kKindPeaking, 0), "1");
    EXPECT_EQ(HandleLabelText(kKindHighShelf, 30), "31");
    EXPECT_EQ(HandleLabelText(kKindHighPass, 31), "H");
    EXPECT_EQ(HandleLabelText(kKindLowPass, 32), "L");
}
