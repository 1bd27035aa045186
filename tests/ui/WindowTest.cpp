// Windows as the original platform makes them: owned pop-ups, extended styles
// and z-order, the edit's creation text and border, visibility and font
// messages, sizes and activation, the Qt timers of a wrapped widget, and a message map that changes
// while it dispatches.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Font.h"
#include "platform/ui/WndBridge.h"

#include <QImage>

#include <memory>

namespace {

// A private message id above WM_USER, used by the handler-replacement test.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kMessageBoxTemplate = 115;

// Counts the widget's own Qt timer events, separately from the window's SetTimer timers.
class CTimerCountingWidget : public QWidget {
public:
    using QWidget::QWidget;
    int m_ticks = 0;

protected:
    void timerEvent(QTimerEvent*) override { ++m_ticks; }
};

// A window over a widget class that runs timers of its own, as Qt's do.
class CWrappingWnd : public CWnd {
public:
    std::vector<UINT_PTR> m_fired;
    // The cast holds because CreateWidget builds the widget on CTimerCountingWidget.
    CTimerCountingWidget* Counter() const { return static_cast<CTimerCountingWidget*>(GetWidget()); }

protected:
    // Builds the window's widget as a CWndWidget over the counting class, so the widget can run Qt
    // timers of its own next to the window's timers.
    QWidget* CreateWidget(QWidget* parent) override { return new CWndWidget<CTimerCountingWidget>(this, parent); }
    void OnTimer(UINT_PTR nIDEvent) override { m_fired.push_back(nIDEvent); }
};

QImage Grab(CWnd& wnd)
{
    return wnd.GetWidget()->grab().toImage();
}

class WindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_top.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_child.Create(&m_top, CRect(10, 10, 110, 110), 1));
    }
    CRecordingWnd m_top;
    CRecordingWnd m_child;
};

} // namespace

TEST_F(WindowTest, APopupWithAParentIsATopLevelWindowItOwnsEvenWithTheChildStyle)
{
    CWnd popup;
    const CRect screen(600, 500, 700, 560);
    // WS_POPUP with a parent makes a separate top-level window owned by that parent, even with
    // WS_CHILD also set. Its rectangle is given in screen coordinates.
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST, &m_child, screen, 0, WS_POPUP | WS_CHILD | WS_VISIBLE));
    EXPECT_TRUE(popup.GetWidget()->isWindow()) << "not clipped inside its parent";
    EXPECT_EQ(popup.GetParent(), &m_child);
    CRect rect;
    popup.GetWindowRect(&rect);
    EXPECT_EQ(rect, screen);
    EXPECT_TRUE(popup.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOPMOST);

    // wndNoTopMost removes the stays-on-top hint. The window must still be visible afterwards,
    // because changing Qt window flags hides a widget.
    popup.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(popup.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup.IsWindowVisible());
}

TEST_F(WindowTest, SetWindowPosPutsAWindowRightBehindTheOneGiven)
{
    CWnd a, b, c;
    for (CWnd* w : {&a, &b, &c})
        ASSERT_TRUE(w->Create(&m_top, CRect(150, 10, 200, 60), 0));
    // Qt lists a widget's children from bottom to top, so this yields the stacking order of a, b
    // and c and leaves out m_child.
    auto order = [&] {
        std::vector<CWnd*> bottomToTop;
        for (QObject* object : m_top.GetWidget()->children())
            if (CWnd* wnd = CWnd::FromWidget(qobject_cast<QWidget*>(object)); wnd && wnd != &m_child)
                bottomToTop.push_back(wnd);
        return bottomToTop;
    };
    ASSERT_EQ(order(), (std::vector<CWnd*>{&a, &b, &c}));
    // Placing c right behind a puts c at the bottom, giving c, a, b.
    c.SetWindowPos(&a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<CWnd*>{&c, &a, &b}));
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<CWnd*>{&a, &b, &c}));
    // SWP_NOZORDER ignores the given window, so only the geometry changes: x 5, y 6, width 7,
    // height 8.
    b.SetWindowPos(&a, 5, 6, 7, 8, SWP_NOZORDER);
    EXPECT_EQ(order(), (std::vector<CWnd*>{&a, &b, &c}));
    EXPECT_EQ(b.GetWidget()->geometry(), QRect(5, 6, 7, 8));
}

