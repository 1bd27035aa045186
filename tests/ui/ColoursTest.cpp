// How controls come to their colours: the colour request (the control
// answers, then its parent may change the context) as a static, an edit and a
// dialog paint with it, and the background erase of a paint.
#include "support/UiTestHelpers.h"

#include "platform/ui/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

#include <QImage>

namespace {

// Distinct pure colours, so each counted pixel can be traced to the one request that set it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Counts exact matches only; blended edges of text are not counted, which is why the text checks
// use lower bounds.
int CountPixels(const QImage& image, COLORREF color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == QColorFromRef(color);
    return n;
}

// A control that answers its own colour request: red text, opaque, on a blue brush.
template <class Base>
class CSelfColoured : public Base {
public:
    CBrush m_brush{kBlue};
    bool m_hollow = false;

protected:
    // In hollow mode it returns the stock null brush, so nothing fills behind the text and the
    // parent shows through; the white text tells that mode apart from the opaque red one.
    HBRUSH CtlColor(CDC* pDC, UINT) override
    {
        pDC->SetTextColor(m_hollow ? kWhite : kRed);
        pDC->SetBkMode(m_hollow ? TRANSPARENT : OPAQUE);
        pDC->SetBkColor(kBlue);
        return m_hollow ? static_cast<CBrush*>(GetStockObject(NULL_BRUSH)) : &m_brush;
    }
};

// A parent on a yellow background that keeps its control's brush but may
// change the text colour afterwards.
class CColourParent : public CWnd {
public:
    bool m_override = false;
    std::vector<UINT> m_types;

protected:
    // Records each request's type so tests can see which kind of control asked. The base answer is
    // taken first so the control's own brush survives. Only the text colour is changed afterwards,
    // so the override must follow the base call to win.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        m_types.push_back(nCtlColor);
        HBRUSH brush = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        if (m_override)
            pDC->SetTextColor(kGreen);
        return brush;
    }
};

class CEraseWnd : public CRecordingWnd {
public:
    bool m_skipErase = false;

protected:
    // Returning TRUE reports the background as erased without painting it, so whatever lay beneath
    // stays visible.
    BOOL OnEraseBkgnd(CDC* pDC) override { return m_skipErase ? TRUE : CWnd::OnEraseBkgnd(pDC); }
};

class ColoursTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(100, 100, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        m_parent.SetBackgroundColor(kYellow);
        // CreatePointFont takes tenths of a point: a 14-point font, large enough that "WWW" clears
        // the text thresholds.
        m_font.CreatePointFont(140, "Arial");
        m_parent.SetFont(&m_font, FALSE);
    }
    static QImage Grab(CWnd& wnd) { return wnd.GetWidget()->grab().toImage(); }

    CColourParent m_parent;
    CFont m_font;
};

} // namespace

// The request is made at paint time, so each grab repeats it and picks up a changed override.
TEST_F(ColoursTest, AStaticPaintsWithItsOwnAnswerThenItsParentsOverride)
{
    CSelfColoured<CStatic> label;
    ASSERT_TRUE(label.Create(&m_parent, CRect(10, 10, 110, 40), 1, WS_CHILD | WS_VISIBLE, "WWW"));
    QImage image = Grab(label);
    EXPECT_GT(CountPixels(image, kBlue), 100) << "the control's brush";
    EXPECT_GT(CountPixels(image, kRed), 20) << "the control's text colour";
    EXPECT_EQ(m_parent.m_types, (std::vector<UINT>{CTLCOLOR_STATIC}));

    m_parent.m_override = true;
    image = Grab(label);
    EXPECT_EQ(CountPixels(image, kRed), 0);
    EXPECT_GT(CountPixels(image, kGreen), 20) << "the parent's text colour wins";
    EXPECT_GT(CountPixels(image, kBlue), 100) << "the control's brush stays";
}

