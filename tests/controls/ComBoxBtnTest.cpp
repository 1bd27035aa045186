/*
 * Exercises the drop-list button against a parent window that records every message it gets. SetUp
 * registers two solid-colour pictures, so the colour of a grabbed pixel shows which picture the
 * button draws, and it fills five items named "item 0" to "item 4". The tests drive the button,
 * its popup and the popup's list with real user input. They check the popup's size and placement,
 * the wheel's accumulator, how an item is chosen or the popup closed, the colours drawn, and the
 * WM_DROPLIST_SELECT, WM_CTRL_MOUSEMOVE and BN_DOUBLECLICKED messages the parent sees.
 */
#include "controls/ComBoxBtn.h"
#include "app/WindowMessages.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/SystemParameters.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace {

// kNotifyId is the WPARAM of WM_DROPLIST_SELECT, and kButtonId the LPARAM of WM_CTRL_MOUSEMOVE.
constexpr UINT kButtonId = 1010;
constexpr UINT kNotifyId = 1014;
constexpr UINT kNormalPicture = 9701;
constexpr UINT kHoverPicture = 9702;
// Expected popup heights are one more than the rows: three rows give 42 + 1 = 43. Ten rows would
// be 140, more than 130, so the popup stops at 131 with a scroll bar; an empty list also gets 131.
constexpr int kItemHeight = 14;
const QColor kNormalColour(200, 40, 40);
const QColor kHoverColour(40, 40, 200);
const QColor kNavy(27, 34, 50);
const QColor kTeal(13, 133, 138);
// Inside the 100 x 16 client that the pictures give the button.
const CPoint kOnButton(50, 8);

// A single-colour picture, so any pixel that differs from its colour was drawn over it.
QImage Solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ComBoxBtnTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterPicture(kNormalPicture, Solid(100, 16, kNormalColour));
        RegisterPicture(kHoverPicture, Solid(100, 16, kHoverColour));
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 500, 400), 0, WS_POPUP | WS_VISIBLE));
        // Created 40 x 10; SetBitmaps then resizes it to its picture, as the first test checks.
        ASSERT_TRUE(m_button.Create(&m_parent, CRect(20, 20, 60, 30), kButtonId, WS_CHILD | WS_VISIBLE));
        m_button.SetBitmaps(kNormalPicture, kHoverPicture);
        ASSERT_TRUE(m_edit.Create(&m_parent, CRect(20, 200, 120, 220), 2000, WS_CHILD | WS_VISIBLE | WS_BORDER));
        ASSERT_TRUE(m_button.CreateDropList(&m_parent, kNotifyId));
        Fill(5);
        // Mouse moves are reported from the start, and item 0 is current, so the caption reads
        // "item 0".
        m_button.SetMouseMoveNotify(TRUE);
        m_button.SetCurSel(0);
        Activate(m_parent);
        // Messages from the setup are dropped, so each test sees only its own.
        m_parent.m_messages.clear();
    }

    void TearDown() override
    {
        // An empty image removes the two pictures again.
        RegisterPicture(kNormalPicture, QImage());
        RegisterPicture(kHoverPicture, QImage());
        UiTest::TearDown();
    }

    void Fill(int n)
    {
        m_button.ResetContent();
        for (int i = 0; i < n; ++i)
            m_button.AddString("item " + std::to_string(i));
    }

    CDropListWnd& Popup() { return *m_button.GetDropList(); }
    CDropListBox& List() { return *Popup().GetList(); }
    CRect PopupRect()
    {
        CRect rect;
        Popup().GetWindowRect(&rect);
        return rect;
    }
    CRect ButtonRect()
    {
        CRect rect;
        m_button.GetWindowRect(&rect);
        return rect;
    }

    // Opens the list with a click and gives it the focus with a move, as a user does.
    void Open()
    {
        user::Move(m_button, kOnButton);
        user::Click(m_button, kOnButton);
        // The one-pixel move after the opening click is what gives the list the focus.
        user::Move(m_button, kOnButton + CPoint(1, 0));
        ASSERT_TRUE(Popup().IsWindowVisible());
        ASSERT_EQ(CWnd::GetFocus(), &List());
    }

    // Points at the middle of a row: index 2 is y = 28 + 7 = 35.
    static CPoint ItemPoint(int index) { return {30, index * kItemHeight + kItemHeight / 2}; }

    std::vector<UiMessage> Selections()
    {
        // Pumping first delivers the posted selections before they are read.
        Pump();
        return m_parent.Of(WM_DROPLIST_SELECT);
    }
    std::vector<UiMessage> MouseMoves() { return m_parent.Of(WM_CTRL_MOUSEMOVE); }

    QColor ButtonPixel() { return m_button.GetWidget()->grab().toImage().pixelColor(1, 1); }

    CRecordingWnd m_parent;
    CComBoxBtn m_button;
    CEdit m_edit;
};

} // namespace

