// Edits on the mixer strips: typed levels, fader drags, clicks, the pair
// repeat, the selection frame, and the page's forward to the view.
#include "InputPagesFixture.h"

#include "platform/ui/MessageBoxRoute.h"
#include "app/WindowMessages.h"

#include <QThread>

using Route = CRecordingView::Route;

TEST_F(InputPagesTest, TypedLevelsAreClampedToTheRange)
{
    struct Case {
        const char* typed;
        int stored;
    };
    // Each typed text is stored clamped to 0..100: "150" becomes 100, "-5" and the non-numeric
    // "abc" become 0, and "42" stays as typed.
    const Case cases[] = {{"150", 100}, {"-5", 0}, {"abc", 0}, {"42", 42}};
    CMixInPutCom& mixer = OpenMixer();
    CRouteMixCom& strip = mixer.Strip(3);
    for (const Case& c : cases) {
        TypeInto(strip.Field(2), c.typed);
        EXPECT_EQ(Out(3).GetMixHi2(), c.stored) << c.typed;
        EXPECT_EQ(strip.Fader(2).GetPos(), c.stored) << c.typed;
        EXPECT_EQ(strip.GetRowText(2), std::to_string(c.stored)) << c.typed;
        // The recording view keeps every WM_MIX_ROUTE_CHANGED, so the model, the fader, the row
        // text and the last route must all hold the same clamped level for output 3, row 2.
        ASSERT_FALSE(m_view.m_routes.empty());
        EXPECT_EQ(m_view.m_routes.back(), (Route{3, 2, c.stored})) << c.typed;
    }
}

TEST_F(InputPagesTest, FaderDragPostsWhileMovingAndOnRelease)
{
    CMixInPutCom& mixer = OpenMixer();
    CBitmapSlider& fader = mixer.Strip(1).Fader(3);
    const int y = 10;
    // The press starts on the thumb's own pixel, so the following moves drag the thumb rather than
    // paging it.
    const int start = fader.Pos2Pixel(fader.GetPos());
    user::Press(fader, {start, y});
    // Six moves of 4 pixels leftward, from start-4 to start-24, each followed by a 60 ms pause and
    // a pump, so the page's posts reach the view while the drag is still going on.
    for (int x = start - 4; x >= start - 24; x -= 4) {
        user::Move(fader, {x, y});
        QThread::msleep(60);
        Pump();
    }
    EXPECT_GE(m_view.m_routes.size(), 3u); // the focus, then the moves
    user::Release(fader, {start - 24, y});
    Pump();
    const std::size_t afterRelease = m_view.m_routes.size();
    // Waiting 120 ms, twice the step pause, gives any late post time to arrive before the count is
    // compared.
    QThread::msleep(120);
    Pump();
    EXPECT_EQ(m_view.m_routes.size(), afterRelease); // nothing after the release
    const int level = fader.GetPos();
    EXPECT_LT(level, 100);
    EXPECT_EQ(m_view.m_routes.back(), (Route{1, 3, level}));
    EXPECT_EQ(Out(1).GetMixHi3(), level);
    EXPECT_EQ(mixer.Strip(1).GetRowText(3), std::to_string(level));
}

TEST_F(InputPagesTest, ClickOnAFieldStoresTheLevelAgain)
{
    // Rows 1-8 send nothing new; rows 9-14 mark item 34 again.
    struct Case {
        int source;
        int row;
        bool pairMarked;
    };
    // Source 1 lights row 1, source 3 row 9 and source 2 row 14, so each case clicks a row that is
    // editable for its source.
    for (const Case& c : {Case{1, 1, false}, Case{3, 9, true}, Case{2, 14, true}}) {
        g_inputSettings[0] = static_cast<BYTE>(c.source);
        CMixInPutCom& mixer = OpenMixer();
        // The line is set online only after the mixer opens, and both pending flags are then
        // cleared, so only the click can mark them.
        g_online = 1;
        Out(5).SetHiMixPending(0);
        Out(5).SetPairMixPending(0);
        m_view.m_routes.clear();
        user::Click(mixer.Strip(5).Field(c.row), {4, 4});
        Pump();
        EXPECT_EQ(Out(5).IsHiMixPending(), 0) << c.row;
        EXPECT_EQ(Out(5).IsPairMixPending(), c.pairMarked ? 1 : 0) << c.row;
        // Exactly one route is posted, carrying the level already stored for that row; GetMixLevel
        // is zero-based, hence c.row - 1.
        EXPECT_EQ(m_view.m_routes, (std::vector<Route>{{5, c.row, Out(5).GetMixLevel(c.row - 1)}})) << c.row;
        EXPECT_EQ(mixer.GetSelectedStrip(), 5);
        // Each case opens a new mixer over the same model, so this one is destroyed and the line
        // is taken offline again.
        mixer.DestroyWindow();
        g_online = 0;
    }
}