TEST_F(ColoursTest, AnEditWithAHollowBrushShowsItsParentThroughItsText)
{
    CSelfColoured<CEdit> edit;
    edit.m_hollow = true;
    ASSERT_TRUE(edit.Create(&m_parent, CRect(10, 50, 110, 80), 2, WS_CHILD | WS_VISIBLE, "WWW"));
    // The parent is grabbed and cut to the edit's rectangle, so the yellow behind the hollow brush
    // is part of the picture.
    QImage image = Grab(m_parent).copy(QRect(10, 50, 100, 30));
    EXPECT_GT(CountPixels(image, kYellow), 1000) << "the parent's background shows";
    EXPECT_GT(CountPixels(image, kWhite), 20) << "the control's text colour";
    EXPECT_EQ(m_parent.m_types.back(), CTLCOLOR_EDIT);

    m_parent.m_override = true;
    // Marks the edit for repainting so the next grab of the parent makes a new request that sees
    // the override.
    edit.Invalidate();
    image = Grab(m_parent).copy(QRect(10, 50, 100, 30));
    EXPECT_EQ(CountPixels(image, kWhite), 0);
    EXPECT_GT(CountPixels(image, kGreen), 20);

    edit.SetReadOnly(TRUE);
    // The grab only forces a paint so that a new request is recorded; its image is not used.
    Grab(edit);
    EXPECT_EQ(m_parent.m_types.back(), CTLCOLOR_STATIC) << "a read-only edit asks as a static";
}

TEST_F(ColoursTest, ADialogFillsItsBackgroundWithTheBrushOfItsOwnRequest)
{
    class CBlueDialog : public CDialog {
    public:
        CBlueDialog() : CDialog(115) {}
        CBrush m_brush{kBlue};

    protected:
        // CTLCOLOR_DLG asks for the dialog's own background; every other request keeps the base
        // answer.
        HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
        {
            HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
            return nCtlColor == CTLCOLOR_DLG ? &m_brush : brush;
        }
    } dialog;
    ASSERT_TRUE(dialog.Create(115, &m_parent));
    const QImage image = Grab(dialog);
    EXPECT_EQ(image.pixelColor(1, 1), QColorFromRef(kBlue));
}

TEST_F(ColoursTest, APaintErasesFirstUnlessOnlyPaintsWithoutErasingWereAsked)
{
    CEraseWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_parent, CRect(10, 10, 60, 60), 3));
    wnd.SetBackgroundColor(kRed);
    Activate(m_parent);
    // The first erase comes through the event loop after the window is shown, so the test waits
    // for it before checking the red.
    ASSERT_TRUE(WaitUntil([&] { return !wnd.Of(WM_ERASEBKGND).empty(); }));
    EXPECT_EQ(Grab(m_parent).pixelColor(20, 20), QColorFromRef(kRed));

    // Clears the record, invalidates, then paints at once with UpdateWindow and counts the erases
    // of that single paint.
    auto erasesAfter = [&](const std::function<void()>& invalidate) {
        wnd.m_messages.clear();
        invalidate();
        wnd.UpdateWindow();
        return wnd.Of(WM_ERASEBKGND).size();
    };
    EXPECT_EQ(erasesAfter([&] { wnd.Invalidate(FALSE); }), 0u);
    EXPECT_EQ(erasesAfter([&] { wnd.Invalidate(TRUE); }), 1u);
    // Both invalidations merge into one pending paint; because one of them asked for erasing, that
    // paint erases exactly once.
    EXPECT_EQ(erasesAfter([&] {
                  wnd.Invalidate(FALSE);
                  wnd.Invalidate(TRUE);
              }),
              1u);
    EXPECT_EQ(erasesAfter([&] { wnd.RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE); }), 1u);

    // From here the erase is skipped, so the red background is no longer painted at (20, 20).
    wnd.m_skipErase = true;
    EXPECT_NE(Grab(m_parent).pixelColor(20, 20), QColorFromRef(kRed)) << "a window that erases nothing shows beneath";
}
