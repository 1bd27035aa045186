/*
 * Tests one output route strip, COutRoute_Dlg. Clicks on its buttons toggle a flag, swap the
 * button picture between two resource IDs and post a message carrying the strip's channel and the
 * new value. The tests also cover the level and delay edits, value clamping, source-mode rows, the
 * selection frame and keyboard stepping across a ring of ten strips. The fixture builds the strip
 * on channel 3, answers and counts every message box, and pumps events after each action so the
 * results are visible.
 */
#include "StripTestSupport.h"

#include "model/DataDefine.h"
#include "model/LinkTables.h"
#include "pages/output/OutRoute_Dlg.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBoxRoute.h"

#include <array>
#include <deque>

namespace {

constexpr int kChannel = 3;
// Background picture whose size sets where the selection frame is drawn.
constexpr UINT kBack = 963; // 118 x 250

class OutStripTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_inputSettings[0] = 1;
        // Keeps the strip unselected at start, so the frame test sees it turn on.
        g_curOutput = 0;
        ResetLinkTables();
        // Answers every box with IDOK and counts it, so a test can prove that no box appeared.
        SetMessageBoxResponder([this](const MessageBoxRequest&) { return ++m_boxes, IDOK; });
        Make(m_strip, kChannel);
    }
    void TearDown() override
    {
        g_curOutput = 0;
        PanelTest::TearDown();
    }
    // Creates, places and shows a strip, then pumps so it has painted before any check.
    void Make(COutRoute_Dlg& strip, int channel, int x = 0)
    {
        ASSERT_TRUE(strip.Create(COutRoute_Dlg::IDD, &m_host));
        strip.m_channel = channel;
        strip.m_pPage = &m_host;
        strip.SetBackground(kBack);
        strip.SetLanguage(0);
        strip.MoveWindow(x, 0, 112, 278);
        strip.ShowWindow(SW_SHOW);
        Pump();
    }
    void Click(CWnd& wnd)
    {
        // Clicks near the top-left corner, then moves the pointer off the control.
        user::Click(wnd, {3, 3});
        MoveAway();
    }

    COutRoute_Dlg m_strip;
    int m_boxes = 0;
};

// Each case clicks twice and needs the first and second picture and posted value. Route 3 posts
// WM_OUTSTRIP_ROUTE_1 + 2 because route messages count from route 1.
TEST_F(OutStripTest, ClicksToggleTheFlagSwapThePicturesAndPost)
{
    struct Case {
        const char* name;
        CBitButton& (*button)(COutRoute_Dlg&);
        UINT message;
        int firstValue;
        UINT firstPicture;
        int secondValue;
        UINT secondPicture;
    };
    const Case cases[] = {
        {"on/mute", [](COutRoute_Dlg& s) -> CBitButton& { return s.m_btnOn; }, WM_OUTSTRIP_MUTE, 0, 528, 1, 526},
        {"polarity", [](COutRoute_Dlg& s) -> CBitButton& { return s.m_btnPolarity; }, WM_OUTSTRIP_PHASE, 1, 4373,
         0, 4370},
        // A flag holding a mix level (100) reads as routed: the first click clears it.
        {"route 3", [](COutRoute_Dlg& s) -> CBitButton& { return s.RouteButton(3); }, WM_OUTSTRIP_ROUTE_1 + 2, 0,
         854, 1, 855},
    };
    // Set before the loop: the route flag holds 100, so its first click posts 0 and its second
    // posts 1.
    m_strip.SetRouteHi3(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitButton& button = c.button(m_strip);
        Click(button);
        EXPECT_TRUE(ShowsPicture(button, c.firstPicture));
        Click(button);
        EXPECT_TRUE(ShowsPicture(button, c.secondPicture));
        const std::vector<UiMessage> posted = m_host.Of(c.message);
        ASSERT_EQ(posted.size(), 2u);
        // The message carries the channel the strip was made for, 3, along with the value.
        EXPECT_EQ(posted[0], (UiMessage{c.message, kChannel, c.firstValue}));
        EXPECT_EQ(posted[1], (UiMessage{c.message, kChannel, c.secondValue}));
    }
    EXPECT_EQ(m_strip.GetRoute(3), 1);
    EXPECT_EQ(m_strip.GetOn(), 1);
}

