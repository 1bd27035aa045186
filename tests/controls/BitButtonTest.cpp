/*
 * Drives CBitButton through the user input helpers and judges its look by the colour of one
 * grabbed pixel and by its client size. Each picture is a solid block registered for the life of
 * the fixture. The visible popup parent records what its children send, so clicks show up as
 * command codes and link-group presses as WM_BITBUTTON_MOUSE reports. The cases cover which
 * picture each mix of check, enable, hover and press selects, a disabled parent, a picture that
 * fails to load, text placement, and the timing that tells single clicks from double clicks.
 */
#include "ButtonTestSupport.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/BitButton.h"
#include "app/WindowMessages.h"
#include "platform/ui/SysColors.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 3001;
constexpr UINT kNormal = 61001, kHover = 61002, kPressed = 61003;
constexpr UINT kCheckedNormal = 61004, kCheckedHover = 61005, kCheckedPressed = 61006;
constexpr UINT kDisabled = 61007;
constexpr UINT kMissing = 61099; // names no picture

// The unchecked, checked and disabled sets each have their own size, so the client size tells
// which set was used as well as the colour does.
constexpr TestPicture kPictures[] = {
    {kNormal, 40, 20, RGB(200, 0, 0)},          {kHover, 40, 20, RGB(0, 200, 0)},
    {kPressed, 40, 20, RGB(0, 0, 200)},         {kCheckedNormal, 44, 22, RGB(200, 200, 0)},
    {kCheckedHover, 44, 22, RGB(0, 200, 200)},  {kCheckedPressed, 44, 22, RGB(200, 0, 200)},
    {kDisabled, 60, 24, RGB(60, 60, 60)},
};

class BitButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        Activate(m_parent);
    }
    // Each button starts 50 x 30 at (20, 20) in the parent; a picture that loads resizes it, so
    // the creation size remains only when none loads.
    void Make(CBitButton& button, UINT id = kId, const std::string& text = {})
    {
        ASSERT_TRUE(button.Create(&m_parent, CRect(20, 20, 70, 50), id, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, text));
    }
    static CSize Size(CBitButton& button) { return ClientSize(button); }
    static QImage Grab(CBitButton& button)
    {
        Pump();
        return button.GetWidget()->grab().toImage();
    }
    // The point (2, 2) lies inside every picture, so the colour read there names the picture
    // drawn.
    static COLORREF Pixel(CBitButton& button, int x = 2, int y = 2)
    {
        return RefFromQColor(Grab(button).pixelColor(x, y));
    }
    // Pumps first so that posted reports are delivered, then keeps the wParam of each one in the
    // order received.
    std::vector<WPARAM> MouseReports()
    {
        Pump();
        std::vector<WPARAM> reports;
        for (const UiMessage& m : m_parent.Of(WM_BITBUTTON_MOUSE))
            reports.push_back(m.wParam);
        return reports;
    }

    // An id with no registered picture, 0 included, expects the system button face, which is what
    // the button shows without a picture.
    COLORREF ColourOf(UINT id) const { return m_pictures.ColourOf(id, GetSysColor(COLOR_BTNFACE)); }

    CScopedPictures m_pictures{kPictures};
    CRecordingWnd m_parent;
};

} // namespace

