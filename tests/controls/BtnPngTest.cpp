/*
 * Tests CBtnPng, an owner-drawn button whose looks come from solid registered pictures, by reading
 * what shows on the parent page through SeenOnPage, so that transparency over the page counts. The
 * cases cover which picture each state selects and the fallback to an earlier picture in a set.
 * They also cover hover shared with partner buttons, repainting only when the check changes, and
 * blending a half-transparent picture with the page's current colour.
 */
#include "ButtonTestSupport.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/BtnPng.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 3101;
constexpr UINT kNormal = 61201, kHover = 61202, kPressed = 61203;
constexpr UINT kCheckedNormal = 61204, kCheckedHover = 61205, kCheckedPressed = 61206;
constexpr UINT kGlass = 61207;   // half transparent
constexpr UINT kMissing = 61299; // names no picture
// The page colour differs from every picture, so a spot with nothing drawn shows the page.
constexpr COLORREF kPage = RGB(10, 20, 30);

// All pictures are 24 x 24, so only the colour tells which one was drawn; kGlass is white at alpha
// 128.
constexpr TestPicture kPictures[] = {
    {kNormal, 24, 24, RGB(200, 0, 0)},         {kHover, 24, 24, RGB(0, 200, 0)},
    {kPressed, 24, 24, RGB(0, 0, 200)},        {kCheckedNormal, 24, 24, RGB(200, 200, 0)},
    {kCheckedHover, 24, 24, RGB(0, 200, 200)}, {kCheckedPressed, 24, 24, RGB(200, 0, 200)},
    {kGlass, 24, 24, RGB(255, 255, 255), 128},
};

// Counts its paints.
class CCountingBtnPng : public CBtnPng {
public:
    int m_nPaints = 0;

protected:
    // Counts every call, then draws as usual; the test compares counts taken around a pump.
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override
    {
        ++m_nPaints;
        CBtnPng::DrawItem(pDrawItem);
    }
};

class BtnPngTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        m_parent.SetBackgroundColor(kPage);
        Activate(m_parent);
        // The pointer rests in the page away from where any button goes, so tests start without
        // hover.
        user::Move(m_parent, {250, 180});
    }
    void Make(CBtnPng& button, int left = 20)
    {
        ASSERT_TRUE(button.Create(&m_parent, CRect(left, 20, left + 50, 50), kId, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON));
    }
    // The pointer rests over the button until its hover look shows (the hover
    // notice comes from a timer, late on a loaded machine).
    void Hover(CBtnPng& button, CPoint at = {3, 3})
    {
        const COLORREF before = Seen(button);
        user::Move(button, at);
        // Waits up to 5 s for any change of colour, not for a particular one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Seen(button) != before; }, 5000)) << "no hover look";
    }
    void Away() { user::Move(m_parent, {250, 180}); }
    static CSize Size(CBtnPng& button) { return ClientSize(button); }
    COLORREF Seen(CBtnPng& button, CPoint at = {2, 2}) { return SeenOnPage(m_parent, button, at); }
    // An id without a registered picture, 0 and kMissing included, expects the page colour, since
    // nothing is drawn there.
    COLORREF ColourOf(UINT id) const { return m_pictures.ColourOf(id, kPage); }

    CScopedPictures m_pictures{kPictures};
    CRecordingWnd m_parent;
};

} // namespace

