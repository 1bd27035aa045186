/*
 * Checks how a filter is placed, labelled and dragged on a 600 × 240 plot: its node, label,
 * bandwidth handles and curve polygon, its label text, and how dragging the node or a handle
 * changes frequency, gain and bandwidth. Filters come from MakeBand or MakeCrossover; drags take
 * client points, the plot offset by kPlotLeft and kPlotTop, and return whether anything changed.
 */
#include "FilterTestSupport.h"

namespace {

// The client point of a frequency and gain on the 600 x 240 plot.
Point ClientPoint(int hz, double gain)
{
    return {FreqToX(hz, 600) + kPlotLeft, GainToY(gain, 240) + kPlotTop};
}

// The frequency that the pixel column of hz stands for.
int PixelFreq(int hz)
{
    // Drags land on whole pixels, so dragged frequencies are compared with this rather than with
    // hz.
    return XToFreq(FreqToX(hz, 600), 600);
}

void GrabNode(CFilter& f)
{
    f.BeginDragNode(f.GetNodeRect().Center());
}

} // namespace

TEST(BandGeometry, NodeAndLabel)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    // Gain index 260 is +6 dB, counted in tenths with 200 at 0 dB. The 16-pixel node centres on
    // (339 + 40, 60 + 10), so the plot starts 40 pixels in and 10 down; the label starts 25 pixels
    // below the node's top.
    EXPECT_EQ(band.GetNodeRect(), (Rect{371, 62, 387, 78})); // FreqToX 339, GainToY 60
    EXPECT_EQ(band.GetLabelRect(), (Rect{291, 87, 467, 103}));

    band.SetEqMode(1);
    EXPECT_EQ(band.GetLabelRect(), (Rect{346, 87, 412, 103}));
}

TEST(BandGeometry, NodePlacementTable)
{
    // At 20 Hz the node centre x is the plot's left edge, 40; band 9 instead starts at that edge,
    // 40 to 56.
    const struct { int freq, gainIndex, index; Rect node; } cases[] = {
        {20, 260, 0, {32, 62, 48, 78}},       // bands 0..8 may stand half outside the left edge
        {20, 260, 8, {32, 62, 48, 78}},
        {20, 260, 9, {40, 62, 56, 78}},
        {20000, 260, 30, {624, 62, 640, 78}}, // kept inside at the right
        {1000, 320, 17, {371, 10, 387, 26}},  // +12 dB stays inside the top
        {1000, 80, 17, {371, 234, 387, 250}}, // -12 dB stays inside the bottom
        {1000, 200, 17, {371, 122, 387, 138}},
    };
    for (const auto& c : cases) {
        CFilter band;
        MakeBand(band, c.freq, c.gainIndex, c.index);
        EXPECT_EQ(band.GetNodeRect(), c.node) << c.freq << " " << c.gainIndex << " " << c.index;
    }
}

TEST(BandGeometry, OffBandSitsOnTheZeroLine)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    // A bypassed band sits at 0 dB whatever its gain index.
    band.SetBypass(1);
    EXPECT_EQ(band.GetNodeRect(), (Rect{371, 122, 387, 138}));
}

TEST(BandGeometry, LabelMovesAboveANodeNearTheBottom)
{
    CFilter band;
    MakeBand(band, 1000, 80);
    EXPECT_EQ(band.GetLabelRect().top, band.GetNodeRect().top - 25);
    EXPECT_EQ(band.GetLabelRect().bottom, band.GetNodeRect().bottom - 25);

    CFilter shelf;
    shelf.SetKind(kKindHighShelf);
    MakeBand(shelf, 16000, 260);
    EXPECT_EQ(shelf.GetLabelRect(), (Rect{524, 87, 640, 103})); // against the right edge
}

TEST(BandGeometry, BandwidthHandlesStandOutsideTheBandEdges)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    // Each handle centres 10 pixels outside its band edge and 10 below the node centre: 2000 Hz is
    // x = 440, and the upper handle centres on 450.
    band.SetBandwidthIndex(195); // 2.00 octaves: 500 Hz to 2000 Hz
    EXPECT_EQ(band.GetUpperHandleRect(), (Rect{446, 76, 454, 84}));
    EXPECT_EQ(band.GetLowerHandleRect(), (Rect{305, 76, 313, 84}));
    band.SetGainIndex(140); // below 0 dB the handles go above the node
    EXPECT_EQ(band.GetUpperHandleRect().top, band.GetNodeRect().Center().y - 14);
}

