/*
 * Tests an owner-drawn, fixed-height list box whose parent records every message it receives.
 * SetUp builds a 100 x 80 list of twenty 16-pixel items, five of them shown, with a vertical bar.
 * It then clears the parent's log, so SelChanges counts only the LBN_SELCHANGE notices a test
 * causes. Clicks, drags, keys, the wheel, scroll messages and SetCurSel are checked for the
 * selection, top index, bar and notices they produce. Painting is checked through the DrawItem
 * records CDrawnList keeps.
 */
#include "platform/ui/ListBox.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kListId = 1825;
constexpr int kItemHeight = 16;
constexpr int kWidth = 100;
constexpr int kPage = 5; // items wholly shown in the list's 80 pixels

class CDrawnList : public CListBox {
protected:
    // Records each item's draw request instead of drawing, so tests see which items were painted
    // and in what state.
    void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) override { m_drawn.push_back(*pDrawItemStruct); }

public:
    std::vector<DRAWITEMSTRUCT> m_drawn;
};

class ListBoxTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 300, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_list.Create(&m_parent, CRect(10, 10, 10 + kWidth, 10 + kPage * kItemHeight), kListId,
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                      LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT));
        m_list.SetItemHeight(0, kItemHeight);
        for (int i = 0; i < 20; ++i)
            m_list.AddString("item " + std::to_string(i));
        Activate(m_parent);
        // Drops messages from creation and activation, so each test's counts start at zero.
        m_parent.m_messages.clear();
    }

    int SelChanges() const
    {
        int n = 0;
        for (const UiMessage& m : m_parent.Of(WM_COMMAND))
            n += m.wParam == MAKEWPARAM(kListId, LBN_SELCHANGE);
        return n;
    }

    // A third of the width stays left of the bar. The y is the middle of the row: row 2 gives (33,
    // 40).
    static QPoint ItemCentre(int row) { return {kWidth / 3, row * kItemHeight + kItemHeight / 2}; }

    void Click(QPoint at)
    {
        user::Press(m_list, at);
        user::Release(m_list, at);
    }

    CRecordingWnd m_parent;
    CDrawnList m_list;
};

} // namespace

TEST_F(ListBoxTest, EveryClickOnAnItemNotifiesOnceTheSelectedOneToo)
{
    Click(ItemCentre(2));
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(SelChanges(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &m_list);
    Click(ItemCentre(2));
    EXPECT_EQ(m_list.GetCurSel(), 2);
    // A click on the item already selected notifies again.
    EXPECT_EQ(SelChanges(), 2);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ListBoxTest, TheSelectionFollowsAHeldPointerAndIsReportedOnRelease)
{
    user::Press(m_list, ItemCentre(0));
    user::Move(m_list, ItemCentre(3));
    EXPECT_EQ(m_list.GetCurSel(), 3);
    EXPECT_EQ(SelChanges(), 0);
    // Held below the bottom edge, the selection steps to item 5 and the list scrolls its top to 1
    // to show it.
    user::Move(m_list, {kWidth / 3, kPage * kItemHeight + 30}); // below the list: steps on, scrolling
    EXPECT_EQ(m_list.GetCurSel(), kPage);
    EXPECT_EQ(m_list.GetTopIndex(), 1);
    user::Release(m_list, {kWidth / 3, kPage * kItemHeight + 30});
    EXPECT_EQ(SelChanges(), 1);
}

TEST_F(ListBoxTest, AClickOffTheItemsOrSetCurSelSendsNothing)
{
    while (m_list.GetCount() > 2)
        m_list.DeleteString(2);
    Click({kWidth / 3, 3 * kItemHeight + 2});
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR);
    EXPECT_EQ(m_list.SetCurSel(1), 1);
    // An index past the end clears the selection and returns LB_ERR.
    EXPECT_EQ(m_list.SetCurSel(7), LB_ERR);
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR);
    EXPECT_EQ(SelChanges(), 0);
}

