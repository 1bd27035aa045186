// What the response graph draws: the current element's area, handles and
// description, the colours of the handle labels and their alignment, and the
// curves of the flagged outputs.
#include "controls/CFStaticTestFixture.h"

#include "controls/GraphPainter.h"
#include "model/DataDefine.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// The fill colour of the current element's area; the checks allow a per-channel tolerance of 2 for
// it.
const QColor kArea(68, 86, 98);
const QColor kRed(255, 0, 0);

// True when each of the three channels differs by at most tolerance, 12 by default.
bool Near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool IsWhitish(const QColor& c)
{
    return c.red() > 150 && c.green() > 150 && c.blue() > 150;
}

bool IsReddish(const QColor& c)
{
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

class GraphPaintTest : public testing::Test {
protected:
    // The curve flags are cleared both before and after each test, so flags set in one test do not
    // add curves to the next.
    void SetUp() override { g_curveShown.fill(0); }
    void TearDown() override { g_curveShown.fill(0); }

    QImage Grab()
    {
        // Pumping first lets pending redraws paint before the widget is grabbed.
        Pump();
        return m.m_graph.GetWidget()->grab().toImage();
    }
    // Pixels of the plot (inside its frame) that satisfy pred, optionally inside one rectangle.
    static int Count(const QImage& image, const std::function<bool(const QColor&)>& pred, const CRect& within)
    {
        int n = 0;
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (image.rect().contains(x, y) && pred(image.pixelColor(x, y)))
                    ++n;
        return n;
    }
    int CountInPlot(const QImage& image, const std::function<bool(const QColor&)>& pred)
    {
        CRect inner = m.m_graph.GetPlotRect();
        // Deflating by one pixel leaves out the plot's frame.
        inner.DeflateRect(1, 1);
        return Count(image, pred, inner);
    }
    static CRect ToCRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
    // Red pixels outside the element's node square and description.
    int StrayRed(const QImage& image, const CFilter& element)
    {
        const CRect node = ToCRect(element.GetNodeRect()), label = ToCRect(element.GetLabelRect());
        int n = 0;
        CRect plot = m.m_graph.GetPlotRect();
        for (int y = plot.top; y < plot.bottom; ++y)
            for (int x = plot.left; x < plot.right; ++x)
                if (!node.PtInRect({x, y}) && !label.PtInRect({x, y}) && IsReddish(image.pixelColor(x, y)))
                    ++n;
        return n;
    }

    GraphFixture m;
};

} // namespace

TEST_F(GraphPaintTest, NothingCurrentDrawsNoAreaHandlesOrDescription)
{
    const QImage image = Grab();
    EXPECT_EQ(CountInPlot(image, [](const QColor& c) { return Near(c, kArea, 2); }), 0);
    EXPECT_EQ(CountInPlot(image, IsReddish), 0) << "every handle label white, no description";
    // Band 10's label is drawn white inside its node even when it is not current.
    EXPECT_GT(Count(image, IsWhitish, ToCRect(m.Band(10).GetNodeRect())), 3);
    EXPECT_EQ(image.pixelColor(m.m_graph.GetPlotRect().left, 50), QColor(34, 148, 168)) << "frame";
    EXPECT_EQ(image.pixelColor(5, 100), QColor(0, 0, 0)) << "outside the plot";
}