TEST_F(WindowTest, AnEditKeepsItsCreationTextAndDrawsItsBorder)
{
    CEdit plain, bordered;
    // The text passed to Create is set without marking the edit modified and without notifying the
    // parent.
    ASSERT_TRUE(plain.Create(&m_top, CRect(150, 10, 250, 30), 5, WS_CHILD | WS_VISIBLE, "12.5"));
    ASSERT_TRUE(bordered.Create(&m_top, CRect(150, 40, 250, 60), 6, WS_CHILD | WS_VISIBLE | WS_BORDER, "x"));
    EXPECT_EQ(plain.GetWindowText(), "12.5");
    EXPECT_FALSE(plain.GetModify());
    EXPECT_TRUE(m_top.Of(WM_COMMAND).empty()) << "creation sends no EN_CHANGE";

    const QImage withBorder = Grab(bordered), without = Grab(plain);
    // The bordered edit is 100 by 20 pixels, so its corners are (0, 0) and (99, 19). The middle of
    // the top edge and the middle of the left edge must be black too.
    for (QPoint corner : {QPoint(0, 0), QPoint(99, 19), QPoint(50, 0), QPoint(0, 10)})
        EXPECT_EQ(withBorder.pixelColor(corner), QColor(Qt::black)) << corner.x() << "," << corner.y();
    EXPECT_NE(without.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(WindowTest, AWrappedWidgetKeepsItsOwnQtTimers)
{
    CWrappingWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_top, CRect(150, 10, 200, 60), 0));
    // The window's timer 7 and the widget's own Qt timer both fire every 10 ms. The count check
    // below shows that only id 7 ever reaches OnTimer.
    wnd.SetTimer(7, 10);
    wnd.Counter()->startTimer(10);
    ASSERT_TRUE(WaitUntil([&] { return wnd.Counter()->m_ticks >= 2 && wnd.m_fired.size() >= 2; }));
    EXPECT_EQ(std::count(wnd.m_fired.begin(), wnd.m_fired.end(), 7u), static_cast<long>(wnd.m_fired.size()));
}

TEST_F(WindowTest, AHandlerThatReplacesItselfRunsToItsEnd)
{
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> weak = token;
    bool aliveToTheEnd = false;
    // Once token is reset, this handler holds its only owner, so weak expires exactly when the
    // handler is destroyed. Replacing the handler during its own run must not destroy it before it
    // returns.
    m_top.OnMessage(kPing, [this, token, weak, &aliveToTheEnd](WPARAM, LPARAM) {
        m_top.OnMessage(kPing, [](WPARAM, LPARAM) { return LRESULT(2); });
        aliveToTheEnd = !weak.expired();
        return LRESULT(1);
    });
    token.reset();
    EXPECT_EQ(m_top.SendMessage(kPing), 1);
    EXPECT_TRUE(aliveToTheEnd) << "the running handler was destroyed under itself";
    // The replacement answers from the next message on.
    EXPECT_EQ(m_top.SendMessage(kPing), 2);

    bool notifyAlive = false;
    auto notifyToken = std::make_shared<int>(1);
    std::weak_ptr<int> notifyWeak = notifyToken;
    m_top.OnNotify(1, 9, [this, notifyToken, notifyWeak, &notifyAlive](NMHDR*) {
        m_top.OnNotify(1, 9, [](NMHDR*) { return LRESULT(0); });
        notifyAlive = !notifyWeak.expired();
        return LRESULT(0);
    });
    notifyToken.reset();
    // m_child has id 1, so its notification code 9 reaches m_top's OnNotify(1, 9) handler, which
    // replaces itself in the same way.
    m_child.SendNotifyToParent(9);
    EXPECT_TRUE(notifyAlive);
}

TEST_F(WindowTest, ShowWindowTellsTheWindowOnlyWhenItsVisibilityChanges)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_top, CRect(150, 10, 200, 60), 0, WS_CHILD | WS_VISIBLE));
    // SW_SHOW on a window that is already visible, and the second SW_HIDE, change nothing and send
    // nothing, so only three messages remain.
    wnd.ShowWindow(SW_SHOW);
    wnd.ShowWindow(SW_HIDE);
    wnd.ShowWindow(SW_HIDE);
    wnd.ShowWindow(SW_SHOWNORMAL);
    const auto shows = wnd.Of(WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].wParam, WPARAM(TRUE)) << "created visible";
    EXPECT_EQ(shows[1].wParam, WPARAM(FALSE));
    EXPECT_EQ(shows[2].wParam, WPARAM(TRUE));
}