TEST_F(ListBoxTest, EveryNavigationKeyMovesTheSelectionAndNotifies)
{
    struct Case {
        int from;
        Qt::Key key;
        int selected;
        int top;
    };
    // Down with no selection picks item 0. PageDown moves one less than a page: 0 to 4, then 4 to
    // 8 with the top at 4. End scrolls the top to 20 - 5 = 15. Each case adds one notice, even Up
    // at 0 and Down at 19, where the selection does not move.
    const Case cases[] = {
        {LB_ERR, Qt::Key_Down, 0, 0}, {0, Qt::Key_Down, 1, 0},      {4, Qt::Key_Down, 5, 1},
        {0, Qt::Key_Up, 0, 0},        {0, Qt::Key_PageDown, 4, 0}, {4, Qt::Key_PageDown, 8, 4},
        {19, Qt::Key_Down, 19, 15},   {10, Qt::Key_Home, 0, 0},    {3, Qt::Key_End, 19, 15},
        {12, Qt::Key_PageUp, 8, 8},
    };
    m_list.SetFocus();
    int notified = 0;
    for (const Case& c : cases) {
        m_list.SetCurSel(c.from);
        user::Key(m_list, c.key);
        EXPECT_EQ(m_list.GetCurSel(), c.selected) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(m_list.GetTopIndex(), c.top) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(SelChanges(), ++notified) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(ListBoxTest, ScrollsByItsBarTheWheelAndSetCurSel)
{
    CRect client;
    m_list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kWidth - SM_CXVSCROLL) << "the bar takes its width from the client area";
    EXPECT_TRUE(m_list.GetStyle() & WS_VSCROLL);

    // One wheel notch down (-120) scrolls three items.
    user::Wheel(m_list, -120, {20, 20});
    EXPECT_EQ(m_list.GetTopIndex(), 3);
    EXPECT_EQ(m_list.GetScrollPos(SB_VERT), 3);

    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(m_list.GetTopIndex(), 4);
    m_list.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // The last top index is the count less one page: 20 - 5 = 15.
    EXPECT_EQ(m_list.GetTopIndex(), 20 - kPage);
    user::Wheel(m_list, -120, {20, 20});
    EXPECT_EQ(m_list.GetTopIndex(), 20 - kPage) << "stops at the last page";
    EXPECT_EQ(m_list.GetScrollLimit(SB_VERT), 20 - kPage);

    m_list.SetCurSel(2);
    // Selecting an item above the visible rows scrolls it to the top without a notice.
    EXPECT_EQ(m_list.GetTopIndex(), 2);
    EXPECT_EQ(SelChanges(), 0);
    CRect item;
    ASSERT_EQ(m_list.GetItemRect(3, &item), LB_OKAY);
    // Item rectangles are relative to the top index. Item 3 with top 2 is the second row, 16 to
    // 32.
    EXPECT_EQ(item, CRect(0, kItemHeight, kWidth - SM_CXVSCROLL, 2 * kItemHeight));
}

TEST_F(ListBoxTest, TheBarGoesWhenTheItemsFitAndComesBackWhenTheyDoNot)
{
    // Three items fit in 80 pixels, so the bar goes and the client area takes the full width.
    m_list.ResetContent();
    for (int i = 0; i < 3; ++i)
        m_list.AddString("x");
    CRect client;
    m_list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kWidth);
    EXPECT_FALSE(m_list.GetStyle() & WS_VSCROLL);
    user::Wheel(m_list, -120, {20, 20});
    EXPECT_EQ(m_list.GetTopIndex(), 0);

    for (int i = 0; i < 3; ++i)
        m_list.AddString("y");
    m_list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kWidth - SM_CXVSCROLL);
    EXPECT_TRUE(m_list.GetStyle() & WS_VSCROLL);
    // At 96 pixels all six 16-pixel items fit.
    m_list.MoveWindow(10, 10, kWidth, 6 * kItemHeight);
    m_list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kWidth) << "taller, the list needs no bar";
    m_list.MoveWindow(10, 10, kWidth, 2 * kItemHeight);
    m_list.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kWidth - SM_CXVSCROLL) << "shorter, the bar is back";
}

TEST_F(ListBoxTest, PaintsTheShownItemsThroughDrawItem)
{
    m_list.SetCurSel(7); // top 3
    m_list.SetFocus();
    m_list.m_drawn.clear();
    m_list.UpdateWindow();
    // Only the five shown items, 3 to 7, are drawn, each at its row below the top. Only item 7 is
    // marked selected and focused.
    ASSERT_EQ(m_list.m_drawn.size(), static_cast<std::size_t>(kPage));
    for (std::size_t i = 0; i < m_list.m_drawn.size(); ++i) {
        const DRAWITEMSTRUCT& d = m_list.m_drawn[i];
        const int index = 3 + static_cast<int>(i);
        EXPECT_EQ(d.CtlType, ODT_LISTBOX);
        EXPECT_EQ(d.itemID, static_cast<UINT>(index));
        EXPECT_EQ(d.rcItem.top, static_cast<int>(i) * kItemHeight);
        EXPECT_EQ(d.itemState, index == 7 ? (ODS_SELECTED | ODS_FOCUS) : 0u) << index;
    }
}

TEST_F(ListBoxTest, APlainListTakesItsFontsHeightAnOwnerDrawnOneKeepsItsOwn)
{
    CFont big;
    big.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_list.SetFont(&big);
    // The fixed owner-drawn list keeps the height set in SetUp whatever its font.
    EXPECT_EQ(m_list.GetItemHeight(0), kItemHeight);
    CListBox plain;
    ASSERT_TRUE(plain.Create(&m_parent, CRect(120, 10, 180, 90), 2, WS_CHILD | WS_VISIBLE));
    const int small = plain.GetItemHeight(0);
    plain.SetFont(&big);
    // A height of -24 asks for 24-pixel characters, so a plain list's items grow to at least that.
    EXPECT_GE(plain.GetItemHeight(0), 24);
    EXPECT_GT(plain.GetItemHeight(0), small);
}
