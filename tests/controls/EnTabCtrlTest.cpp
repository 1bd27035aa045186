// The view's tab frame: colours, drawing modes, look flags and the hand cursor.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/EnTabCtrl.h"
#include "platform/ui/Brush.h"
#include "platform/ui/SysColors.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kViewBack = RGB(227, 228, 238);

class TabFrameTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Custom draw is a static, class-wide setting, so it is reset before and after each test;
        // otherwise look flags set in one test would reach the controls made in the next.
        CEnTabCtrl::EnableCustomDraw(FALSE, 0);
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(50, 50, 450, 350), 0, WS_POPUP | WS_VISIBLE));
        Activate(m_parent);
    }
    void TearDown() override
    {
        CEnTabCtrl::EnableCustomDraw(FALSE, 0);
        UiTest::TearDown();
    }
    void Make(CEnTabCtrl& tab, int top = 10)
    {
        ASSERT_TRUE(tab.Create(&m_parent, CRect(10, top, 310, top + 120), 1100, WS_CHILD | WS_VISIBLE));
    }
    // The main view's set-up of its tab frame.
    static void ViewSetUp(CEnTabCtrl& tab)
    {
        tab.SetBkgndColor(RGB(227, 228, 238));
        tab.SetDrawMode(2);
        tab.EnableCustomDraw(31, 31);
        tab.Invalidate(TRUE);
    }
    // At turns a pixel into a COLORREF, so it compares directly with RGB values and with Darken
    // and Lighten results.
    static COLORREF At(const QImage& image, int x, int y) { return RefFromQColor(image.pixelColor(x, y)); }
    QImage Shot(CWnd& wnd)
    {
        // Pumping first lets pending paints run before the grab.
        Pump();
        return wnd.GetWidget()->grab().toImage();
    }
    CWnd m_parent;
};

