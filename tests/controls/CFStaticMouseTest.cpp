// The response graph's input side, as sequences of mouse events: hover scan,
// band, bandwidth and crossover drags, cursors, and the notifications the
// owner page gets from the 200 ms timer.
#include "controls/CFStaticTestFixture.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// One table row: a name for the test and its messages, a script that runs on a fresh fixture
// before any event, and a check that runs after the events. The script computes node positions
// after its own edits, so the points it returns match the edited model.
struct MouseCase {
    const char* name;
    // Prepares the model and returns the events, from the geometry as it is then.
    std::function<std::vector<Step>(GraphFixture&)> script;
    std::function<void(GraphFixture&)> check;
};

// googletest prints a parameter through PrintTo, so a failing case shows its name and not the
// bytes of the struct.
void PrintTo(const MouseCase& row, std::ostream* os)
{
    *os << row.name;
}

const MouseCase kMouseCases[] = {
    {"CentreDragPastTheNodeContinues",
     [](GraphFixture& f) {
         // A first move over the node makes the band current; the press then starts the drag from
         // there.
         const QPoint c = f.Node(10); // 200 Hz, off, on the 0 dB line
         return std::vector<Step>{{Op::Move, c},           {Op::Down, c},
                                  {Op::Move, c + QPoint(100, -45)}, {Op::Move, c + QPoint(200, -45)},
                                  {Op::Up, c + QPoint(200, -45)},   {Op::Move, c + QPoint(300, 40)}};
     },
     [](GraphFixture& f) {
         const CFilter& band = f.Band(10);
         // 200 px right of 200 Hz at 285 px per decade; 45 px up of 154 is +7 dB.
         EXPECT_NEAR(band.GetFreq(), 200 * std::pow(10.0, 200 / 285.0), 2);
         EXPECT_NEAR(band.GetGainIndex(), 200 + 75, 1);
         EXPECT_FALSE(band.IsOff());
         EXPECT_EQ(f.m_graph.m_pCurFilter, &band) << "the move after the release only hovers";
     }},
    {"ADragWhoseElementWasDroppedEndsWithTheButton",
     [](GraphFixture& f) {
         const QPoint c = f.Node(10);
         // Two pixels up keeps the pointer inside the 16-pixel node, so the release and the next
         // move happen over the element the owner dropped.
         const QPoint up = c + QPoint(0, -2); // still on the node as it follows
         return std::vector<Step>{{Op::Move, c},  {Op::Down, c},  {Op::Move, up},        {Op::OwnerDrops},
                                  {Op::Up, up},   {Op::Move, up}, {Op::Move, {600, 30}}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Band(10).GetFreq(), 200) << "hovering after the release moves nothing";
         // A zero m_dragNode shows that no drag is still in progress after the release.
         EXPECT_EQ(f.Band(10).m_dragNode, 0);
     }},
    {"ManyMovesWithinOneTickGiveOneMessage",
     [](GraphFixture& f) {
         // Output 2 is shown, so the node positions and the drag apply to output 2's bands.
         f.m_graph.SelectOutput(2);
         const QPoint c = f.Node(20, 2);
         std::vector<Step> steps{{Op::Move, c}, {Op::Down, c}};
         for (int i = 1; i <= 10; ++i)
             steps.push_back({Op::Move, c + QPoint(3 * i, -2 * i)});
         steps.push_back({Op::Tick});
         return steps;
     },
     [](GraphFixture& f) {
         // Ten moves and one tick give a single message; its item code 0x302 is kOutput0 plus two,
         // for output 2.
         EXPECT_EQ(f.Changes(), Expected({{20, 0x302}}));
         // Band 20 of output 0 keeps its 2000 Hz starting frequency.
         EXPECT_EQ(f.Out(0).GetBand(20)->GetFreq(), 2000) << "output 0 untouched";
     }},
    {"BandwidthDragReportsEveryTickWithAMove",
     [](GraphFixture& f) {
         const QPoint c = f.Node(10);
         // The first move to the centre makes band 10 current, since its bandwidth handles can
         // only be hit while it is current.
         const QPoint h = f.Centre(f.Band(10).GetUpperHandleRect());
         return std::vector<Step>{{Op::Move, c},  {Op::Move, h},  {Op::Down, h},
                                  {Op::Move, h + QPoint(30, 0)}, {Op::Tick},
                                  {Op::Move, h + QPoint(60, 0)}, {Op::Tick},
                                  {Op::Tick},     {Op::OwnerClears}, {Op::Up, h + QPoint(60, 0)}, {Op::Tick}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Changes(), Expected({{10, kOutput0}, {10, kOutput0}, {10, kOutput0}}))
             << "two ticks after moves, none after a still tick, one after the release";
         // The bandwidth index starts at 52 (the graphic-mode and shelf cases expect it unchanged)
         // and grows with the drag to the right.
         EXPECT_GT(f.Band(10).GetBandwidthIndex(), 52);
         EXPECT_EQ(f.Band(10).GetFreq(), 200);
     }},
    {"LowerIndexWinsOverlappingNodes",
     [](GraphFixture& f) {
         f.Out().EditBand(2)->SetFreq(25, 0); // band 3 onto band 2
         f.Out().EditBand(0)->SetGainIndex(130); // band 1 at -7 dB over "H" at 20 Hz
         const QPoint both = f.Node(1);
         const QPoint overH(40, f.Band(0).GetNodeRect().bottom - 2);
         return std::vector<Step>{{Op::Move, both}, {Op::Down, both}, {Op::Up, both}, {Op::Tick},
                                  {Op::Move, {600, 30}}, {Op::Move, overH}, {Op::Tick}};
     },
     [](GraphFixture& f) {
         ASSERT_TRUE(f.Out().GetHighPass()->GetNodeRect().Contains({40, f.Band(0).GetNodeRect().bottom - 2}));
         // Without OwnerClears the released flag stays set, so the second tick also reports; it
         // names band 0, which the hover made current ahead of the high-pass filter at index 31.
         EXPECT_EQ(f.Changes(), Expected({{1, kOutput0}, {0, kOutput0}}));
     }},
    {"GraphicModeMovesInLevelOnlyAndHasNoHandles",
     [](GraphFixture& f) {
         // In graphic mode the press on the handle's position changes neither the bandwidth nor
         // the frequency.
         f.Out().SetEqMode(1);
         const QPoint c = f.Node(10);
         const QPoint h = f.Centre(f.Band(10).GetUpperHandleRect());
         return std::vector<Step>{{Op::Move, c}, {Op::Move, h}, {Op::Down, h}, {Op::Move, h + QPoint(40, 0)},
                                  {Op::Up, h + QPoint(40, 0)}, {Op::Move, c}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Band(10).GetBandwidthIndex(), 52);
         EXPECT_EQ(f.Band(10).GetFreq(), 200);
     }},
    {"ShelfHandlesCannotBeGrabbed",
     [](GraphFixture& f) {
         f.Out().EditBand(10)->SetKind(kKindLowShelf);
         const QPoint c = f.Node(10);
         const QPoint h = f.Centre(f.Band(10).GetUpperHandleRect());
         return std::vector<Step>{{Op::Move, c}, {Op::Move, h}, {Op::Down, h}, {Op::Move, h + QPoint(40, 0)},
                                  {Op::Up, h + QPoint(40, 0)}, {Op::Tick}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Band(10).GetBandwidthIndex(), 52);
         // The press and release on the shelf's handle position keep band 10 current, so only the
         // release is reported.
         EXPECT_EQ(f.Changes(), Expected({{10, kOutput0}})) << "only the release is reported";
     }},
    {"LeavingACrossoverHandleDropsItABandStays",
     [](GraphFixture& f) {
         // Node 31 is the high-pass filter; after leaving it nothing is current, while a band left
         // the same way stays current.
         return std::vector<Step>{{Op::Move, f.Node(31)}, {Op::Move, {600, 30}}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.m_graph.m_pCurFilter, nullptr);
         f.Run({{Op::Move, f.Node(12)}, {Op::Move, {600, 30}}});
         EXPECT_EQ(f.m_graph.m_pCurFilter, &f.Band(12));
     }},
    {"HighPassStopsAtTheLowPassFrequency",
     [](GraphFixture& f) {
         // The low-pass filter (index 32) goes to 1 kHz. x = 700 is about 660 px from the left
         // edge, near 4 kHz, so the drag has to stop at the low-pass frequency.
         f.Out().EditBand(32)->SetFreq(1000, 0);
         const QPoint c = f.Node(31);
         return std::vector<Step>{{Op::Move, c}, {Op::Down, c}, {Op::Move, {700, c.y()}}, {Op::Up, {700, c.y()}}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Out().GetHighPass()->GetFreq(), 1000);
         EXPECT_EQ(f.Out().GetLowPass()->GetFreq(), 1000);
     }},
    {"ClickOnEmptyPlotGivesOneMessageOnceTheOwnerClears",
     [](GraphFixture&) {
         // The owner clears the flag from the start, so the release gives the only message; with
         // nothing current it carries index 0, and the three ticks add nothing.
         return std::vector<Step>{{Op::OwnerClears}, {Op::Move, {600, 30}}, {Op::Down, {600, 30}},
                                  {Op::Up, {600, 30}}, {Op::Tick}, {Op::Tick}, {Op::Tick}};
     },
     [](GraphFixture& f) { EXPECT_EQ(f.Changes(), Expected({{0, kOutput0}})); }},
    {"NoOwnerKeepsTheChangeUntilOneIsAttached",
     [](GraphFixture& f) {
         f.m_graph.SetNotifyWnd(nullptr);
         const QPoint c = f.Node(10);
         // The button stays down here, so the fixture's destructor releases it. The tick's change
         // is kept until an owner is attached, and of the two later ticks only the first reports
         // it.
         return std::vector<Step>{{Op::Move, c}, {Op::Down, c}, {Op::Move, c + QPoint(0, -30)}, {Op::Tick}};
     },
     [](GraphFixture& f) {
         EXPECT_TRUE(f.Changes().empty());
         f.m_graph.SetNotifyWnd(&f.m_owner);
         f.Run({{Op::Tick}, {Op::Tick}});
         EXPECT_EQ(f.Changes(), Expected({{10, kOutput0}}));
     }},
    {"WheelAndKeysDoNothing",
     [](GraphFixture& f) {
         const QPoint c = f.Node(10);
         // The click on the empty plot, reported at the first tick, is the only message; the wheel
         // and the keys afterwards change no band and send nothing.
         return std::vector<Step>{{Op::Move, c},   {Op::Move, {600, 30}}, {Op::Down, {600, 30}}, {Op::Up, {600, 30}},
                                  {Op::OwnerClears},
                                  {Op::Tick},    {Op::Move, c},          {Op::Wheel, c},      {Op::Key},
                                  {Op::Tick}};
     },
     [](GraphFixture& f) {
         EXPECT_EQ(f.Band(10).GetFreq(), 200);
         // Band 10 starts off and stays off, because neither the wheel nor the keys touch it.
         EXPECT_TRUE(f.Band(10).IsOff());
         EXPECT_EQ(f.Changes().size(), 1u) << "only the click's";
     }},
};

