/*
 * Checks how an owner-drawn picture button chooses, paints and sizes its image, and when it
 * notifies its parent. Six picture ids cover the on and off states, each in normal, hover and
 * pressed forms. Each picture has its own size and colour, so the colour seen at a point and the
 * button's client size show which picture is up. A recording parent with a plain background colour
 * logs WM_CTRL_MOUSEMOVE notes. Where the page colour is seen, the button drew nothing there.
 */
#include "ButtonTestSupport.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/XPButton.h"
#include "app/WindowMessages.h"
#include "platform/ui/ClientDC.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 1413;
constexpr UINT kOnNormal = 61101, kOnHover = 61102, kOnDown = 61103;
constexpr UINT kOffNormal = 61104, kOffHover = 61105, kOffDown = 61106;
// Seeing this colour through the button means it painted no picture there.
constexpr COLORREF kPage = RGB(10, 20, 30);

// The hover pictures are larger: the button grows while the mouse is over it.
constexpr TestPicture kPictures[] = {
    {kOnNormal, 30, 20, RGB(200, 0, 0)},   {kOnHover, 36, 24, RGB(0, 200, 0)},  {kOnDown, 30, 20, RGB(0, 0, 200)},
    {kOffNormal, 28, 18, RGB(90, 90, 0)},  {kOffHover, 36, 24, RGB(0, 90, 90)}, {kOffDown, 28, 18, RGB(90, 0, 90)},
};

class XPButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        m_parent.SetBackgroundColor(kPage);
        Activate(m_parent);
    }
    void Make(CXPButton& button)
    {
        ASSERT_TRUE(button.Create(&m_parent, CRect(20, 20, 70, 50), kId, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW));
    }
    static void SetAll(CXPButton& button)
    {
        button.SetBitmaps(kOnNormal, kOnHover, kOnDown, kOffNormal, kOffHover, kOffDown);
    }
    static CSize Size(CXPButton& button) { return ClientSize(button); }
    COLORREF Seen(CXPButton& button, CPoint at = {2, 2}) { return SeenOnPage(m_parent, button, at); }
    std::vector<UiMessage> Notes() const { return m_parent.Of(WM_CTRL_MOUSEMOVE); }
    COLORREF ColourOf(UINT id) const { return m_pictures.ColourOf(id, kPage); }

    CScopedPictures m_pictures{kPictures};
    CRecordingWnd m_parent;
};

} // namespace

