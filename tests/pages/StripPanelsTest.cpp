// The master level, delay-unit and bridged-pair panels.
#include "StripTestSupport.h"

#include "model/DataDefine.h"
#include "pages/output/BTLRouteDlg.h"
#include "pages/output/DELAC.h"
#include "pages/output/GainDlg.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/MessageBoxRoute.h"

namespace {

// Builds the master gain panel on the recording host with a fader range of 0..66 and level 60, and
// counts any message boxes it raises.
class GainPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_languageRussian = 0;
        // The master-on byte starts at 1, so the mute button starts unchecked.
        g_masterSettings[CGainDlg::kMasterOnByte] = 1;
        SetMessageBoxResponder([this](const MessageBoxRequest&) { return ++m_boxes, IDOK; });
        m_gain.SetBackground(853);
        ASSERT_TRUE(m_gain.Create(CGainDlg::IDD, &m_host));
        m_gain.SetFaderChannelBitmaps(357, 357, FALSE, 0xFF000000, 0, 0);
        m_gain.SetFaderThumbBitmaps(358, 282, TRUE, 0xFF000000, 0, 0);
        m_gain.SetFaderRange(0, 66, FALSE);
        m_gain.MoveWindow(10, 10, 78, 178);
        m_gain.ShowWindow(SW_SHOW);
        m_gain.ApplyLanguage(0);
        m_gain.SetLevel(60);
        Pump();
    }
    void TearDown() override
    {
        g_languageRussian = 0;
        g_masterSettings[CGainDlg::kMasterOnByte] = 1;
        PanelTest::TearDown();
    }
    // The click gives the edit focus; Return commits what was typed.
    void TypeLevel(const QString& text)
    {
        user::Click(m_gain.m_editMaster, {4, 4});
        user::Type(m_gain.m_editMaster, text);
        user::Key(m_gain.m_editMaster, Qt::Key_Return);
        Pump();
    }

    CGainDlg m_gain;
    int m_boxes = 0;
};

TEST_F(GainPanelTest, LevelsShowAsDecibelsOrTheOffTextOfTheLanguage)
{
    struct Case {
        int level;
        const char* english;
        const char* russian;
    };
    // Level 0 shows the language's off text; any other level shows level minus 60 in dB with one
    // decimal, so 1 shows -59.0dB and 66 shows 6.0dB.
    const Case cases[] = {{0, "OFF", "Выкл"}, {1, "-59.0dB", "-59.0dB"}, {60, "0.0dB", "0.0dB"}, {66, "6.0dB", "6.0dB"}};
    for (const Case& c : cases) {
        for (int russian : {0, 1}) {
            g_languageRussian = russian;
            m_gain.ApplyLanguage(russian);
            m_gain.SetLevel(c.level);
            EXPECT_EQ(m_gain.m_editMaster.GetWindowText(), russian ? c.russian : c.english) << c.level;
            EXPECT_EQ(m_gain.GetLevel(), c.level);
        }
    }
    // SetLevel only displays; it posts no WM_GAIN_CHANGED.
    EXPECT_TRUE(Posted(WM_GAIN_CHANGED).empty());
}

TEST_F(GainPanelTest, TypedLevelsCommitOnEnterIntoEditFaderAndMessage)
{
    struct Case {
        const char* typed;
        int level;
        const char* shown;
    };
    // "-10.7" gives 60 - 10.7 = 49.3, stored as 49 and shown as -11.0dB. "12" is held at the top,
    // 66. "-80" is held at 0, the off text.
    const Case cases[] = {{"-10.7", 49, "-11.0dB"}, {"12", 66, "6.0dB"}, {"-80", 0, "OFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_host.m_messages.clear();
        TypeLevel(c.typed);
        EXPECT_TRUE(m_gain.IsWindowVisible());
        EXPECT_EQ(m_gain.GetLevel(), c.level);
        EXPECT_EQ(m_gain.m_editMaster.GetWindowText(), c.shown);
        const std::vector<LPARAM> posted = Posted(WM_GAIN_CHANGED);
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), c.level);
    }
}