TEST_F(InputPagesTest, BridgedOutputStoresOnBothAndMirrorsOnItsPanel)
{
    // Pair(1) marks outputs 2 and 3 as paired, so output 2 is the even half of the bridge that
    // panel 1 mirrors.
    Pair(1);
    // Source 3 lights rows 9 and 10, which makes row 9 editable.
    g_inputSettings[0] = 3;
    CMixInPutCom& mixer = OpenMixer();
    TypeInto(mixer.Strip(2).Field(9), "33");
    EXPECT_EQ(Out(2).GetMixAux1(), 33);
    EXPECT_EQ(Out(3).GetMixAux1(), 33);
    EXPECT_EQ(mixer.Panel(1).GetRowText(9), "33");
    EXPECT_EQ(mixer.Panel(1).GetRowFaderPos(9), 33);
    EXPECT_EQ(mixer.Panel(1).GetRowText(10), mixer.Strip(2).GetRowText(10));
    // An odd output or an unpaired even one stores on itself only.
    TypeInto(mixer.Strip(4).Field(9), "12");
    EXPECT_EQ(Out(4).GetMixAux1(), 12);
    // Output 5 keeps 100, its row-9 level before any edit.
    EXPECT_EQ(Out(5).GetMixAux1(), 100);
}

// The pair panel only shows the pair's levels: a click, a drag or an arrow key
// on its fader moves nothing, takes no focus and sends nothing.
TEST_F(InputPagesTest, ThePairPanelsFadersTakeNoInput)
{
    Pair(1);
    Out(2).SetMixLevel(2, 37);
    CMixInPutCom& mixer = OpenMixer();
    CBTLMixRoute& panel = mixer.Panel(1);
    // The panel's row-3 fader is found through MixRows()[2], because the rows table is zero-based.
    auto& fader = dynamic_cast<CBitmapSlider&>(*panel.GetDlgItem(static_cast<int>(MixRows()[2].panelFaderId)));
    const int thumb = fader.Pos2Pixel(fader.GetPos());
    CWnd* focus = CWnd::GetFocus();
    user::Click(fader, {thumb - 20, 10});
    EXPECT_EQ(CWnd::GetFocus(), focus);
    user::Drag(fader, {thumb, 10}, {{thumb - 10, 10}, {thumb - 30, 10}});
    EXPECT_EQ(CWnd::GetFocus(), focus);
    fader.SetFocus(); // the program's doing, never a click's
    user::Key(fader, Qt::Key_Left);
    user::Key(fader, Qt::Key_Home);
    Pump();
    // The fader still shows 37, the level set at index 2 before the mixer opened, and the model is
    // unchanged.
    EXPECT_EQ(panel.GetRowFaderPos(3), 37);
    EXPECT_EQ(Out(2).GetMixHi3(), 37);
    EXPECT_TRUE(m_view.m_routes.empty());
}

TEST_F(InputPagesTest, TwoQuickChangesOfOneStripKeepTheirOwnRows)
{
    CMixInPutCom& mixer = OpenMixer();
    CRouteMixCom& strip = mixer.Strip(6);
    // The positions are set directly and the change messages are sent synchronously, so both
    // changes are queued before any event is processed.
    strip.Fader(1).SetPos(10);
    strip.SendMessage(WM_SLIDER_CHANGED, MixRows()[0].faderId, 10);
    strip.Fader(2).SetPos(20);
    strip.SendMessage(WM_SLIDER_CHANGED, MixRows()[1].faderId, 20);
    EXPECT_TRUE(m_view.m_routes.empty()); // both still queued
    Pump();
    // The pump delivers both queued posts in order, each with its own row and level.
    EXPECT_EQ(m_view.m_routes, (std::vector<Route>{{6, 1, 10}, {6, 2, 20}}));
}

TEST_F(InputPagesTest, SelectionFrameFollowsTheClickedStrip)
{
    CMixInPutCom& mixer = OpenMixer();
    EXPECT_EQ(mixer.GetSelectedStrip(), 0);
    // Strip 0 is selected on opening, and its frame spans x 129..237 and y 10..668.
    EXPECT_EQ(mixer.GetFrameRect(0), CRect(129, 10, 237, 668));
    auto frameColourAt = [&](int output) {
        const CRect f = mixer.GetFrameRect(output);
        // The colour is read from a grab of the dialog, on the frame's left edge, 10 pixels above
        // its bottom.
        return mixer.GetWidget()->grab().toImage().pixel(f.left, f.bottom - 10);
    };
    EXPECT_EQ(frameColourAt(0), qRgb(211, 156, 41));
    // The click at (50, 615) lands inside strip 4; a second click on the same strip keeps the
    // selection, and neither click posts a route.
    user::Click(mixer.Strip(4), {50, 615});
    Pump();
    EXPECT_EQ(mixer.GetSelectedStrip(), 4);
    EXPECT_EQ(frameColourAt(4), qRgb(211, 156, 41));
    EXPECT_NE(frameColourAt(0), qRgb(211, 156, 41));
    user::Click(mixer.Strip(4), {50, 615});
    Pump();
    EXPECT_EQ(mixer.GetSelectedStrip(), 4);
    EXPECT_TRUE(m_view.m_routes.empty());
}