TEST_F(GraphPaintTest, RedrawWithTheHighPassFilterShowsItAsCurrent)
{
    // At 200 Hz the high-pass filter cuts inside the plot, so its area shows next to the 0 dB
    // line.
    m.Out().EditBand(31)->SetFreq(200, 0);
    m.m_graph.Redraw(31);
    const QImage image = Grab();
    const CFilter& hp = *m.Out().GetHighPass();
    EXPECT_GT(Count(image, IsReddish, ToCRect(hp.GetNodeRect())), 3) << "\"H\" in red";
    EXPECT_GT(Count(image, IsReddish, ToCRect(hp.GetLabelRect())), 3) << "the description";
    EXPECT_EQ(StrayRed(image, hp), 0) << "no bandwidth handles";
    // Below the 0 dB line at 40 Hz the high-pass area is filled.
    const int x = kPlotLeft + FreqToX(40, m.m_graph.GetPlotRect().Width());
    // The plot's top is 10 and its height 154, so the 0 dB line is at y = 87 and the sample is
    // taken 12 px below it.
    const int zeroY = m.m_graph.GetPlotRect().top + m.m_graph.GetPlotRect().Height() / 2;
    EXPECT_TRUE(Near(image.pixelColor(x + 2, zeroY + 12), kArea, 2)) << image.pixelColor(x + 2, zeroY + 12).name().toStdString();
    EXPECT_EQ(m.m_graph.GetNotifyIndex(), 31);
    // After the redraw, a click on the empty plot reports index 31, the current element.
    m.Run({{Op::Move, {600, 30}}, {Op::Down, {600, 30}}, {Op::Up, {600, 30}}, {Op::Tick}});
    EXPECT_EQ(m.Changes(), Expected({{31, kOutput0}}));
}

// Redraws only mark the plot: the selection is current at once, the next
// paint shows the last state, and the axes around the plot stay as drawn.
TEST_F(GraphPaintTest, RedrawsBeforeAPaintSelectAtOnceAndPaintTheLastState)
{
    const QImage before = Grab();
    // Two redraws follow each other without a paint between them; the selection must follow the
    // second at once.
    m.Out().EditBand(10)->SetGainIndex(260);
    m.m_graph.Redraw(10);
    m.Out().EditBand(31)->SetFreq(200, 0);
    m.m_graph.Redraw(31);
    const CFilter& hp = *m.Out().GetHighPass();
    EXPECT_EQ(m.m_graph.GetNotifyIndex(), 31) << "before any paint";
    EXPECT_EQ(m.m_graph.m_pCurFilter, &hp);

    const QImage after = Grab();
    EXPECT_GT(Count(after, IsReddish, ToCRect(hp.GetNodeRect())), 3);
    EXPECT_EQ(StrayRed(after, hp), 0) << "nothing left of band 10 as current";
    const CRect plot = m.m_graph.GetPlotRect();
    int changedOutside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changedOutside += !plot.PtInRect({x, y}) && after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(changedOutside, 0) << "the axes";
}

TEST_F(GraphPaintTest, OnlyAParametricPeakingBandHasBandwidthHandles)
{
    struct Row {
        const char* name;
        std::function<void(CKTV_OutData&)> setup;
        bool handles;
    } rows[] = {
        {"parametric peaking", [](CKTV_OutData&) {}, true},
        {"graphic mode", [](CKTV_OutData& out) { out.SetEqMode(1); }, false},
        {"low shelf", [](CKTV_OutData& out) { out.EditBand(10)->SetKind(kKindLowShelf); }, false},
    };
    for (const Row& row : rows) {
        GraphFixture f;
        f.Out().EditBand(10)->SetGainIndex(260); // +6 dB
        row.setup(f.Out());
        f.m_graph.Redraw(10);
        Pump();
        const QImage image = f.m_graph.GetWidget()->grab().toImage();
        const CFilter& band = f.Band(10);
        const CRect upper = ToCRect(band.GetUpperHandleRect());
        // A handle shows as red at the top-left of its rectangle with the area colour inside
        // (sampled 3 px in); without handles neither holds.
        EXPECT_EQ(IsReddish(image.pixelColor(upper.left, upper.top)), row.handles) << row.name;
        EXPECT_EQ(Near(image.pixelColor(upper.left + 3, upper.top + 3), kArea, 2), row.handles) << row.name;
    }
}