TEST_F(GainPanelTest, FaderEndsAreSixDecibelsAndOff)
{
    struct Case {
        int toY;
        int level;
        const char* shown;
    };
    const Case cases[] = {{-200, 66, "6.0dB"}, {400, 0, "OFF"}};
    for (const Case& c : cases) {
        m_host.m_messages.clear();
        m_gain.SetLevel(30);
        // Thumb centre at level 30: 6 + 6 + 92 * 36 / 66 = 12 + 50 = 62 in integer arithmetic.
        const CPoint thumb(40, 6 + 6 + (114 - 6 - 4 - 12) * (66 - 30) / 66); // centre of the thumb at level 30
        user::Press(m_gain.m_sldMaster, thumb);
        user::Move(m_gain.m_sldMaster, {40, c.toY});
        // The release waits for at least one drag tick to be posted, so the drag's own message is
        // seen first.
        ASSERT_TRUE(WaitUntil([&] { return !Posted(WM_GAIN_CHANGED).empty(); })); // a tick of the drag
        user::Release(m_gain.m_sldMaster, {40, c.toY});
        Pump();
        EXPECT_EQ(m_gain.GetLevel(), c.level);
        EXPECT_EQ(m_gain.m_editMaster.GetWindowText(), c.shown);
        EXPECT_EQ(Posted(WM_GAIN_CHANGED).back(), c.level);
        // After the drag, focus is expected on the level edit.
        EXPECT_EQ(CWnd::GetFocus(), &m_gain.m_editMaster);
    }
}

TEST_F(GainPanelTest, MuteClicksToggleTheMasterOnByte)
{
    // The first click turns the master off (byte 0) and checks mute; the second turns it back on.
    for (int expectedOn : {0, 1}) {
        user::Click(m_gain.m_btnMasterMute, {4, 4});
        Pump();
        EXPECT_EQ(g_masterSettings[CGainDlg::kMasterOnByte], expectedOn);
        EXPECT_EQ(m_gain.m_btnMasterMute.GetCheck(), expectedOn == 0 ? 1 : 0);
    }
    g_masterSettings[CGainDlg::kMasterOnByte] = 0;
    // SetLevel rereads the on byte: with 0 stored, mute shows checked.
    m_gain.SetLevel(60);
    EXPECT_EQ(m_gain.m_btnMasterMute.GetCheck(), 1);
}

TEST_F(GainPanelTest, LevelOutsideTheScaleIsShownAtItsBoundWithoutAMessage)
{
    // 80 lies above the fader's 66, so it is shown and reported as 66 with no message box.
    m_gain.SetLevel(80);
    EXPECT_EQ(m_boxes, 0);
    EXPECT_EQ(m_gain.GetLevel(), 66);
    EXPECT_EQ(m_gain.m_editMaster.GetWindowText(), "6.0dB");
}

TEST_F(PanelTest, DelayUnitsActAsOneRadioGroupAndPostEveryClick)
{
    CDELAC units;
    ASSERT_TRUE(units.Create(CDELAC::IDD, &m_host));
    units.ApplyLanguage(0);
    units.MoveWindow(10, 10, 117, 28);
    units.ShowWindow(SW_SHOW);
    units.CheckUnit(1);
    struct Case {
        CBitButton& button;
        int unit;
    };
    // Clicking ms twice at the end checks that a click on the already checked unit still posts.
    const Case cases[] = {{units.m_btnUnitCm, 2}, {units.m_btnUnitInch, 3}, {units.m_btnUnitMs, 1}, {units.m_btnUnitMs, 1}};
    for (const Case& c : cases) {
        user::Click(c.button, {4, 4});
        Pump();
        // After every click exactly one of the three buttons is checked.
        EXPECT_EQ(units.m_btnUnitMs.GetCheck() + units.m_btnUnitCm.GetCheck() + units.m_btnUnitInch.GetCheck(), 1);
        EXPECT_EQ(c.button.GetCheck(), 1) << c.unit;
    }
    EXPECT_EQ(Posted(WM_DELAY_UNIT_SELECTED), (std::vector<LPARAM>{2, 3, 1, 1}));
    EXPECT_TRUE(ShowsPicture(units.m_btnUnitMs, 872));
}

class BridgePanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_inputSettings[0] = 1;
        ASSERT_TRUE(m_panel.Create(CBTLRouteDlg::IDD, &m_host));
        // The panel paints the background of the current language, so both are loaded before it is
        // shown.
        m_panel.m_bmpBackRu.LoadBitmap(963);
        m_panel.m_bmpBackEn.LoadBitmap(968);
        m_panel.MoveWindow(10, 10, 110, 250);
        m_panel.ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        g_languageRussian = 0;
        PanelTest::TearDown();
    }
    CBTLRouteDlg m_panel;
};