TEST(BandGeometry, PolygonClosesAlongTheZeroLine)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    const auto& points = band.GetPoints();
    // The expectations fit points 1 to 241 following the frequency grid, 19.7 Hz at x = 39 and
    // grid entry 136, 1000 Hz, at 379; the two ends sit on the zero line, y = 130.
    EXPECT_EQ(points.front(), (Point{40, 130}));
    EXPECT_EQ(points.back(), (Point{640, 130}));
    EXPECT_EQ(points[1].x, 39);
    EXPECT_EQ(points[137].x, 379);
    EXPECT_EQ(points[241].x, 640);
}

TEST(CrossoverGeometry, NodesHangFromTheMinus7Line)
{
    CFilter hp, lp;
    MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 1000);
    MakeCrossover(lp, kKindLowPass, kTypeLinkwitzRiley, 2, 20000);
    // GainToY(−7, 240) = 190, plus 10, is the node's top edge; unlike a band, the low-pass node at
    // 20 kHz stays centred on the right edge.
    EXPECT_EQ(hp.GetNodeRect(), (Rect{371, 200, 387, 216}));
    EXPECT_EQ(hp.GetLabelRect(), (Rect{371, 185, 437, 241}));
    EXPECT_EQ(lp.GetNodeRect(), (Rect{632, 200, 648, 216}));
    EXPECT_EQ(lp.GetLabelRect(), (Rect{574, 185, 640, 236}));
}

TEST(Labels, Texts)
{
    OnlineScope offline(0);
    CFilter off;
    MakeBand(off, 63, 200);
    off.SetBandwidthIndex(0);
    // Q 28.852 of bandwidth index 0 shows two decimals, while 1.344 of index 100 shows three.
    EXPECT_EQ(off.BuildLabel(), "63Hz 28.85Q 0.0dB");
    EXPECT_EQ(off.GetLabel(), "63Hz 28.85Q 0.0dB");

    CFilter band;
    MakeBand(band, 1000, 235);
    band.SetBandwidthIndex(100);
    EXPECT_EQ(band.BuildLabel(), "1000Hz 1.344Q 3.5dB");
    band.SetEqMode(1);
    EXPECT_EQ(band.BuildLabel(), "3.5dB");
    band.SetGainIndex(80);
    EXPECT_EQ(band.BuildLabel(), "-12.0dB");

    CFilter low;
    low.SetKind(kKindLowShelf);
    low.SetSlope(0, 0);
    MakeBand(low, 100, 235);
    // Slopes 0 and 1 read 6 and 12dB/Oct; slope 4 leaves that text empty but keeps both spaces.
    EXPECT_EQ(low.BuildLabel(), "Lo 100Hz 6dB/Oct 3.5dB");
    CFilter high;
    high.SetKind(kKindHighShelf);
    high.SetSlope(1, 0);
    MakeBand(high, 5000, 180);
    EXPECT_EQ(high.BuildLabel(), "Hi 5000Hz 12dB/Oct -2.0dB");
    high.SetSlope(4, 0);
    EXPECT_EQ(high.BuildLabel(), "Hi 5000Hz  -2.0dB");

    CFilter hp;
    MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 80);
    EXPECT_EQ(hp.BuildLabel(), "80Hz ");
    hp.SetSlope(kSlopeOff, 0);
    EXPECT_EQ(hp.BuildLabel(), "OFF");
    // The language flag is global, so the test clears it again.
    g_languageRussian = 1;
    EXPECT_EQ(hp.BuildLabel(), "Выкл");
    g_languageRussian = 0;

    CFilter unknown;
    unknown.SetKind(9);
    EXPECT_EQ(unknown.BuildLabel(), "");
}