TEST_F(BtnPngTest, ShowsThePictureOfItsStateOrTheNearestOneBefore)
{
    struct Case {
        const char* name;
        UINT normal; // the unchecked set: normal, kHover, kPressed
        bool checkedSet;
        int check;
        bool enabled;
        bool hover;
        bool pressed;
        UINT expected;
        CSize size;
    };
    // Without checked pictures, a checked button shows the unchecked pressed picture. When
    // disabled, the button shows the checked pressed picture whatever its check, or the unchecked
    // pressed picture without a checked set. With kMissing as the normal picture nothing is drawn
    // and the 50 x 30 creation size stays, yet hovering still shows kHover.
    const Case cases[] = {
        {"normal", kNormal, true, 0, true, false, false, kNormal, {24, 24}},
        {"hover", kNormal, true, 0, true, true, false, kHover, {24, 24}},
        {"pressed over it", kNormal, true, 0, true, true, true, kPressed, {24, 24}},
        {"pressed before hovering", kNormal, true, 0, true, false, true, kNormal, {24, 24}},
        {"checked", kNormal, true, 1, true, false, false, kCheckedNormal, {24, 24}},
        {"checked hover", kNormal, true, 1, true, true, false, kCheckedHover, {24, 24}},
        {"checked pressed", kNormal, true, 1, true, true, true, kCheckedPressed, {24, 24}},
        {"no checked pictures: unchecked pressed", kNormal, false, 1, true, false, false, kPressed, {24, 24}},
        {"disabled: checked pressed", kNormal, true, 0, false, false, false, kCheckedPressed, {24, 24}},
        {"disabled without checked pictures", kNormal, false, 1, false, false, false, kPressed, {24, 24}},
        {"a failed normal picture: nothing, template size", kMissing, false, 0, true, false, false, 0, {50, 30}},
        {"a failed normal picture falls to nothing before it", kMissing, false, 0, true, true, false, kHover,
         {50, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user::Move(m_parent, {24, 24}); // where the button comes, at its (4, 4)
        CBtnPng button;
        Make(button);
        button.SetImages(c.normal, kHover, kPressed);
        if (c.checkedSet)
            button.SetCheckedImages(kCheckedNormal, kCheckedHover, kCheckedPressed);
        button.SetCheck(c.check);
        button.EnableWindow(c.enabled);
        if (c.hover)
            Hover(button);
        if (c.pressed)
            user::Press(button, {4, 4});
        EXPECT_EQ(Seen(button), ColourOf(c.expected));
        EXPECT_EQ(Size(button), c.size);
        if (c.pressed)
            user::Release(button, {4, 4});
        EXPECT_EQ(button.GetCheck(), c.check) << "a click never changes the mark";
        Away();
    }
}

TEST_F(BtnPngTest, PartnersFollowTheHoverOfAnUncheckedButtonUntilItIsHidden)
{
    CBtnPng buttons[3];
    for (int i = 0; i < 3; ++i) {
        Make(buttons[i], 20 + 40 * i);
        buttons[i].SetImages(kNormal, kHover, kPressed);
        buttons[i].SetCheckedImages(kCheckedNormal, kCheckedHover, kCheckedPressed);
    }
    CBtnPng& own = buttons[0];
    // Only own's hover is passed on to the two partners.
    own.SetPartners(&buttons[1], &buttons[2]);
    own.SetTag(7);
    EXPECT_EQ(own.GetTag(), 7);
    auto looks = [&] {
        return std::vector<COLORREF>{Seen(buttons[0]), Seen(buttons[1]), Seen(buttons[2])};
    };
    const COLORREF n = ColourOf(kNormal), h = ColourOf(kHover), cn = ColourOf(kCheckedNormal),
                   ch = ColourOf(kCheckedHover);

    Hover(own);
    EXPECT_EQ(looks(), (std::vector{h, h, h}));
    Away();
    EXPECT_EQ(looks(), (std::vector{n, n, n}));

    Hover(own);
    own.SetCheck(1);
    EXPECT_EQ(looks(), (std::vector{ch, h, h})) << "checking changes no partner";
    own.SetCheck(0);
    EXPECT_EQ(looks(), (std::vector{h, n, n})) << "unchecking takes their hover look";
    Away();

    own.SetCheck(1);
    Hover(own);
    EXPECT_EQ(looks(), (std::vector{ch, n, n})) << "a checked button hovers alone";
    Away();
    EXPECT_EQ(looks(), (std::vector{cn, n, n}));
    own.SetCheck(0);

    own.ShowWindow(SW_HIDE);
    own.ShowWindow(SW_SHOW);
    Hover(own);
    EXPECT_EQ(looks(), (std::vector{h, n, n})) << "hiding forgot the partners";
}

TEST_F(BtnPngTest, OnlyAChangedCheckRepaints)
{
    CCountingBtnPng button;
    Make(button);
    button.SetImages(kNormal, kHover, kPressed);
    Pump();
    const int painted = button.m_nPaints;
    // Setting the check the button already has leaves the paint count as it was.
    button.SetCheck(0);
    Pump();
    EXPECT_EQ(button.m_nPaints, painted);
    button.SetCheck(1);
    Pump();
    EXPECT_GT(button.m_nPaints, painted);
}

TEST_F(BtnPngTest, BlendsOverThePageAsItIsNow)
{
    CBtnPng button;
    Make(button);
    button.SetImages(kGlass, kGlass, kGlass);
    const COLORREF first = Seen(button);
    // White at alpha 128 over the page gives about the mean of each channel: red (10 + 255) / 2 =
    // 132, blue (30 + 255) / 2 = 142.
    EXPECT_NEAR(GetRValue(first), (10 + 255) / 2, 2);
    EXPECT_NEAR(GetBValue(first), (30 + 255) / 2, 2);
    // The blend is redone against the new page: red (200 + 255) / 2 = 227, green 255 / 2 = 127.
    m_parent.SetBackgroundColor(RGB(200, 0, 0));
    m_parent.Invalidate();
    const COLORREF changed = Seen(button);
    EXPECT_NEAR(GetRValue(changed), (200 + 255) / 2, 2) << "a changed page shows through";
    EXPECT_NEAR(GetGValue(changed), 255 / 2, 2);
}