TEST_F(ComBoxBtnTest, TakesItsPictureSizeAndOpensBelowAtMost130PixelsHigh)
{
    CRect client;
    m_button.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 100, 16)) << "the normal picture's size";

    struct Case {
        int items;
        int popupHeight;
        bool scrollBar;
    };
    const Case cases[] = {{0, 131, false}, {3, 43, false}, {10, 131, true}};
    for (const Case& c : cases) {
        Fill(c.items);
        user::Click(m_button, kOnButton);
        const CRect button = ButtonRect();
        EXPECT_TRUE(Popup().IsWindowVisible()) << c.items << " items";
        // The popup opens one pixel above the button's bottom, at its left edge, 100 px wide.
        EXPECT_EQ(PopupRect(), CRect(button.left, button.bottom - 1, button.left + 100, button.bottom - 1 + c.popupHeight))
            << c.items << " items";
        CRect list;
        List().GetClientRect(&list);
        EXPECT_EQ(list.Width(), c.scrollBar ? 100 - SM_CXVSCROLL : 100) << c.items << " items";
        user::Click(m_button, kOnButton);
        EXPECT_FALSE(Popup().IsWindowVisible()) << "a second click closes it; " << c.items << " items";
    }
}

TEST_F(ComBoxBtnTest, TheSourceSelectorsPicturesFillItsTemplateRectangle)
{
    // The rectangle of the source selector in dialog units, mapped with Arial 8; pictures 763 and
    // 764 must size the button to it.
    const CRect selector = MapDialogRect(CRect(350, 4, 350 + 42, 4 + 12), GetDialogBaseUnits("Arial", 8));
    m_button.SetBitmaps(763, 764);
    CRect client;
    m_button.GetClientRect(&client);
    EXPECT_EQ(client.Size(), selector.Size());
    EXPECT_EQ(LoadPicture(764).size(), QSize(selector.Size()));
}

TEST_F(ComBoxBtnTest, OpensAboveItselfNearTheWorkAreasBottom)
{
    CRect workArea;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0));
    // The parent's bottom is moved to the work area's bottom, so the five-row popup (70 px) cannot
    // open below; it opens right above the button.
    m_parent.MoveWindow(100, workArea.bottom - 90, 400, 90);
    user::Click(m_button, kOnButton);
    const CRect button = ButtonRect();
    EXPECT_EQ(PopupRect(), CRect(button.left, button.top - 5 * kItemHeight, button.left + 100, button.top));
}

TEST_F(ComBoxBtnTest, WheelStepsTheSelectionWithAnAccumulatorAndPostsEachStep)
{
    struct Case {
        int start;
        std::vector<int> deltas;
        int selected;
        int posts;
        int rest; // left in the accumulator
    };
    // Deltas add up in an accumulator. 60 + 60 reaches 120 and steps up one item; a single 240
    // still steps only once and leaves nothing. -300 steps down once and the later 60 stays. The
    // selection stops at 0 and at 4, yet a step there is still posted.
    const Case cases[] = {
        {2, {60}, 2, 0, 60},  {2, {60, 60}, 1, 1, 0},  {2, {240}, 1, 1, 0},        {2, {-120}, 3, 1, 0},
        {0, {120}, 0, 1, 0},  {4, {-120}, 4, 1, 0},    {2, {-60, 120}, 2, 0, 60}, {2, {-120, -120}, 4, 2, 0},
        {2, {-300, 60}, 3, 1, 60},
    };
    for (const Case& c : cases) {
        m_button.SetCurSel(c.start);
        m_parent.m_messages.clear();
        for (int delta : c.deltas)
            user::Wheel(m_button, delta, kOnButton);
        const std::vector<UiMessage> posts = Selections();
        ASSERT_EQ(static_cast<int>(posts.size()), c.posts) << "from " << c.start << ", " << c.deltas.size() << " deltas";
        if (c.posts) {
            EXPECT_EQ(posts.back(), (UiMessage{WM_DROPLIST_SELECT, kNotifyId, c.selected})) << "from " << c.start;
        }
        EXPECT_EQ(m_button.GetCurSel(), c.selected) << "from " << c.start;
        EXPECT_EQ(m_button.GetWindowText(), "item " + std::to_string(c.selected)) << "from " << c.start;
        if (c.rest)
            user::Wheel(m_button, -c.rest, kOnButton);
    }
    EXPECT_EQ(List().GetSavedSel(), 0) << "the wheel leaves the remembered selection";
}