TEST(DragNode, MovesFrequencyAndGainAndTellsTheFader)
{
    OnlineScope online(1);
    RecordingFader fader;
    CFilter band;
    MakeBand(band, 1000, 260);
    band.AttachSlider(&fader);
    band.StepSentFrequency(0);
    GrabNode(band);
    // ClientPoint(1224, 3) sits at plot y = 90, which YToGain reads as 3 dB moved to 3.5, index
    // 235; the fader gets it once, and the same point again changes nothing.
    EXPECT_TRUE(band.DragNode(ClientPoint(1224, 3)));
    EXPECT_EQ(band.GetFreq(), PixelFreq(1224));
    EXPECT_EQ(band.GetGainIndex(), 235); // YToGain moves half a decibel away from 0
    EXPECT_TRUE(band.IsPending());
    EXPECT_EQ(fader.values, (std::vector<int>{235}));
    EXPECT_FALSE(band.DragNode(ClientPoint(1224, 3)));

    // On the 0 dB line a dragged band still ends up on.
    band.SetBypass(1);
    // A bypassed band is turned back on, and the 0 dB line reads −0.5 dB, index 195.
    EXPECT_TRUE(band.DragNode(ClientPoint(1224, 0)));
    EXPECT_FALSE(band.IsOff());
    EXPECT_EQ(band.GetGainIndex(), 195);

    // Above the plot: +12 dB, and always reported as changed.
    EXPECT_TRUE(band.DragNode({700, -50}));
    EXPECT_EQ(band.GetGainIndex(), 320);
    EXPECT_EQ(band.GetFreq(), 20000);
    EXPECT_TRUE(band.DragNode({700, -50}));
}

TEST(DragNode, GraphicModeMovesGainOnly)
{
    CFilter band;
    MakeBand(band, 1000, 260);
    band.SetEqMode(1);
    GrabNode(band);
    // −6 dB reads −6.5, index 135, while the frequency stays put.
    EXPECT_TRUE(band.DragNode(ClientPoint(5000, -6)));
    EXPECT_EQ(band.GetFreq(), 1000);
    EXPECT_EQ(band.GetGainIndex(), 135);
}

TEST(DragNode, ShelvesStayOnTheirSideOf2000Hz)
{
    CFilter low, high, hp;
    low.SetKind(kKindLowShelf);
    high.SetKind(kKindHighShelf);
    MakeBand(low, 1000, 260);
    MakeBand(high, 4000, 260);
    GrabNode(low);
    GrabNode(high);
    // Both shelves stop at 2000 Hz; the high-pass filter, never grabbed, is refused.
    low.DragNode(ClientPoint(5000, 6));
    high.DragNode(ClientPoint(500, 6));
    EXPECT_EQ(low.GetFreq(), 2000);
    EXPECT_EQ(high.GetFreq(), 2000);

    MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 1000);
    EXPECT_FALSE(hp.DragNode(ClientPoint(5000, 6)));
    EXPECT_EQ(hp.GetFreq(), 1000);
}

TEST(DragBandwidth, LimitsToThreeOctavesAndTheNarrowestBand)
{
    OnlineScope online(1);
    CFilter band;
    MakeBand(band, 1000, 260);
    EXPECT_TRUE(band.DragBandwidth(ClientPoint(20, 0))); // no handle dragged: nothing changes
    EXPECT_EQ(band.GetBandwidthIndex(), 52);

    // m_dragLower and m_dragUpper pick the handle: dragged to 20 Hz the lower one gives the widest
    // index, 295, past the centre the narrowest, 0, and an octave below about 195, two octaves.
    band.m_dragLower = 1;
    band.DragBandwidth(ClientPoint(20, 0));
    EXPECT_EQ(band.GetBandwidthIndex(), 295);
    band.DragBandwidth(ClientPoint(2000, 0)); // across the centre
    EXPECT_EQ(band.GetBandwidthIndex(), 0);
    band.DragBandwidth(ClientPoint(500, 0)); // about an octave below: two octaves wide
    EXPECT_NEAR(band.GetBandwidthIndex(), 195, 3);
    EXPECT_TRUE(band.IsPending());

    band.m_dragLower = 0;
    band.m_dragUpper = 1;
    band.DragBandwidth(ClientPoint(20000, 0));
    EXPECT_EQ(band.GetBandwidthIndex(), 295);
    band.DragBandwidth(ClientPoint(100, 0));
    EXPECT_EQ(band.GetBandwidthIndex(), 0);
}