TEST_F(XPButtonTest, ShowsThePictureOfItsCaseAtThePictureSize)
{
    struct Case {
        const char* name;
        int check;
        bool hover;
        bool down;
        bool enabled;
        UINT expected;
    };
    // A check of 1 is on and 0 is off. A press shows the pressed picture only after the mouse has
    // moved over the button; a press without that move keeps the normal picture. A disabled button
    // keeps its normal picture as well.
    const Case cases[] = {
        {"on", 1, false, false, true, kOnNormal},
        {"on, hover", 1, true, false, true, kOnHover},
        {"on, pressed over it", 1, true, true, true, kOnDown},
        {"on, pressed before any move over it", 1, false, true, true, kOnNormal},
        {"off", 0, false, false, true, kOffNormal},
        {"off, hover", 0, true, false, true, kOffHover},
        {"off, pressed over it", 0, true, true, true, kOffDown},
        {"disabled keeps its normal picture", 0, false, false, false, kOffNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user::Move(m_parent, {24, 24}); // where the button comes, at its (4, 4)
        CXPButton button;
        Make(button);
        SetAll(button);
        button.SetCheck(c.check);
        button.EnableWindow(c.enabled);
        if (c.hover)
            user::Move(button, {3, 3});
        if (c.down)
            user::Press(button, {4, 4});
        EXPECT_EQ(Seen(button), ColourOf(c.expected));
        // The size follows the chosen picture: for example, on-hover is 36 by 24, while on-normal
        // is 30 by 20.
        EXPECT_EQ(Size(button), m_pictures.SizeOf(c.expected));
        if (c.down)
            user::Release(button, {4, 4});
        EXPECT_EQ(button.GetCheck(), c.check) << "a click never changes the state";
    }
}

TEST_F(XPButtonTest, ACaseWithoutAPictureLeavesTheLastImage)
{
    CXPButton fresh;
    Make(fresh);
    // A new button starts checked and keeps its created size of 50 by 30, from CRect(20, 20, 70,
    // 50).
    EXPECT_EQ(fresh.GetCheck(), 1);
    EXPECT_EQ(Size(fresh), CSize(50, 30));
    EXPECT_EQ(Seen(fresh), kPage) << "a button without pictures shows nothing of its own";

    CXPButton button;
    Make(button);
    // A 0 leaves out the on-hover picture only.
    button.SetBitmaps(kOnNormal, 0, kOnDown, kOffNormal, kOffHover, kOffDown);
    user::Move(m_parent, {200, 150});
    user::Move(button, {3, 3});
    user::Press(button, {3, 3});
    // The on-pressed picture exists, yet the button still shows on-normal at 30 by 20 after both
    // the move and the press.
    EXPECT_EQ(Seen(button), ColourOf(kOnNormal)) << "no on-hover picture: nothing new, pressed or not";
    EXPECT_EQ(Size(button), CSize(30, 20));
    user::Release(button, {3, 3});
}

TEST_F(XPButtonTest, SetCheckPaintsAtOnceEvenUnchanged)
{
    CXPButton button;
    Make(button);
    SetAll(button);
    button.SetCheck(0);
    EXPECT_EQ(button.GetCheck(), 0);
    EXPECT_EQ(Seen(button), ColourOf(kOffNormal));
    {
        CClientDC dc(&button);
        // White is painted over the button outside its own drawing, so the next read shows whether
        // SetCheck repainted it.
        dc.FillSolidRect(CRect(0, 0, 28, 18), RGB(255, 255, 255));
    }
    EXPECT_EQ(Seen(button), RGB(255, 255, 255));
    // The check is already 0, yet the button repaints at once, replacing the white.
    button.SetCheck(0);
    EXPECT_EQ(Seen(button), ColourOf(kOffNormal));
}

TEST_F(XPButtonTest, TellsItsParentOfAnEntryOnlyAtANewPoint)
{
    struct Step {
        CPoint at; // in the button; (-1, -1): away, on the page
        std::size_t notes; // notifications so far
    };
    // Moving to page point (200, 150) takes the mouse off the button. Entering again at the point
    // of the last note, (5, 5), sends nothing; entering at (8, 3) sends the second note.
    const Step steps[] = {
        {{5, 5}, 1},   // entry
        {{6, 7}, 1},   // moves inside send nothing
        {{-1, -1}, 1}, // leave
        {{5, 5}, 1},   // entering again at the last notified point
        {{-1, -1}, 1},
        {{8, 3}, 2},   // at another point
    };
    CXPButton button;
    Make(button);
    SetAll(button);
    user::Move(m_parent, {200, 150});
    button.SetHoverNotify(TRUE);
    for (const Step& s : steps) {
        if (s.at == CPoint(-1, -1))
            user::Move(m_parent, {200, 150});
        else
            user::Move(button, s.at);
        EXPECT_EQ(Notes().size(), s.notes) << "at " << s.at.x << ", " << s.at.y;
    }
    // The last note is the message built from WM_CTRL_MOUSEMOVE, 0 and the button's id kId.
    EXPECT_EQ(Notes().back(), (UiMessage{WM_CTRL_MOUSEMOVE, 0, kId}));

    button.SetHoverNotify(FALSE);
    user::Move(m_parent, {200, 150});
    user::Move(button, {9, 9});
    // With notifications off, entering at the new point (9, 9) adds no note, so the count stays at
    // 2.
    EXPECT_EQ(Notes().size(), 2u);
}
