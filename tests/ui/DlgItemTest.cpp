// GetDlgItem finds a window's own child by id, never a grandchild that a
// nested dialog gives the same id (the output page's strips reuse ids of the
// main view's form).
#include "support/UiTestHelpers.h"

TEST(DlgItemTest, OnlyTheWindowsOwnChildrenAreSearched)
{
    CWnd top;
    CWnd page;
    CWnd inPage;
    CWnd sameIdInPage;
    CWnd own;
    ASSERT_TRUE(top.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_POPUP));
    ASSERT_TRUE(page.Create(&top, CRect(0, 0, 200, 100), 1, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(sameIdInPage.Create(&page, CRect(0, 0, 20, 20), 7, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(inPage.Create(&page, CRect(30, 0, 50, 20), 9, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(own.Create(&top, CRect(210, 0, 230, 20), 7, WS_CHILD | WS_VISIBLE)); // after the page's

    EXPECT_EQ(top.GetDlgItem(7), &own);
    EXPECT_EQ(top.GetDlgItem(1), &page);
    EXPECT_EQ(top.GetDlgItem(9), nullptr) << "a grandchild";
    EXPECT_EQ(page.GetDlgItem(7), &sameIdInPage);
    EXPECT_EQ(page.GetDlgItem(9), &inPage);
}