class GraphMouseTest : public testing::TestWithParam<MouseCase> {};

} // namespace

TEST_P(GraphMouseTest, Sequence)
{
    g_online = 0;
    GraphFixture f;
    // The script runs against the fixture before Run, so the events it returns use the geometry
    // after its setup.
    f.Run(GetParam().script(f));
    GetParam().check(f);
}

// The test name is taken from row.name; googletest needs each name to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Graph, GraphMouseTest, testing::ValuesIn(kMouseCases),
                         [](const testing::TestParamInfo<MouseCase>& row) { return std::string(row.param.name); });

TEST(GraphCursorTest, SizeCursorsFollowWhatThePointerIsOver)
{
    GraphFixture f;
    // The cursor is set before a move is handled, so a later move shows it;
    // leaving the high-pass filter drops it, and only the next move scans.
    const auto cursorAt = [&f](QPoint p) {
        // Each step is one pixel, so all three moves stay over the same element and the cursor is
        // read after the third.
        f.Run({{Op::Move, p}, {Op::Move, p + QPoint(1, 0)}, {Op::Move, p + QPoint(2, 0)}});
        return f.Cursor();
    };
    EXPECT_EQ(cursorAt(f.Node(10)), Qt::SizeAllCursor) << "a band's centre";
    EXPECT_EQ(cursorAt(f.Centre(f.Band(10).GetUpperHandleRect())), Qt::SizeHorCursor) << "a bandwidth handle";
    EXPECT_EQ(cursorAt({600, 30}), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(f.Node(31)), Qt::SizeHorCursor) << "the high-pass filter";
    f.Out().SetEqMode(1);
    // In graphic mode a band moves only in level, hence the vertical cursor.
    EXPECT_EQ(cursorAt(f.Node(12)), Qt::SizeVerCursor) << "a band in graphic mode";
}