TEST_F(ComBoxBtnTest, AnEmptyListOrAnIndexOutsideChangesAndPostsNothing)
{
    m_button.SetCurSel(7);
    // Both 7 and -1 lie outside the five items, so the selection stays at 0.
    m_button.SetCurSel(-1);
    EXPECT_EQ(m_button.GetCurSel(), 0);
    EXPECT_EQ(m_button.GetWindowText(), "item 0");
    Fill(0);
    user::Wheel(m_button, -120, kOnButton);
    user::Wheel(m_button, 120, kOnButton);
    // With no items GetCurSel gives LB_ERR, but the caption keeps "item 0" and no step is posted.
    EXPECT_EQ(m_button.GetCurSel(), LB_ERR);
    EXPECT_EQ(m_button.GetWindowText(), "item 0");
    EXPECT_TRUE(Selections().empty());
}

TEST_F(ComBoxBtnTest, AClickOnAnItemChoosesItOnce)
{
    Open();
    user::Move(List(), ItemPoint(2));
    // Hovering moves the list's highlight without posting anything.
    EXPECT_EQ(List().GetCurSel(), 2) << "the highlight follows the mouse";
    EXPECT_TRUE(Selections().empty());
    user::Click(List(), ItemPoint(2));
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_EQ(m_button.GetWindowText(), "item 2") << "set before the parent hears of it";
    EXPECT_EQ(Selections(), (std::vector<UiMessage>{{WM_DROPLIST_SELECT, kNotifyId, 2}}));
    EXPECT_EQ(List().GetSavedSel(), 2);
    EXPECT_EQ(ButtonPixel(), kHoverColour) << "the button keeps its hover look after a choice";
}

TEST_F(ComBoxBtnTest, AnArrowKeyChoosesOnlyWithThePointerInsideThePopup)
{
    m_button.SetCurSel(1);
    // With the pointer still on the button the Down key closes the popup without a choice: the
    // caption keeps item 1 and nothing is posted.
    Open(); // the pointer stays on the button
    user::Key(List(), Qt::Key_Down);
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_EQ(List().GetCurSel(), 0) << "back to the remembered selection";
    EXPECT_EQ(m_button.GetWindowText(), "item 1");
    EXPECT_TRUE(Selections().empty());

    Open();
    user::Move(List(), ItemPoint(3));
    // With the pointer on row 3, Down chooses row 4 and posts it once.
    user::Key(List(), Qt::Key_Down);
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_EQ(m_button.GetWindowText(), "item 4");
    EXPECT_EQ(Selections(), (std::vector<UiMessage>{{WM_DROPLIST_SELECT, kNotifyId, 4}}));
}

TEST_F(ComBoxBtnTest, AClickElsewhereClosesWithoutAChoice)
{
    Open();
    user::Move(List(), ItemPoint(3));
    // The click in the edit closes the popup and moves the focus there; the row under the pointer
    // is not chosen.
    user::Click(m_edit, {10, 5});
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &m_edit);
    EXPECT_EQ(m_button.GetWindowText(), "item 0");
    EXPECT_TRUE(Selections().empty());
}

TEST_F(ComBoxBtnTest, ShowsTheHandAndItsHoverPictureWhileThePointerIsOverIt)
{
    EXPECT_EQ(ButtonPixel(), kNormalColour);
    user::Move(m_button, kOnButton);
    EXPECT_EQ(ButtonPixel(), kHoverColour);
    EXPECT_EQ(m_button.GetWidget()->cursor().shape(), Qt::PointingHandCursor);
    // Once the pointer is over the parent, the normal picture is drawn again.
    user::Move(m_parent, {300, 200});
    EXPECT_EQ(ButtonPixel(), kNormalColour);
}