TEST_F(BitButtonTest, PaintsThePictureOfItsStateAtThePictureSize)
{
    enum Checked { Given, Zero, One }; // checked ids to SetBitmaps, 0 for them, or SetCheckedBitmap
    struct Case {
        const char* name;
        Checked checkedSet;
        int checked;
        bool enabled;
        bool hover;
        bool pressed;
        UINT picture; // expected
        CSize size;
    };
    // The disabled set is kDisabled for unchecked and 0 for checked, so the last case shows the
    // button face while keeping the 44 x 22 size of the checked pictures. A press with no earlier
    // move over the button keeps the normal look. A lone SetCheckedBitmap serves every checked
    // state, pressed included.
    const Case cases[] = {
        {"normal", Given, 0, true, false, false, kNormal, {40, 20}},
        {"hover", Given, 0, true, true, false, kHover, {40, 20}},
        {"pressed over it", Given, 0, true, true, true, kPressed, {40, 20}},
        {"pressed before any move over it", Given, 0, true, false, true, kNormal, {40, 20}},
        {"checked", Given, 1, true, false, false, kCheckedNormal, {44, 22}},
        {"checked hover", Given, 1, true, true, false, kCheckedHover, {44, 22}},
        {"checked pressed", Given, 1, true, true, true, kCheckedPressed, {44, 22}},
        {"checked ids 0 look unchecked", Zero, 1, true, true, false, kHover, {40, 20}},
        {"one checked picture for every checked look", One, 1, true, true, true, kCheckedHover, {44, 22}},
        {"disabled", Given, 0, false, false, false, kDisabled, {60, 24}},
        {"disabled checked without a picture", Given, 1, false, false, false, 0, {44, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user::Move(m_parent, {24, 24}); // where the button comes, at its (4, 4)
        CBitButton button;
        Make(button);
        if (c.checkedSet == Given)
            button.SetBitmaps(kNormal, kHover, kPressed, kCheckedNormal, kCheckedHover, kCheckedPressed);
        else
            button.SetBitmaps(kNormal, kHover, kPressed);
        if (c.checkedSet == One)
            button.SetCheckedBitmap(kCheckedHover);
        button.SetDisabledBitmaps(kDisabled, 0);
        button.SetCheck(c.checked);
        button.EnableWindow(c.enabled);
        if (c.hover)
            user::Move(button, {3, 3});
        if (c.pressed)
            user::Press(button, {4, 4});
        EXPECT_EQ(Pixel(button), ColourOf(c.picture));
        EXPECT_EQ(Size(button), c.size);
        if (c.pressed)
            user::Release(button, {4, 4});
        EXPECT_EQ(button.GetCheck(), c.checked) << "a click never changes the mark";
    }
}

// The progress window disables the window under it; the buttons keep their
// look (the disabled look is a button's own state) and take no click.
TEST_F(BitButtonTest, ADisabledParentLeavesTheLookAndTakesTheClicks)
{
    CBitButton button;
    Make(button);
    button.SetBitmaps(kNormal, kHover, kPressed);
    m_parent.EnableWindow(FALSE);
    // Disabling the parent leaves the child's own enabled flag set, so the normal picture and size
    // stay.
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_EQ(Pixel(button), ColourOf(kNormal));
    EXPECT_EQ(Size(button), CSize(40, 20));
    user::Click(button, {4, 4});
    // The parent receives no command code while it is disabled.
    EXPECT_TRUE(m_parent.CommandCodes().empty());
    m_parent.EnableWindow(TRUE);
    // With the parent enabled again, the button's own disabled state shows; it has no disabled
    // picture, so the face colour appears.
    button.EnableWindow(FALSE);
    EXPECT_EQ(Pixel(button), GetSysColor(COLOR_BTNFACE)) << "its own disabled look, without a picture";
}

TEST_F(BitButtonTest, FollowsTheMouseInAndOutAndShowsTheHand)
{
    CBitButton button;
    Make(button);
    button.SetBitmaps(kNormal, kHover, kPressed, kCheckedNormal, kCheckedHover, kCheckedPressed);
    // Starting the pointer outside the button makes the next move an entry.
    user::Move(m_parent, {200, 150});
    user::Move(button, {3, 3});
    EXPECT_EQ(Pixel(button), ColourOf(kHover));
    EXPECT_EQ(button.GetWidget()->cursor().shape(), Qt::PointingHandCursor);
    user::Move(m_parent, {200, 150});
    EXPECT_EQ(Pixel(button), ColourOf(kNormal)) << "leaving drops the hover look";

    button.SetCheck(1); // a new size while the pointer is away
    EXPECT_EQ(Size(button), CSize(44, 22));
    user::Move(button, {3, 3});
    user::Press(button, {3, 3});
    user::Release(button, {3, 3});
    // A press and release over the button send exactly one BN_CLICKED, and the check stays at 1.
    EXPECT_EQ(m_parent.CommandCodes(), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(button.GetCheck(), 1);
    EXPECT_EQ(Pixel(button), ColourOf(kCheckedHover));
}

TEST_F(BitButtonTest, AMissingPictureKeepsTheSizeAndShowsTheButtonFace)
{
    CBitButton button;
    Make(button, kId, "Go");
    button.SetBitmaps(kMissing, kMissing, kMissing);
    // No picture loads, so the 50 x 30 creation size stays.
    EXPECT_EQ(Size(button), CSize(50, 30));
    EXPECT_EQ(Pixel(button), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BitButtonTest, TextIsBlackCentredWhileEnabledAndTakesTheDisabledLook)
{
    CBitButton button;
    Make(button, kId, "WWWW");
    button.SetBitmaps(kNormal, kHover, kPressed);
    button.SetDisabledBitmaps(kDisabled, kDisabled);
    // Columns that hold a pixel of colour, left to right.
    auto inkColumns = [&](COLORREF ink) {
        const QImage image = Grab(button);
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (RefFromQColor(image.pixelColor(x, y)) == ink) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    // The first and last black columns should sum to about 40: text centred in the 40-pixel
    // picture sits equally far from both edges, for example 12 and 28.
    const std::vector<int> black = inkColumns(RGB(0, 0, 0));
    ASSERT_FALSE(black.empty());
    EXPECT_NEAR(black.front() + black.back(), 40, 3) << "centred on the 40 pixel picture";

    // The main view's text field: white, left, 10 pixels in.
    button.SetDisabledTextColor(RGB(255, 255, 255));
    button.SetDisabledTextFormat(DT_LEFT);
    button.SetDisabledTextIndent(10);
    button.EnableWindow(FALSE);
    // The 60 x 24 size shows that the disabled set is in use.
    EXPECT_EQ(Size(button), CSize(60, 24));
    const std::vector<int> white = inkColumns(RGB(255, 255, 255));
    ASSERT_FALSE(white.empty());
    // An indent of 10 should put the first white column at 10, with 2 pixels of slack.
    EXPECT_GE(white.front(), 10);
    EXPECT_LE(white.front(), 12);
    // The disabled text colour replaces black entirely.
    EXPECT_TRUE(inkColumns(RGB(0, 0, 0)).empty());
}

// Presses and double clicks of the link-group button, as the window system
// delivers them: down, up, double-click, up.
TEST_F(BitButtonTest, TheLinkGroupButtonReportsClicksDoubleClicksAndRightPresses)
{
    enum Step { Click, LateSecondClick, DoubleClick, RightPress };
    struct Case {
        const char* name;
        UINT id;
        std::vector<Step> steps;
        std::vector<WPARAM> reports;
    };
    // Only kLinkGroupId reports presses. A lone click reports WM_LBUTTONDOWN once 200 ms pass with
    // no second click, a quick double click reports only WM_LBUTTONDBLCLK, and a second click
    // after the first report adds WM_LBUTTONDBLCLK to it. Any other id reports nothing.
    const Case cases[] = {
        {"lone click", CBitButton::kLinkGroupId, {Click}, {WM_LBUTTONDOWN}},
        {"double click within 200 ms", CBitButton::kLinkGroupId, {DoubleClick}, {WM_LBUTTONDBLCLK}},
        {"double click after 200 ms", CBitButton::kLinkGroupId, {Click, LateSecondClick},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"right press", CBitButton::kLinkGroupId, {RightPress}, {WM_RBUTTONDOWN}},
        {"another id", kId, {Click, LateSecondClick, DoubleClick, RightPress}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the record means each case counts only its own reports.
        m_parent.m_messages.clear();
        CBitButton button;
        Make(button, c.id);
        button.SetBitmaps(kNormal, kHover, kPressed);
        const CPoint at(5, 5);
        for (Step step : c.steps) {
            switch (step) {
            case Click:
                user::Click(button, at);
                // The single-click report comes 200 ms after the press.
                WaitUntil([&] { return !MouseReports().empty(); }, 1000);
                break;
            case LateSecondClick:
                // Close enough in the window system's eyes to be a double click.
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
                user::Click(button, at);
                break;
            case DoubleClick:
                user::DoubleClick(button, at);
                break;
            case RightPress:
                user::Click(button, at, Qt::RightButton);
                break;
            }
        }
        QTest::qWait(300); // no late single-click report
        EXPECT_EQ(MouseReports(), c.reports);
        // No case turns the check on.
        EXPECT_EQ(button.GetCheck(), 0);
    }
}