TEST_F(GraphPaintTest, HandleLabelsAlignByEdgeAndFrequency)
{
    m.Out().EditBand(29)->SetFreq(19000, 0); // pinned to the plot's right edge
    m.m_graph.Redraw(-1);
    const QImage image = Grab();
    const int plotRight = m.m_graph.GetPlotRect().right;
    // The white text's horizontal extent inside an element's node square.
    const auto extent = [&](const CFilter& f) {
        const CRect node = ToCRect(f.GetNodeRect());
        // lo and hi start beyond the node, so a node with no white pixels gives both margins equal
        // to the node's width. The scan skips the left frame column and stops before the last
        // column inside the right edge.
        int lo = node.right, hi = node.left - 1;
        for (int y = node.top; y < node.bottom; ++y)
            for (int x = std::max(node.left, m.m_graph.GetPlotRect().left + 1); x < std::min(node.right, plotRight - 1); ++x)
                if (IsWhitish(image.pixelColor(x, y)))
                    lo = std::min(lo, x), hi = std::max(hi, x);
        // The pair is the blank margin left of the text and the one right of it, in pixels.
        return std::pair{lo - node.left, node.right - 1 - hi};
    };
    const auto [band0Left, band0Right] = extent(m.Band(0)); // 20 Hz, "1"
    EXPECT_LE(band0Right, 1) << "right-aligned";
    EXPECT_GE(band0Left, 6);
    const auto [band29Left, band29Right] = extent(m.Band(29)); // "30"
    ASSERT_EQ(m.Band(29).GetNodeRect().right, plotRight);
    EXPECT_LE(band29Left, 1) << "left-aligned at the right edge";
    const auto [lowPassLeft, lowPassRight] = extent(*m.Out().GetLowPass()); // 20 kHz, "L"
    EXPECT_LE(lowPassLeft, 1) << "left-aligned at 20 kHz";
    const auto [band17Left, band17Right] = extent(m.Band(17)); // 1 kHz, "18"
    // Margins within one pixel of each other count as centred.
    EXPECT_LE(std::abs(band17Left - band17Right), 1) << "centred";
}

TEST_F(GraphPaintTest, FlaggedOutputsAddTheirCurvesTheShownOneNothing)
{
    m.Out(7).EditBand(15)->SetGainIndex(300); // +10 dB at 630 Hz
    const QImage plain = Grab();
    // Output 0 is the one shown, so flagging its curve must leave the image unchanged.
    g_curveShown[0] = 1; // the shown output itself
    m.m_graph.Redraw(-1);
    EXPECT_EQ(Grab(), plain);

    // Output 7's curve colour; before its flag is set no plot pixel may be near it.
    const QColor colour7 = QColor::fromRgba(g_outColors[7]);
    EXPECT_EQ(CountInPlot(plain, [&](const QColor& c) { return Near(c, colour7, 4); }), 0);
    g_curveShown[7] = 1;
    m.m_graph.Redraw(-1);
    EXPECT_GT(CountInPlot(Grab(), [&](const QColor& c) { return Near(c, colour7, 4); }), 20);
    // Indexes outside the flag array, 12 and -1, read as not flagged.
    EXPECT_EQ(GetCurveShowFlag(12), 0);
    EXPECT_EQ(GetCurveShowFlag(-1), 0);
    EXPECT_EQ(GetCurveShowFlag(7), 1);
}

TEST(GraphPaintKindTest, KindZeroDrawsAxesAndAnEmptyPlot)
{
    CWnd owner;
    owner.Create(nullptr, CRect(0, 0, 400, 200), 0, WS_POPUP | WS_VISIBLE);
    // This graph has no data source and no kind set, unlike the fixture's.
    CCFStatic graph;
    graph.Create(&owner, CRect(0, 0, 300, 150), 4000, WS_CHILD | WS_VISIBLE | SS_NOTIFY);
    Pump();
    const QImage image = graph.GetWidget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, 60), QColor(34, 148, 168)) << "frame";
    EXPECT_EQ(image.pixelColor(100, 45), QColor(0, 0, 0));
    // Any byte above 150 in the raw image counts, so any bright pixel outside the black counts as
    // label ink.
    EXPECT_TRUE(std::any_of(&image.constBits()[0], &image.constBits()[image.sizeInBytes()], [](uchar b) { return b > 150; }))
        << "axis labels";
}