TEST_F(ComBoxBtnTest, ADisabledButtonShowsTheButtonFaceWithGreyText)
{
    m_button.EnableWindow(FALSE);
    const QImage image = m_button.GetWidget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColorFromRef(GetSysColor(COLOR_BTNFACE)));
    int grey = 0;
    int picture = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Counts caption pixels in grey 155 and pixels of the normal picture, which a disabled
            // button must not draw.
            grey += image.pixelColor(x, y) == QColor(155, 155, 155);
            picture += image.pixelColor(x, y) == kNormalColour;
        }
    EXPECT_GT(grey, 0) << "the caption in grey";
    EXPECT_EQ(picture, 0) << "no picture";
}

TEST_F(ComBoxBtnTest, ACaptionWiderThanTheButtonShowsItsStart)
{
    // Ink only at both ends: a centred, clipped caption shows only the blanks.
    m_button.ResetContent();
    m_button.AddString("WWWW" + std::string(40, ' ') + "WWWW");
    m_button.SetCurSel(0);
    const QImage image = m_button.GetWidget()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            ink += image.pixelColor(x, y) != kNormalColour;
    EXPECT_GT(ink, 0);
}

TEST_F(ComBoxBtnTest, TheListDrawsNavyItemsWithATealHighlight)
{
    Open();
    user::Move(List(), ItemPoint(2));
    const QImage image = List().GetWidget()->grab().toImage();
    // The highlighted row is teal, the other rows navy.
    EXPECT_EQ(image.pixelColor(1, ItemPoint(2).y), kTeal);
    EXPECT_EQ(image.pixelColor(1, ItemPoint(0).y), kNavy);
    EXPECT_EQ(image.pixelColor(1, ItemPoint(4).y), kNavy);
    bool white = false;
    for (int x = 0; x < image.width(); ++x)
        white = white || image.pixelColor(x, ItemPoint(1).y) == QColor(255, 255, 255);
    EXPECT_TRUE(white) << "white item text";
}

TEST_F(ComBoxBtnTest, ADoubleClickTellsTheParent)
{
    user::DoubleClick(m_button, kOnButton);
    const std::vector<UINT> codes = m_parent.CommandCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), BN_DOUBLECLICKED), 1);
}

TEST_F(ComBoxBtnTest, MouseMovesAreReportedWhileClosedAndUnfocusedAndOnceWhenOpen)
{
    // While the popup is closed and the button has no focus, each move is reported with WPARAM 0
    // and LPARAM kButtonId.
    user::Move(m_button, {10, 5});
    user::Move(m_button, {11, 5});
    EXPECT_EQ(MouseMoves(), (std::vector<UiMessage>{{WM_CTRL_MOUSEMOVE, 0, kButtonId}, {WM_CTRL_MOUSEMOVE, 0, kButtonId}}));

    m_parent.m_messages.clear();
    // Once the popup is open, only the first move is reported, with WPARAM -1, and it gives the
    // list the focus.
    user::Click(m_button, {11, 5});
    user::Move(m_button, {12, 5});
    user::Move(m_button, {13, 5});
    EXPECT_EQ(MouseMoves(), (std::vector<UiMessage>{{WM_CTRL_MOUSEMOVE, static_cast<WPARAM>(-1), kButtonId}}))
        << "the first move over the open list's button gives the list the focus";
    EXPECT_EQ(CWnd::GetFocus(), &List());

    user::Click(m_button, {13, 5});
    ASSERT_FALSE(Popup().IsWindowVisible());
    ASSERT_EQ(CWnd::GetFocus(), &m_button);
    m_parent.m_messages.clear();
    user::Move(m_button, {14, 5});
    EXPECT_TRUE(MouseMoves().empty()) << "nothing while the button has the focus";

    // The button now has no focus, but with the notification off the move is still not reported.
    m_edit.SetFocus();
    m_button.SetMouseMoveNotify(FALSE);
    user::Move(m_button, {15, 5});
    EXPECT_TRUE(MouseMoves().empty()) << "nothing with the notification off";
}