TEST(DragCrossoverNode, StandardRule)
{
    OnlineScope offline(0);
    RecordingFader fader;
    CFilter hp, lp;
    MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 1000);
    MakeCrossover(lp, kKindLowPass, kTypeLinkwitzRiley, 2, 5000);
    hp.AttachSlider(&fader);
    GrabNode(hp);
    GrabNode(lp);

    // The high-pass frequency follows the pixel but stops at the low-pass frequency passed in, and
    // left of the plot becomes 20 Hz and flat; the fader records each change, not the unchanged
    // repeat.
    EXPECT_TRUE(hp.DragCrossoverNode(ClientPoint(2000, 0), lp.GetFreq()));
    EXPECT_EQ(hp.GetFreq(), PixelFreq(2000));
    EXPECT_FALSE(hp.DragCrossoverNode(ClientPoint(2000, 0), lp.GetFreq()));
    EXPECT_TRUE(hp.DragCrossoverNode(ClientPoint(10000, 0), lp.GetFreq()));
    EXPECT_EQ(hp.GetFreq(), 5000); // stops at the low-pass filter
    EXPECT_TRUE(hp.DragCrossoverNode({30, 200}, lp.GetFreq()));
    EXPECT_EQ(hp.GetFreq(), 20); // left edge: 20 Hz and flat
    EXPECT_TRUE(IsFlat(hp));
    EXPECT_EQ(fader.frequencies, (std::vector<int>{PixelFreq(2000), 5000, 20}));

    hp.SetFreq(1000, 0);
    // The low-pass filter mirrors this: it stops at the high-pass frequency, and right of the plot
    // becomes 20000 Hz and flat.
    EXPECT_TRUE(lp.DragCrossoverNode(ClientPoint(500, 0), hp.GetFreq()));
    EXPECT_EQ(lp.GetFreq(), 1000); // stops at the high-pass filter
    EXPECT_TRUE(lp.DragCrossoverNode({900, 200}, hp.GetFreq()));
    EXPECT_EQ(lp.GetFreq(), 20000);
    EXPECT_TRUE(IsFlat(lp));
    EXPECT_TRUE(lp.DragCrossoverNode({-100, 200}, 10)); // the left edge, as x = 0
    EXPECT_EQ(lp.GetFreq(), 20);
}

TEST(DragCrossoverNode, Styles)
{
    // Rows give drag style, target, the other filter's frequency, then the expected frequency and
    // result. Past the right edge styles 10 and 12 stop at 5000 Hz and style 11 reaches 20000 Hz,
    // yet inside the plot style 11 still stops at 5000 Hz.
    const struct { int style; Point to; int limit; int freq; bool changed; } cases[] = {
        {9, {0, 200}, 5000, 20, true},
        {10, {0, 200}, 5000, 20, true},
        {10, {700, 200}, 5000, 5000, true},
        {11, {700, 200}, 5000, 20000, true}, // a tweeter's high-pass filter can reach 20 kHz
        {11, ClientPoint(10000, 0), 5000, 5000, true},
        {12, {700, 200}, 5000, 5000, true},
    };
    for (const auto& c : cases) {
        CFilter hp;
        MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 1000);
        hp.SetDragStyle(c.style);
        GrabNode(hp);
        EXPECT_EQ(hp.DragCrossoverNode(c.to, c.limit), c.changed) << c.style;
        EXPECT_EQ(hp.GetFreq(), c.freq) << c.style;
    }
    // Styles 10 and 11 at 20 Hz already: no change at the left edge.
    CFilter hp;
    MakeCrossover(hp, kKindHighPass, kTypeLinkwitzRiley, 2, 20);
    hp.SetDragStyle(10);
    GrabNode(hp);
    EXPECT_FALSE(hp.DragCrossoverNode({0, 200}, 5000));
}