TEST_F(BridgePanelTest, TakesNoInputAndNeverCloses)
{
    // The panel must be display-only: clicks, a double click, a drag, the wheel, Return and Escape
    // leave it visible with its fader at 450. The host may receive only messages below WM_USER and
    // no WM_COMMAND.
    m_panel.m_sldLevel.SetValue(450);
    user::Click(m_panel.m_btnRoute[0], {3, 3});
    user::Click(m_panel.m_btnRoute[1], {3, 3});
    user::DoubleClick(m_panel.m_btnLink, {3, 3});
    user::Press(m_panel.m_sldLevel, {20, 70});
    user::Move(m_panel.m_sldLevel, {20, 10});
    user::Release(m_panel.m_sldLevel, {20, 10});
    user::Wheel(m_panel.m_sldLevel, 120, {20, 40});
    m_panel.SetFocus();
    user::Key(m_panel, Qt::Key_Return);
    user::Key(m_panel, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(m_panel.IsWindowVisible());
    EXPECT_EQ(m_panel.m_sldLevel.GetValue(), 450);
    for (const UiMessage& m : m_host.m_messages)
        EXPECT_TRUE(m.message < WM_USER && m.message != WM_COMMAND) << m.message;
}

TEST_F(BridgePanelTest, RowLabelsFollowTheSourceAndKeepThemForHighLevel)
{
    // Rows 1..8 read Hi.n. Rows 9 and 10 follow the source setting once it is applied; here it
    // reads SP-L.
    m_panel.SetRowLabels();
    EXPECT_EQ(m_panel.RowLabel(1).GetWindowText(), "Hi.1");
    EXPECT_EQ(m_panel.RowLabel(8).GetWindowText(), "Hi.8");
    EXPECT_EQ(m_panel.RowLabel(9).GetWindowText(), "SP-L"); // no pair source applied yet
    struct Case {
        int source;
        const char* left;
        const char* right;
    };
    // Source 1 comes after source 3 and is expected to keep AUX1/AUX2, the labels it finds.
    const Case cases[] = {{0, "Opt-L", "Opt-R"}, {2, "BLE-L", "BLE-R"}, {3, "AUX1", "AUX2"}, {1, "AUX1", "AUX2"}};
    for (const Case& c : cases) {
        g_inputSettings[0] = static_cast<BYTE>(c.source);
        m_panel.SetRowLabels();
        EXPECT_EQ(m_panel.RowLabel(9).GetWindowText(), c.left) << c.source;
        EXPECT_EQ(m_panel.RowLabel(10).GetWindowText(), c.right) << c.source;
    }
    EXPECT_FALSE(m_panel.GetDlgItem(13)->IsWindowVisible());
    EXPECT_FALSE(m_panel.GetDlgItem(2866)->IsWindowVisible());
}

TEST_F(BridgePanelTest, PaintsTheBackgroundOfTheLanguageAndTheRouteItIsGiven)
{
    // Two grounds that differ in their top rows, where the panel has no control.
    m_panel.m_bmpBackEn.LoadBitmap(857);
    const QImage ru = LoadPicture(963), en = LoadPicture(857);
    QPoint caption;
    // Finds the first pixel in the top 16 rows where the two backgrounds differ, so the painted
    // colour there shows which one was drawn.
    for (int y = 0; y < 16 && caption.isNull(); ++y)
        for (int x = 0; x < 110 && caption.isNull(); ++x)
            if (ru.pixel(x, y) != en.pixel(x, y))
                caption = QPoint(x, y);
    ASSERT_FALSE(caption.isNull());
    for (int russian : {1, 0}) {
        g_languageRussian = russian;
        m_panel.Invalidate();
        EXPECT_EQ(PixelOf(m_panel, caption.x(), caption.y()), (russian ? ru : en).pixelColor(caption)) << russian;
    }
    // Route numbers given to SetRoutePicture count from 1, so route 3 is button index 2.
    m_panel.SetRoutePicture(3, CBTLRouteDlg::kRouteOn);
    EXPECT_TRUE(ShowsPicture(m_panel.m_btnRoute[2], CBTLRouteDlg::kRouteOn));
}

} // namespace