// In language 1 the polarity pictures are 4380/4383 rather than 4370/4373. SetPolarity only
// changes the picture, while ChangePolarity also posts the new value.
TEST_F(OutStripTest, PolarityPicturesFollowTheLanguageAndChangePolarityPosts)
{
    m_strip.SetLanguage(1);
    m_strip.SetPolarity(1);
    EXPECT_TRUE(ShowsPicture(m_strip.m_btnPolarity, 4383));
    EXPECT_TRUE(Posted(WM_OUTSTRIP_PHASE).empty());
    m_strip.ChangePolarity(0);
    EXPECT_TRUE(ShowsPicture(m_strip.m_btnPolarity, 4380));
    EXPECT_EQ(Posted(WM_OUTSTRIP_PHASE), std::vector<LPARAM>{0});
}

// Clicking into an edit posts its value unchanged and marks channel 3 edited; the slider shows the
// same level.
TEST_F(OutStripTest, ClicksIntoTheEditsPostTheUnchangedValues)
{
    m_strip.SetLevel(450);
    m_strip.SetDelay(96);
    Click(m_strip.m_editLevel);
    Click(m_strip.m_editDelay);
    EXPECT_EQ(Posted(WM_OUTSTRIP_LEVEL), std::vector<LPARAM>{450});
    EXPECT_EQ(Posted(WM_OUTSTRIP_DELAY), std::vector<LPARAM>{96});
    EXPECT_EQ(g_outEdited[kChannel], 1);
    EXPECT_EQ(m_strip.m_sldLevel.GetValue(), 450);
}

// Out-of-range values are shown clamped without any message box: 700 becomes 600 and -5 becomes 0.
TEST_F(OutStripTest, ValuesOutsideTheModelRangesShowClampedWithoutAMessage)
{
    m_strip.SetLevel(700);
    m_strip.SetDelay(-5);
    EXPECT_EQ(m_boxes, 0);
    EXPECT_EQ(m_strip.m_editLevel.GetValue(), 600);
    EXPECT_EQ(m_strip.m_sldLevel.GetValue(), 600);
    EXPECT_EQ(m_strip.m_editDelay.GetValue(), 0);
}

// Source 1 lights and enables row 1 and greys and disables rows 9-10; other sources do the
// reverse. Sources 0, 2 and 3 rename rows 9-10, while 1 keeps the names already shown, which is
// why it comes after 3.
TEST_F(OutStripTest, SourceModeLightsItsRowsAndNamesThePair)
{
    const COLORREF grey = RGB(105, 108, 105), lit = RGB(232, 232, 232);
    struct Case {
        int source;
        const char* left;
        const char* right;
    };
    // 1 after 3 keeps the AUX names.
    const Case cases[] = {{0, "Opt-L", "Opt-R"}, {2, "BLE-L", "BLE-R"}, {3, "AUX1", "AUX2"}, {1, "AUX1", "AUX2"}};
    // Sets the flag that row 9 shows as picture 855 in every mode.
    m_strip.SetRouteSourceL(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        m_strip.SetSourceMode(c.source);
        const bool high = c.source == 1;
        EXPECT_EQ(m_strip.RowLabel(9).GetWindowText(), c.left);
        EXPECT_EQ(m_strip.RowLabel(10).GetWindowText(), c.right);
        EXPECT_EQ(m_strip.RowLabel(1).GetTextColor(), high ? lit : grey);
        EXPECT_EQ(m_strip.RowLabel(9).GetTextColor(), high ? grey : lit);
        EXPECT_EQ(m_strip.RouteButton(1).IsWindowEnabled() != 0, high);
        EXPECT_EQ(m_strip.RouteButton(10).IsWindowEnabled() != 0, !high);
        // A disabled switch keeps the picture of its flag.
        EXPECT_TRUE(ShowsPicture(m_strip.RouteButton(9), 855));
    }
}

// Unit 3 leaves display mode 2, and units 0 and 4 keep it there.
TEST_F(OutStripTest, DelayUnitOutsideOneToThreeChangesNothing)
{
    m_strip.SetDelayUnit(3);
    for (int unit : {0, 4}) {
        m_strip.SetDelayUnit(unit);
        EXPECT_EQ(m_strip.m_editDelay.GetDisplayMode(), 2) << unit;
    }
}

