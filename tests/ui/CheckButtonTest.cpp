/*
 * Tests the check-box, radio-button and group-box styles of CButton as a user meets them. Clicks
 * and the space key enter through the top-level window, and the WM_COMMANDs reach a recording
 * parent. Pixels are grabbed from each button's widget. Every test builds its buttons as children
 * of one visible popup parent painted in the button-face colour, one row per button, so the
 * fixture's Click helper can hit any button at the same client point.
 */
#include "platform/ui/Button.h"
#include "platform/ui/SysColors.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class CheckButtonTest : public UiTest {
protected:
    // The parent is activated so that the space key in the first test reaches the button that is
    // given the focus. The button-face background gives the drawing test a known ground.
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        m_parent.SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
        Activate(m_parent);
    }

    // Row r spans parent rows 10 + 20r to 26 + 20r and is 140 wide; row 2, for example, is
    // CRect(10, 50, 150, 66). An ASSERT_TRUE inside this void helper returns from the helper only,
    // so a failed Create does not stop the calling test.
    void Make(CButton& button, UINT id, DWORD style, int row, const char* text = "Option")
    {
        ASSERT_TRUE(button.Create(&m_parent, CRect(10, 10 + row * 20, 150, 26 + row * 20), id,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, text));
    }

    // Point (5, 8) lies inside the 16-pixel-high button near its left edge, where the box or
    // circle is drawn. Press and release at the same point make one click for every kind of
    // button.
    void Click(CButton& button)
    {
        user::Press(button, {5, 8});
        user::Release(button, {5, 8});
    }

    // Each WM_COMMAND's whole wParam. For BN_CLICKED the notification code is zero, so wParam
    // equals the control id, which is why the tests compare it with plain ids.
    std::vector<WPARAM> Clicks() const
    {
        std::vector<WPARAM> ids;
        for (const UiMessage& m : m_parent.Of(WM_COMMAND))
            ids.push_back(m.wParam);
        return ids;
    }

    CRecordingWnd m_parent;
};

// grab() renders the widget as it would paint now, so a SetCheck just made shows without running
// the event loop.
QRgb PixelOf(CWnd& wnd, QPoint at)
{
    return wnd.GetWidget()->grab().toImage().pixel(at);
}

} // namespace

// The handler for id 1 reads the check while the notification is delivered, which proves that the
// automatic box toggles before it notifies. The expected id list traces two clicks on 1, one on 2,
// three on 3, then the space key on 1.
TEST_F(CheckButtonTest, AutomaticBoxesChangeBeforeTheParentHearsTheClick)
{
    CButton automatic, manual, three;
    Make(automatic, 1, BS_AUTOCHECKBOX, 0);
    Make(manual, 2, BS_CHECKBOX, 1);
    Make(three, 3, BS_AUTO3STATE, 2);
    std::vector<int> seen;
    m_parent.OnCommand(1, [&] { seen.push_back(automatic.GetCheck()); });

    Click(automatic);
    Click(automatic);
    EXPECT_EQ(seen, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
    Click(manual);
    EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED) << "a plain check box leaves its check to the program";
    // The automatic three-state box steps unchecked, checked, indeterminate, unchecked, one step
    // per click.
    for (int expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        Click(three);
        EXPECT_EQ(three.GetCheck(), expected);
    }
    // Space acts on the focused button, so the focus is set first. The key also sends a click, the
    // last 1 in the list below.
    automatic.SetFocus();
    user::Key(automatic, Qt::Key_Space, " ");
    EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Clicks(), (std::vector<WPARAM>{1, 1, 2, 3, 3, 3, 1}));
}

// WS_GROUP on radios 0 and 3 makes two groups: radios 0 to 2, and radio 3 alone. Ids run 10 to 13,
// so two clicks on radio 1 notify 11 twice, and the second click leaves it checked instead of
// toggling it.
TEST_F(CheckButtonTest, AnAutomaticRadioButtonClearsTheOthersOfItsGroupOnly)
{
    std::array<CButton, 4> radios;
    const DWORD groups[] = {WS_GROUP, 0, 0, WS_GROUP};
    for (int i = 0; i < 4; ++i)
        Make(radios[static_cast<std::size_t>(i)], 10 + i, BS_AUTORADIOBUTTON | groups[i], i);
    radios[0].SetCheck(BST_CHECKED);
    radios[3].SetCheck(BST_CHECKED);
    Click(radios[1]);
    EXPECT_EQ(radios[0].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(radios[1].GetCheck(), BST_CHECKED);
    EXPECT_EQ(radios[2].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(radios[3].GetCheck(), BST_CHECKED) << "another group";
    Click(radios[1]);
    EXPECT_EQ(radios[1].GetCheck(), BST_CHECKED);
    EXPECT_EQ(Clicks(), (std::vector<WPARAM>{11, 11}));
}

TEST_F(CheckButtonTest, AGroupBoxTakesNoClickAndNoFocus)
{
    CButton group;
    Make(group, 1889, BS_GROUPBOX, 0, "Update File");
    Click(group);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_NE(CWnd::GetFocus(), &group);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(group.OnGetDlgCode(), DLGC_STATIC);
}

TEST_F(CheckButtonTest, DrawAsTheirKinds)
{
    CButton box, radio, group;
    Make(box, 1, BS_AUTOCHECKBOX, 0);
    Make(radio, 2, BS_AUTORADIOBUTTON, 1);
    // This group box is 80 high, so its side edges can be probed at row 40, below its title.
    ASSERT_TRUE(group.Create(&m_parent, CRect(10, 60, 150, 140), 3, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, "Group"));
    const QRgb white = qRgb(255, 255, 255);
    const QPoint boxMiddle(6, 8);   // inside the square, on the tick when checked
    const QPoint radioMiddle(6, 8); // the circle's centre
    EXPECT_EQ(PixelOf(box, boxMiddle), white);
    EXPECT_EQ(PixelOf(radio, radioMiddle), white);
    box.SetCheck(BST_CHECKED);
    radio.SetCheck(BST_CHECKED);
    EXPECT_EQ(PixelOf(box, boxMiddle), qRgb(0, 0, 0));
    EXPECT_EQ(PixelOf(radio, radioMiddle), qRgb(0, 0, 0));
    const QRgb shadow = qRgb(160, 160, 160);
    EXPECT_EQ(PixelOf(box, {0, 1}), shadow) << "the sunken edge";

    // The etched frame: shadow then highlight, broken where the text stands.
    const QImage frame = group.GetWidget()->grab().toImage();
    EXPECT_EQ(frame.pixel(0, 40), shadow);
    EXPECT_EQ(frame.pixel(1, 40), white);
    EXPECT_EQ(frame.pixel(frame.width() - 2, 40), shadow);
    EXPECT_EQ(frame.pixel(frame.width() - 1, 40), white);
    // Scans column 0 down to the first shadow pixel, which is the frame's top edge; it is lowered
    // into the title's height instead of lying at row 0.
    int top = 0;
    while (top < frame.height() && frame.pixel(0, top) != shadow)
        ++top;
    EXPECT_EQ(frame.pixel(frame.width() - 20, top), shadow) << "the top edge at half the text's height";
    // Column 12 lies under the title, so the top edge is broken there.
    EXPECT_NE(frame.pixel(12, top), shadow) << "no edge through the text";
}
