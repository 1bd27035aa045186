// GetDlgItem finds a window's own control before a control of a child
// dialog with the same id.
#include "support/UiTestHelpers.h"

#include "platform/ui/Wnd.h"

TEST(DlgItem, OwnControlBeforeAGrandchildWithTheSameId)
{
    CWnd top;
    ASSERT_TRUE(top.Create(nullptr, CRect(0, 0, 200, 100), 0, WS_POPUP));
    CWnd page;
    ASSERT_TRUE(page.Create(&top, CRect(0, 0, 100, 100), 7));
    CWnd nested;
    ASSERT_TRUE(nested.Create(&page, CRect(0, 0, 10, 10), 42));
    CWnd own;
    ASSERT_TRUE(own.Create(&top, CRect(120, 0, 130, 10), 42));

    EXPECT_EQ(top.GetDlgItem(42), &own);
    EXPECT_EQ(page.GetDlgItem(42), &nested);
    EXPECT_EQ(top.GetDlgItem(43), nullptr);
}
