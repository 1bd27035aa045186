// Drawing outside a paint through a window's kept surface.
#include "support/MemoryPicture.h"
#include "support/UiTestHelpers.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/PaintDC.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A window that paints itself in one colour and counts its paints.
class CPlainWnd : public CWnd {
public:
    explicit CPlainWnd(COLORREF color) : m_color(color) {}
    int m_paints = 0;
    COLORREF m_color;

protected:
    // Fills the whole client area, so every paint covers client drawing in whatever part it
    // repaints.
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, m_color);
        ++m_paints;
    }
};

// Reads a pixel from a grab of the widget as shown, so tests see what appears on screen.
COLORREF Shown(CWnd& wnd, int x, int y)
{
    return RefFromQColor(wnd.GetWidget()->grab().toImage().pixelColor(x, y));
}

} // namespace

TEST(KeptSurface, ClientDrawingIsShownAtTheNextPaintAndStays)
{
    CPlainWnd wnd(kBlue);
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 40, 30), 0, WS_POPUP | WS_VISIBLE));
    // A kept surface holds drawing done outside OnPaint. Without one, a client context draws
    // nothing, as the next test checks.
    wnd.KeepSurface();
    // Waits for the first paint, so the surface is blue before the red square is drawn.
    ASSERT_TRUE(WaitUntil([&] { return wnd.m_paints > 0; }));
    const int paints = wnd.m_paints;

    CDC* dc = wnd.GetDC();
    dc->FillSolidRect(5, 5, 10, 10, kRed);
    wnd.ReleaseDC(dc);
    Pump();
    EXPECT_EQ(Shown(wnd, 6, 6), kRed);
    EXPECT_EQ(Shown(wnd, 30, 20), kBlue);
    EXPECT_EQ(wnd.m_paints, paints) << "shown from the surface, not painted again";

    // A repaint the window was not asked for, and a paint of another area,
    // leave the drawing where it is.
    wnd.GetWidget()->update();
    Pump();
    const CRect other(20, 0, 40, 30);
    wnd.m_color = kGreen;
    // Only the right part is invalidated. Green covers (30, 20), while the red square at (6, 6)
    // and the blue at (2, 20) stay.
    wnd.InvalidateRect(&other);
    wnd.UpdateWindow();
    EXPECT_EQ(Shown(wnd, 6, 6), kRed);
    EXPECT_EQ(Shown(wnd, 30, 20), kGreen);
    EXPECT_EQ(Shown(wnd, 2, 20), kBlue);

    // Invalidating the whole window paints over it.
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(Shown(wnd, 6, 6), kGreen);
}

TEST(KeptSurface, WithoutOneAClientContextDrawsNothing)
{
    CPlainWnd wnd(kBlue);
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 40, 30), 0, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(WaitUntil([&] { return wnd.m_paints > 0; }));
    {
        CClientDC dc(&wnd);
        // Without a kept surface the context reports that it is not drawing, and the fill is
        // dropped.
        EXPECT_FALSE(dc.IsDrawing());
        dc.FillSolidRect(5, 5, 10, 10, kRed);
    }
    Pump();
    EXPECT_EQ(Shown(wnd, 6, 6), kBlue);
}

TEST(KeptSurface, AControlCopiesTheParentsPixelsUnderIt)
{
    // With or without a kept parent surface, BitBlt from the parent's context copies the pixels it
    // shows.
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept parent" : "parent without a surface");
        CPlainWnd parent(kGreen);
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 60, 40), 0, WS_POPUP | WS_VISIBLE));
        if (kept)
            parent.KeepSurface();
        ASSERT_TRUE(WaitUntil([&] { return parent.m_paints > 0; }));
        if (kept) {
            CClientDC dc(&parent);
            // The copy starts at (10, 10), so this parent pixel lands at (2, 2) in the saved
            // picture.
            dc.FillSolidRect(12, 12, 1, 1, kRed);
        }
        // The blue fill makes any area the copy missed stand out.
        MemoryPicture saved(10, 10, kBlue);
        CClientDC parentDC(&parent);
        ASSERT_TRUE(saved.dc.BitBlt(0, 0, 10, 10, &parentDC, 10, 10, SRCCOPY));
        EXPECT_EQ(saved.At(5, 5), kGreen);
        EXPECT_EQ(saved.At(2, 2), kept ? kRed : kGreen);
    }
}