TEST_F(WindowTest, AHiddenWindowHearsItsNewSizeAtOnce)
{
    class CSizeRecordingWnd : public CWnd {
    public:
        std::vector<CSize> m_sizes;

    protected:
        void OnSize(UINT, int cx, int cy) override { m_sizes.emplace_back(cx, cy); }
    };
    CSizeRecordingWnd popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST, &m_child, CRect(), 0, WS_POPUP));
    // The popup is created hidden with an empty rectangle. Moving it to 100 by 60 sends the new
    // size at once.
    popup.MoveWindow(CRect(600, 500, 700, 560), FALSE);
    EXPECT_EQ(popup.m_sizes, (std::vector<CSize>{{100, 60}})) << "before it shows";
    popup.ShowWindow(SW_SHOWNORMAL);
    Pump();
    EXPECT_EQ(popup.m_sizes.size(), 1u) << "and not again when it shows";
}

TEST_F(WindowTest, FocusOrAPressActivatesItsWindowAndHidingTheActiveOneActivatesItsOwner)
{
    CWnd popup;
    CEdit edit;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST, &m_child, CRect(600, 500, 700, 560), 0, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(edit.Create(&popup, CRect(0, 0, 100, 20), 2, WS_CHILD | WS_VISIBLE));
    Pump(); // the offscreen platform activates a window that shows
    Activate(m_top);
    ASSERT_EQ(QApplication::activeWindow(), m_top.GetWidget());

    // Focusing the edit inside the popup makes the popup the active window.
    edit.SetFocus();
    EXPECT_EQ(QApplication::activeWindow(), popup.GetWidget());
    EXPECT_EQ(CWnd::GetFocus(), &edit);

    // Hiding the active popup hands activation to the top-level window of its owner, which is
    // m_top.
    popup.ShowWindow(SW_HIDE);
    EXPECT_EQ(QApplication::activeWindow(), m_top.GetWidget());

    popup.ShowWindow(SW_SHOWNORMAL);
    Pump(); // the offscreen platform activates a window that shows
    // (5, 150) lies in m_top outside m_child, which spans 10 to 110.
    user::Click(m_top, {5, 150});
    EXPECT_EQ(QApplication::activeWindow(), m_top.GetWidget());
    // (50, 40) lies in the popup below the edit, which is 20 pixels tall, so the press lands on
    // the popup itself.
    user::Click(popup, {50, 40});
    EXPECT_EQ(QApplication::activeWindow(), popup.GetWidget()) << "a press on a window that takes no focus";
}

TEST_F(WindowTest, AControlMayKeepItsOwnFontAgainstSetFont)
{
    CFont parentFont, ownFont;
    parentFont.CreatePointFont(80, "Arial");
    ownFont.CreatePointFont(120, "Arial");
    // A child with no font of its own reports its parent's font.
    m_top.SetFont(&parentFont);
    EXPECT_EQ(m_child.GetFont(), &parentFont) << "inherited";

    // The child ignores WM_SETFONT and answers WM_GETFONT itself. SetFont still sends the message
    // once, but GetFont returns the child's own font.
    m_child.OnMessage(WM_SETFONT, [](WPARAM, LPARAM) { return LRESULT(0); }); // refuses other fonts
    m_child.OnMessage(WM_GETFONT, [&](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&ownFont); });
    m_child.SetFont(&parentFont);
    EXPECT_EQ(m_child.GetFont(), &ownFont);
    EXPECT_EQ(m_child.Of(WM_SETFONT).size(), 1u);
}

TEST_F(WindowTest, ADialogsParentMayBeSetAfterItsConstruction)
{
    CDialog dialog(kMessageBoxTemplate);
    EXPECT_EQ(dialog.GetParentWnd(), nullptr);
    // A parent set after construction is the window's parent while the dialog is open, and is
    // still reported after the dialog closes.
    dialog.SetParentWnd(&m_top);
    CWnd* parentWhileOpen = nullptr;
    CDialog::SetModalResponder([&](CDialog& d) {
        parentWhileOpen = d.GetParent();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(parentWhileOpen, &m_top);
    EXPECT_EQ(dialog.GetParentWnd(), &m_top);
}

TEST_F(WindowTest, GetDlgItemLooksOnlyAtDirectChildren)
{
    CWnd inner, nested, own;
    ASSERT_TRUE(inner.Create(&m_top, CRect(150, 10, 250, 110), 7, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(nested.Create(&inner, CRect(0, 0, 20, 20), 9, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(m_top.GetDlgItem(9), nullptr); // a grandchild with the id is not the top's item
    ASSERT_TRUE(own.Create(&m_top, CRect(260, 10, 280, 30), 9, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(m_top.GetDlgItem(9), &own);
    // Each window looks up the id among its own children only, so id 9 resolves to a different
    // window from m_top than from inner.
    EXPECT_EQ(inner.GetDlgItem(9), &nested);
}