TEST(GraphFocusTest, LosingTheFocusTellsTheOwner)
{
    GraphFixture f;
    // A click on the empty plot gives the graph the focus; moving the focus to m_other and pumping
    // sends WM_GRAPH_KILLFOCUS with both parameters zero.
    f.Run({{Op::Down, {600, 30}}, {Op::Up, {600, 30}}});
    ASSERT_EQ(CWnd::GetFocus(), &f.m_graph);
    f.m_other.SetFocus();
    Pump();
    EXPECT_EQ(f.m_owner.Of(WM_GRAPH_KILLFOCUS), (std::vector<UiMessage>{{WM_GRAPH_KILLFOCUS, 0, 0}}));
}

TEST(GraphTimerTest, TheReleaseIsReportedByTheRunningTimer)
{
    GraphFixture f;
    // The fixture killed the timer; SetDataSource starts it again. No OwnerClears is set, so the
    // released flag stays and each 200 ms tick reports, giving two messages well within the 2000
    // ms wait.
    f.m_graph.SetDataSource(&f.m_root, 4); // starts the timer again
    f.Run({{Op::Down, {600, 30}}, {Op::Up, {600, 30}}});
    EXPECT_TRUE(WaitUntil([&] { return f.Changes().size() >= 2; }, 2000)) << "every tick while released";
}