TEST_F(InputPagesTest, LevelAboveTheRangeShowsTheTopSilently)
{
    int boxes = 0;
    SetMessageBoxResponder([&](const MessageBoxRequest&) {
        ++boxes;
        return IDOK;
    });
    // Row 1's level is set to 120, above the 0..100 range, before the mixer opens.
    Out(0).SetMixLevel(0, 120);
    CMixInPutCom& mixer = OpenMixer();
    // The responder counts message boxes and none may appear: the page shows 100 in both the text
    // and the fader, while the model keeps 120.
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(mixer.Strip(0).GetRowText(1), "100");
    EXPECT_EQ(mixer.Strip(0).Fader(1).GetPos(), 100);
    EXPECT_EQ(Out(0).GetMixHi1(), 120);
}

TEST_F(InputPagesTest, KeysEndAnEditAndOnlyTheCloseButtonCloses)
{
    CMixInPutCom& mixer = OpenMixer();
    const struct {
        Qt::Key key;
        const char* typed;
    } keys[] = {{Qt::Key_Return, "61"}, {Qt::Key_Escape, "62"}, {Qt::Key_Tab, "63"}};
    for (const auto& k : keys) {
        user::Click(mixer.Strip(0).Field(4), {4, 4});
        user::Type(mixer.Strip(0).Field(4), k.typed);
        user::Key(mixer.Strip(0).Field(4), k.key);
        Pump();
        EXPECT_EQ(Out(0).GetMixHi4(), std::stoi(k.typed));
        EXPECT_TRUE(mixer.IsWindowVisible());
    }
    // Closing commits a typed text and still forwards it.
    user::Click(mixer.Strip(0).Field(5), {4, 4});
    user::Type(mixer.Strip(0).Field(5), "7");
    m_view.m_routes.clear();
    // WM_CLOSE arrives while row 5 still holds the uncommitted "7"; the route list was cleared
    // first, so the close's own forward is the only entry.
    mixer.SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(mixer.IsWindowVisible());
    EXPECT_EQ(Out(0).GetMixHi5(), 7);
    EXPECT_EQ(m_view.m_routes, (std::vector<Route>{{0, 5, 7}}));
}

TEST_F(InputPagesTest, DisabledRowIgnoresWheelMouseAndKeys)
{
    CMixInPutCom& mixer = OpenMixer(); // high-level source: row 9 is disabled
    CBitmapSlider& fader = mixer.Strip(2).Fader(9);
    // A wheel step, a click near the left end and Home would each move an enabled fader, yet the
    // position stays at 100 and nothing is sent.
    user::Wheel(fader, -120, {20, 10});
    user::Click(fader, {8, 10});
    user::Key(fader, Qt::Key_Home);
    Pump();
    EXPECT_EQ(fader.GetPos(), 100);
    EXPECT_EQ(Out(2).GetMixAux1(), 100);
    EXPECT_TRUE(m_view.m_routes.empty());
}

TEST_F(InputPagesTest, ViewFollowsEveryChangeAndSwitchesRoutesOfTheSource)
{
    // kOn and kOff are the picture ids that the panel's source pictures are compared against.
    constexpr UINT kOn = 970;
    constexpr UINT kOff = 969;
    Pair(1);
    g_inputSettings[0] = 7; // every row editable; rows 9-14 drive no switch
    CMixInPutCom& mixer = OpenMixer();
    // Typing 0 into rows 3 and 11 of output 2 updates the view's m_mixLevel at indexes 2 and 10.
    TypeInto(mixer.Strip(2).Field(3), "0");
    TypeInto(mixer.Strip(2).Field(11), "0");
    EXPECT_EQ(m_view.m_mixLevel[2][2], 0);
    EXPECT_EQ(m_view.m_mixLevel[2][10], 0);
    CPlaceholderPage& page = m_view.Page();
    // A zero level on row 3 turns strip 2's route switch off and the paired panel's picture to
    // kOff, while row 10's picture stays 0 because under source 7 rows 9-14 drive no switch.
    EXPECT_EQ(page.m_strips[2].route[3], 0);
    EXPECT_EQ(page.m_panels[1].sourcePicture[3], kOff);
    EXPECT_EQ(page.m_panels[1].sourcePicture[9], 0u);
    mixer.DestroyWindow();

    g_inputSettings[0] = 0; // optical: rows 11 and 12 drive switches 9 and 10
    CMixInPutCom& optical = OpenMixer();
    // Under the optical source a nonzero level turns the matching switch on, and typing 0 back
    // into output 5's row 11 turns switch 9 off again.
    TypeInto(optical.Strip(2).Field(12), "25");
    TypeInto(optical.Strip(5).Field(11), "30");
    EXPECT_EQ(page.m_strips[5].route[9], 1);
    TypeInto(optical.Strip(5).Field(11), "0");
    EXPECT_EQ(m_view.m_mixLevel[2][11], 25);
    EXPECT_EQ(page.m_strips[2].route[10], 1);
    EXPECT_EQ(page.m_panels[1].sourcePicture[10], kOn);
    EXPECT_EQ(page.m_strips[5].route[9], 0);
    EXPECT_EQ(page.m_panels[2].sourcePicture[9], 0u); // output 5 is not bridged
}
