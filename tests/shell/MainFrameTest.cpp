/*
 * Checks the main frame window as it comes up with a child frame and a placeholder view inside it.
 * It covers the frame's borderless size, clip region, title and centred position, how restoring
 * and a display change bring those back, and which background picture the view paints for the
 * current language. The fixture creates the frame, then the child inside it, then the view inside
 * the child, shows the frame and pumps events, so each test starts from a laid-out window.
 * TearDown clears the main-window pointer and the language flag so neither carries into the next
 * test.
 */
#include "support/UiTestHelpers.h"

#include "app/AppState.h"
#include "platform/ui/Resources.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "support/PlaceholderView.h"

#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The expected clip region is the 1204 by 699 frame less two pixels on every side: 1200 by 695,
// starting at (2, 2).
const QRegion kVisible(2, 2, 1200, 695);

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.LoadFrame());
        ASSERT_TRUE(m_child.Create(&m_frame));
        ASSERT_TRUE(m_view.Create(&m_child));
        m_child.ResizeToFit(m_view);
        m_frame.ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        AfxSetMainWnd(nullptr);
        g_languageRussian = 0;
    }
    QWidget* Frame() { return m_frame.GetWidget(); }

    CMainFrame m_frame;
    CChildFrame m_child;
    CPlaceholderView m_view;
};

} // namespace

TEST_F(MainFrameTest, IsABorderlessCentredWindowClippedTwoPixelsIn)
{
    EXPECT_EQ(AfxGetMainWnd(), &m_frame);
    EXPECT_EQ(Frame()->size(), QSize(1204, 699));
    EXPECT_TRUE(Frame()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Frame()->mask(), kVisible);
    EXPECT_EQ(m_frame.GetWindowText(), "Torvik");
    const QRect area = Frame()->screen()->availableGeometry();
    // Centred by integer division on the available area; for example, an area of 1920 by 1040 at
    // (0, 0) gives (716 / 2, 341 / 2) = (358, 170).
    EXPECT_EQ(Frame()->pos(), QPoint(area.x() + (area.width() - 1204) / 2, area.y() + (area.height() - 699) / 2));
    CRect child;
    m_child.GetClientRect(&child);
    EXPECT_EQ(child, CRect(0, 0, 1204, 699)) << "the child frame shrinks to the view";
}

TEST_F(MainFrameTest, RestoringRebuildsTheRegionAndTheTitle)
{
    m_frame.ShowWindow(SW_MINIMIZE);
    Pump();
    // The mask and title are spoiled while the frame is minimized, so the restore itself must
    // rebuild both.
    Frame()->setMask(QRegion(0, 0, 10, 10));
    m_frame.SetWindowText("other");
    m_frame.ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_EQ(Frame()->mask(), kVisible);
    EXPECT_EQ(m_frame.GetWindowText(), "Torvik");
    EXPECT_EQ(Frame()->size(), QSize(1204, 699));
}

TEST_F(MainFrameTest, ADisplayChangeBringsItToTheTopLeftCorner)
{
    m_frame.ShowWindow(SW_HIDE);
    // The frame is hidden first so the test can see the display change show it again; the handler
    // answers 1.
    EXPECT_EQ(m_frame.SendMessage(WM_DISPLAYCHANGE, 32, 0), 1);
    EXPECT_EQ(Frame()->pos(), QPoint(0, 0));
    EXPECT_EQ(Frame()->size(), QSize(1204, 699));
    EXPECT_TRUE(m_frame.IsWindowVisible());
}

TEST_F(MainFrameTest, TheViewShowsTheBackgroundOfTheLanguage)
{
    const QImage english = LoadPicture(CPlaceholderView::kBackgroundEn);
    const QImage russian = LoadPicture(CPlaceholderView::kBackgroundRu);
    ASSERT_EQ(english.size(), QSize(1204, 699));
    ASSERT_NE(english, russian);
    EXPECT_EQ(m_view.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32), english);
    // The view reads the flag when it paints, so the next grab shows the Russian picture with no
    // other call.
    g_languageRussian = 1;
    EXPECT_EQ(m_view.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32), russian);
}
