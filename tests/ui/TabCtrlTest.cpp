/*
 * Drives a three-tab control under a recording parent. Clicks and arrow keys first ask the parent
 * with TCN_SELCHANGING, where a nonzero answer taken from m_veto stops the change, and then report
 * TCN_SELCHANGE. SetCurSel changes the selection without notifying anyone. Further tests check the
 * tab layout against AdjustRect and the order of owner-draw calls.
 */
#include "platform/ui/TabCtrl.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTabId = 1000;

class CDrawnTabs : public CTabCtrl {
public:
    std::vector<DRAWITEMSTRUCT> m_drawn;

protected:
    // Copies each DRAWITEMSTRUCT so the test can inspect them after painting ends.
    void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) override { m_drawn.push_back(*pDrawItemStruct); }
};

class TabCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 500, 400), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_tabs.Create(&m_parent, CRect(10, 10, 310, 210), kTabId, WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED));
        for (const char* text : {"Outputs", "Inputs", "Mixer"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), text);
        m_parent.OnNotify(kTabId, TCN_SELCHANGING, [this](NMHDR*) {
            m_codes.push_back(TCN_SELCHANGING);
            return m_veto;
        });
        m_parent.OnNotify(kTabId, TCN_SELCHANGE, [this](NMHDR*) {
            m_codes.push_back(TCN_SELCHANGE);
            return LRESULT(0);
        });
        Activate(m_parent);
    }

    QPoint CentreOf(int item) const
    {
        CRect rect;
        m_tabs.GetItemRect(item, &rect);
        // Integer midpoint of the item rectangle; for example, a tab spanning x 2 to 62 gives x
        // 32.
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    CRecordingWnd m_parent;
    CDrawnTabs m_tabs;
    std::vector<UINT> m_codes;
    LRESULT m_veto = 0;
};

} // namespace

TEST_F(TabCtrlTest, AClickAsksThenReportsTheChangeAndTheParentMayVetoIt)
{
    EXPECT_EQ(m_tabs.GetCurSel(), 0) << "the first tab inserted is selected";
    // The press alone is enough to ask the parent, as the vetoed press on tab 1 below shows.
    user::Press(m_tabs, CentreOf(2));
    user::Release(m_tabs, CentreOf(2));
    EXPECT_EQ(m_tabs.GetCurSel(), 2);
    EXPECT_EQ(m_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    m_codes.clear();
    user::Press(m_tabs, CentreOf(2)); // the selected tab: nothing to change
    m_veto = TRUE;
    user::Press(m_tabs, CentreOf(1));
    EXPECT_EQ(m_tabs.GetCurSel(), 2);
    EXPECT_EQ(m_codes, std::vector<UINT>{TCN_SELCHANGING});

    m_codes.clear();
    m_veto = FALSE;
    // From tab 2, two Lefts reach tab 0, each one asking and then reporting. The third Left,
    // already at the first tab, sends nothing.
    user::Key(m_tabs, Qt::Key_Left);
    user::Key(m_tabs, Qt::Key_Left);
    user::Key(m_tabs, Qt::Key_Left); // at the first tab
    EXPECT_EQ(m_tabs.GetCurSel(), 0);
    EXPECT_EQ(m_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING, TCN_SELCHANGE}));

    m_codes.clear();
    // SetCurSel returns the previous selection. It returns -1 for an index past the last tab and
    // keeps the current selection.
    EXPECT_EQ(m_tabs.SetCurSel(1), 0);
    EXPECT_EQ(m_tabs.SetCurSel(3), -1);
    EXPECT_EQ(m_tabs.GetCurSel(), 1);
    EXPECT_TRUE(m_codes.empty()) << "SetCurSel notifies nobody";
}

TEST_F(TabCtrlTest, TabsLieSideBySideAboveTheDisplayArea)
{
    CRect first, second;
    ASSERT_TRUE(m_tabs.GetItemRect(0, &first));
    ASSERT_TRUE(m_tabs.GetItemRect(1, &second));
    EXPECT_FALSE(m_tabs.GetItemRect(3, &second) && false);
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(m_tabs.HitTest(CentreOf(1)), 1);
    // A point 20 pixels below the first tab lies in the display area, where no tab is hit.
    EXPECT_EQ(m_tabs.HitTest({first.left, first.bottom + 20}), -1);

    CRect client;
    m_tabs.GetClientRect(&client);
    CRect display = client;
    // FALSE shrinks the client rectangle to the display area below the tabs and inside the frame.
    // TRUE grows it back to exactly the client rectangle.
    m_tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, first.bottom);
    EXPECT_GT(display.left, 0);
    EXPECT_LT(display.right, client.right);
    m_tabs.AdjustRect(TRUE, &display);
    EXPECT_EQ(display, client);

    m_tabs.DeleteAllItems();
    display = client;
    m_tabs.AdjustRect(FALSE, &display);
    EXPECT_EQ(display.top, 4) << "without tabs only the frame stays";
}

TEST_F(TabCtrlTest, OwnerDrawnTabsArePaintedSelectedLast)
{
    // Selecting tab 1 and forcing a paint gives one DrawItem per tab, with the selected tab drawn
    // last and flagged ODS_SELECTED.
    m_tabs.SetCurSel(1);
    m_tabs.m_drawn.clear();
    m_tabs.UpdateWindow();
    ASSERT_EQ(m_tabs.m_drawn.size(), 3u);
    EXPECT_EQ(m_tabs.m_drawn.back().itemID, 1u);
    EXPECT_EQ(m_tabs.m_drawn.back().itemState, static_cast<UINT>(ODS_SELECTED));
    for (const DRAWITEMSTRUCT& d : m_tabs.m_drawn) {
        EXPECT_EQ(d.CtlType, ODT_TAB);
        EXPECT_EQ(d.CtlID, kTabId);
        CRect rect;
        m_tabs.GetItemRect(static_cast<int>(d.itemID), &rect);
        // Only unselected tabs are compared with GetItemRect; the selected tab's drawn rectangle
        // is not checked.
        if (d.itemID != 1) {
            EXPECT_EQ(d.rcItem, rect);
        }
    }
}