TEST(TabColours, DarkenAndLighten)
{
    // The expected values truncate and clamp: 255 × 0.9 = 229.5 gives 229, 200 × 1.5 = 300 clamps
    // to 255, and kViewBack × 0.75 = (170.25, 171, 178.5) gives (170, 171, 178). Darken takes a
    // factor above 1 as 1 and one below 0 as 0; Lighten takes a factor below 1 as 1.
    const struct {
        COLORREF got;
        COLORREF expected;
    } cases[] = {
        {CEnTabCtrl::Darken(RGB(255, 255, 255), 0.9), RGB(229, 229, 229)},
        {CEnTabCtrl::Lighten(RGB(200, 100, 0), 1.5), RGB(255, 150, 0)},
        {CEnTabCtrl::Darken(RGB(10, 20, 30), 1.5), RGB(10, 20, 30)}, // taken as 1
        {CEnTabCtrl::Darken(RGB(10, 20, 30), -2), RGB(0, 0, 0)},     // taken as 0
        {CEnTabCtrl::Lighten(RGB(10, 20, 30), 0.5), RGB(10, 20, 30)}, // taken as 1
        {CEnTabCtrl::Lighten(kViewBack, 1.5), RGB(255, 255, 255)},
        {CEnTabCtrl::Darken(kViewBack, 0.75), RGB(170, 171, 178)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "row " << i;
}

TEST_F(TabFrameTest, TheViewsSetUpDrawsABandAndAWhiteAndGreyBorder)
{
    CEnTabCtrl tab;
    Make(tab);
    ViewSetUp(tab);
    const QImage image = Shot(tab);
    const int w = image.width(), h = image.height();
    EXPECT_EQ(At(image, 50, 0), kViewBack);
    EXPECT_EQ(At(image, 50, 1), kViewBack);
    // The white is Lighten(kViewBack, 1.5) and the grey below is Darken(kViewBack, 0.75), as in
    // the colour table above, so the border follows the background colour: light on the top and
    // left edges, dark on the right and bottom.
    EXPECT_EQ(At(image, 50, 2), RGB(255, 255, 255)) << "the border's top edge";
    EXPECT_EQ(At(image, 0, 60), RGB(255, 255, 255));
    EXPECT_EQ(At(image, w - 1, 60), RGB(170, 171, 178));
    EXPECT_EQ(At(image, 50, h - 1), RGB(170, 171, 178));
    EXPECT_EQ(At(image, 50, 60), GetSysColor(COLOR_BTNFACE)) << "the display area keeps the default erase";
}

TEST_F(TabFrameTest, DrawModesAndLookFlagsSetTheOwnerDrawStyle)
{
    CEnTabCtrl plain;
    Make(plain);
    EXPECT_FALSE(plain.GetStyle() & TCS_OWNERDRAWFIXED) << "mode 0, no look flags";
    EXPECT_TRUE(plain.SetDrawMode(2));
    EXPECT_TRUE(plain.GetStyle() & TCS_OWNERDRAWFIXED);
    // Modes 0 and 2 are accepted; 3 is refused with FALSE, and the owner-draw style from the
    // earlier call stays.
    EXPECT_FALSE(plain.SetDrawMode(3));
    EXPECT_TRUE(plain.GetStyle() & TCS_OWNERDRAWFIXED) << "an unknown mode changes nothing";
    EXPECT_TRUE(plain.SetDrawMode(0));
    EXPECT_FALSE(plain.GetStyle() & TCS_OWNERDRAWFIXED);

    // Look flags turned on before Create make the new control owner-drawn without any SetDrawMode
    // call.
    CEnTabCtrl::EnableCustomDraw(TRUE, 31);
    CEnTabCtrl looked;
    Make(looked, 150);
    EXPECT_TRUE(looked.GetStyle() & TCS_OWNERDRAWFIXED) << "look flags make it owner-drawn";

    CEnTabCtrl::EnableCustomDraw(0, 31);
    looked.SetDrawMode(2);
    // With the look off again, the border derives from the button face: the tab colour is
    // Darken(face, 0.9), lightened by 1.5 on the top edge and darkened by 0.75 on the right.
    const COLORREF plainTab = CEnTabCtrl::Darken(GetSysColor(COLOR_BTNFACE), 0.9);
    const QImage image = Shot(looked);
    EXPECT_EQ(At(image, 50, 2), CEnTabCtrl::Lighten(plainTab, 1.5)) << "no look flags: the button face border";
    EXPECT_EQ(At(image, image.width() - 1, 60), CEnTabCtrl::Darken(plainTab, 0.75));
}

TEST_F(TabFrameTest, TabsTakeTheirColourAndTheHandOverOtherTabs)
{
    CEnTabCtrl tab;
    Make(tab);
    for (int i = 0; i < 5; ++i)
        tab.InsertItem(i, "Tab " + std::to_string(i + 1));
    tab.SetCurSel(1);
    tab.SetDrawMode(2);
    CEnTabCtrl::EnableCustomDraw(TRUE, CEnTabCtrl::ETC_COLOR | CEnTabCtrl::ETC_FLAT);
    const QImage image = Shot(tab);
    CRect first, fourth;
    tab.GetItemRect(0, &first);
    tab.GetItemRect(3, &fourth);
    EXPECT_EQ(At(image, first.left + 1, first.top + 1), CEnTabCtrl::Darken(RGB(127, 168, 222), 0.9));
    EXPECT_EQ(At(image, fourth.left + 1, fourth.top + 1), kViewBack) << "tab 3 takes the view's colour";

    const struct {
        int tab; // -1: the display area
        Qt::CursorShape shape;
    } cases[] = {{0, Qt::PointingHandCursor}, {1, Qt::ArrowCursor}, {3, Qt::ArrowCursor},
                 {4, Qt::PointingHandCursor}, {-1, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        // For -1, this default 1 × 1 rect at (100, 80) stands for the display area; otherwise the
        // tab's rect replaces it, and both moves land just inside its top-left corner.
        CRect r(100, 80, 101, 81);
        if (c.tab >= 0)
            tab.GetItemRect(c.tab, &r);
        // The request of one move shows at the next.
        user::Move(tab, CPoint(r.left + 2, r.top + 2));
        user::Move(tab, CPoint(r.left + 3, r.top + 2));
        EXPECT_EQ(tab.GetWidget()->cursor().shape(), c.shape) << "tab " << c.tab;
    }
}

} // namespace