// The frame is drawn only when g_curOutput equals the strip's channel, and it outlines the
// background picture. With kBack (118 x 250) the bottom edge is at y=250; after picture 4370 (46 x
// 22) the right edge is at x=46, the bottom at y=22, and nothing is drawn at y=250.
TEST_F(OutStripTest, SelectionFrameFollowsTheCurrentOutputAndTheBackground)
{
    const QColor frame(211, 156, 41);
    EXPECT_NE(PixelOf(m_strip, 0, 0), frame);
    g_curOutput = kChannel;
    m_strip.Invalidate();
    EXPECT_EQ(PixelOf(m_strip, 0, 0), frame);
    EXPECT_EQ(PixelOf(m_strip, 5, 250), frame); // the bottom side lies below the picture
    m_strip.SetBackground(4370);                // 46 x 22
    m_strip.Invalidate();
    EXPECT_EQ(PixelOf(m_strip, 46, 1), frame);
    EXPECT_EQ(PixelOf(m_strip, 20, 22), frame);
    EXPECT_NE(PixelOf(m_strip, 5, 250), frame);
}

// The name button works as a plain push: it posts 0 and stays unchecked.
TEST_F(OutStripTest, NameButtonPostsSelectWithoutCheckingItself)
{
    Click(m_strip.m_btnName);
    EXPECT_EQ(Posted(WM_OUTSTRIP_SELECT), std::vector<LPARAM>{0});
    EXPECT_EQ(m_strip.m_btnName.GetCheck(), 0);
}

// Ten strips beside the page's edits: the ring's ends reach the page, and a
// hidden strip is stepped over.
class StripRingTest : public OutStripTest {
protected:
    // Strips are 60 pixels apart, and each gets the shared array so it can find its neighbours.
    void SetUp() override
    {
        OutStripTest::SetUp();
        for (int c = 0; c < 10; ++c) {
            Make(m_strips[static_cast<std::size_t>(c)], c, 60 * c);
            m_strips[static_cast<std::size_t>(c)].m_pStrips = m_strips.data();
        }
        // A deque keeps earlier edits at their addresses while more are appended.
        for (UINT id : {1005u, 5000u, 5200u})
            ASSERT_TRUE(m_pageEdits.emplace_back().Create(&m_host, CRect(0, 300, 40, 320), id));
        // Control 5686's check state chooses which page edit the ring leaves to from its last
        // delay edit.
        ASSERT_TRUE(m_eqMode.Create(&m_host, CRect(50, 300, 90, 320), 5686, WS_CHILD | BS_PUSHBUTTON, ""));
    }
    CEdit& Strip(int c, bool level)
    {
        COutRoute_Dlg& s = m_strips[static_cast<std::size_t>(c)];
        return level ? static_cast<CEdit&>(s.m_editLevel) : s.m_editDelay;
    }
    // Focuses the edit, sends one key and returns where the focus ended up.
    CWnd* KeyIn(CEdit& edit, Qt::Key key)
    {
        edit.SetFocus();
        Pump();
        user::Key(edit, key);
        Pump();
        return CWnd::GetFocus();
    }

    std::array<COutRoute_Dlg, 10> m_strips;
    std::deque<CEdit> m_pageEdits;
    CButton m_eqMode;
};

// The ring runs over level edits 0-9, then delay edits 0-9. Left from level 0 goes to page edit
// 1005. Tab from level 9 goes to delay 0. Return from delay 9 goes to 5200, or to 5000 when 5686
// is checked. A hidden strip 1 is skipped in both directions.
TEST_F(StripRingTest, StepsAlongLevelThenDelayEditsToThePageAndOverHiddenStrips)
{
    EXPECT_EQ(KeyIn(Strip(0, true), Qt::Key_Left), m_host.GetDlgItem(1005));
    EXPECT_EQ(KeyIn(Strip(9, true), Qt::Key_Tab), &Strip(0, false));
    EXPECT_EQ(KeyIn(Strip(0, false), Qt::Key_Left), &Strip(9, true));
    EXPECT_EQ(KeyIn(Strip(9, false), Qt::Key_Return), m_host.GetDlgItem(5200));
    m_eqMode.SetCheck(1);
    EXPECT_EQ(KeyIn(Strip(9, false), Qt::Key_Right), m_host.GetDlgItem(5000));
    m_strips[1].ShowWindow(SW_HIDE);
    EXPECT_EQ(KeyIn(Strip(0, true), Qt::Key_Right), &Strip(2, true));
    EXPECT_EQ(KeyIn(Strip(2, false), Qt::Key_Left), &Strip(0, false));
}

} // namespace
