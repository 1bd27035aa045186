// The device context's drawing rules, pixel by pixel on a small picture.
#include "platform/ui/DC.h"
#include "support/MemoryPicture.h"
#include "platform/ui/SysColors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture's ground colour; InkBox treats any other colour as ink.
constexpr COLORREF kGround = RGB(200, 200, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Reads a pixel back as a COLORREF so it compares directly with the constants above.
COLORREF At(const QImage& image, int x, int y)
{
    return RefFromQColor(image.pixelColor(x, y));
}

// The smallest rectangle around the pixels that are not the ground colour.
CRect InkBox(const QImage& image, COLORREF ground = kGround)
{
    // Starts from a null QRect and unites single pixels, so a picture of only ground colour gives
    // an empty CRect. Right and bottom lie one past the last ink, matching CRect's exclusive
    // edges.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != ground)
                box |= QRect(x, y, 1, 1);
    return CRect(box);
}

// A memory context on a 48 x 32 picture of the ground colour.
class DCTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dc.SetBkColor(RGB(255, 255, 255));
        // A negative height asks for a character height of 13 pixels, not a cell height.
        m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    }
    const QImage& Image() const { return m_picture.Image(); }
    // The cell a text was drawn in, shown by the opaque background.
    CRect TextCell(const std::function<void()>& draw)
    {
        // Background and text are both red and opaque, so the whole text cell becomes one solid
        // block and InkBox returns it. The picture must hold only ground colour when draw runs.
        m_dc.SelectObject(&m_font);
        m_dc.SetBkMode(OPAQUE);
        m_dc.SetBkColor(kRed);
        m_dc.SetTextColor(kRed);
        draw();
        return InkBox(Image());
    }

    // Every test draws through m_dc into this 48 x 32 picture, which starts filled with kGround.
    MemoryPicture m_picture{48, 32, kGround};
    CDC& m_dc = m_picture.dc;
    CFont m_font;
};

} // namespace

TEST_F(DCTest, ShapesLeaveOutTheirRightAndBottomEdges)
{
    const CPoint square[] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
    const CPoint corner[] = {{2, 3}, {12, 3}, {12, 9}};
    struct Case {
        const char* name;
        std::function<void(CDC&)> draw;
        CRect ink;
    };
    // Polyline's corner ends at (12, 9), so column 12 is inked from y 3 to 8 only, giving bottom
    // 9. Polygon also draws its closing edge, which inks (12, 9) and grows the box to (13, 10).
    const Case cases[] = {
        {"Rectangle", [](CDC& dc) { dc.Rectangle(2, 3, 12, 9); }, CRect(2, 3, 12, 9)},
        {"Rectangle, null pen",
         [](CDC& dc) {
             // Without a pen only the fill is drawn, and it stops one pixel short on the right and
             // bottom: CRect(2, 3, 11, 8).
             dc.SelectStockObject(NULL_PEN);
             dc.SelectStockObject(BLACK_BRUSH);
             dc.Rectangle(2, 3, 12, 9);
         },
         CRect(2, 3, 11, 8)},
        {"FillRect", [](CDC& dc) { dc.FillRect(CRect(2, 3, 12, 9), GetSysColorBrush(COLOR_WINDOWTEXT)); }, CRect(2, 3, 12, 9)},
        {"FillSolidRect, corners swapped", [](CDC& dc) { dc.FillSolidRect(CRect(12, 9, 2, 3), kRed); }, CRect(2, 3, 12, 9)},
        {"Ellipse", [](CDC& dc) { dc.Ellipse(2, 3, 12, 9); }, CRect(2, 3, 12, 9)},
        {"LineTo leaves out its end point",
         [](CDC& dc) {
             // Row 3 is inked from x 2 to 11; the end point (12, 3) is left out.
             dc.MoveTo(2, 3);
             dc.LineTo(12, 3);
         },
         CRect(2, 3, 12, 4)},
        {"Polyline leaves out its last point", [&](CDC& dc) { dc.Polyline(corner, 3); }, CRect(2, 3, 13, 9)},
        {"Polygon closes on its first point", [&](CDC& dc) { dc.Polygon(square, 4); }, CRect(2, 3, 13, 10)},
        {"Draw3dRect", [](CDC& dc) { dc.Draw3dRect(2, 3, 10, 6, kRed, kBlue); }, CRect(2, 3, 12, 9)},
        {"window origin", [](CDC& dc) {
             // Origin (-5, -1) puts logical (2, 3) at device (7, 4), so the ink moves by (5, 1).
             dc.SetWindowOrg(-5, -1);
             dc.Rectangle(2, 3, 12, 9);
         },
         CRect(7, 4, 17, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture per case keeps each case's ink apart from the others'.
        MemoryPicture picture(24, 16, kGround);
        c.draw(picture.dc);
        EXPECT_EQ(InkBox(picture.Image()), c.ink);
    }
}

TEST_F(DCTest, RectangleIsOutlinedWithThePenAndFilledWithTheBrush)
{
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CPen* oldPen = m_dc.SelectObject(&pen);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    // Outline corners such as (2, 3) and (11, 8) take the pen; inner pixels take the brush.
    m_dc.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(At(Image(), 2, 3), kRed);
    EXPECT_EQ(At(Image(), 11, 8), kRed);
    EXPECT_EQ(At(Image(), 3, 4), kBlue);
    EXPECT_EQ(At(Image(), 10, 7), kBlue);
    // Selecting the previous objects back restores the black pen and white brush.
    EXPECT_EQ(m_dc.SelectObject(oldPen), &pen);
    EXPECT_EQ(m_dc.SelectObject(oldBrush), &brush);
    m_dc.Rectangle(20, 3, 30, 9);
    EXPECT_EQ(At(Image(), 20, 3), RGB(0, 0, 0));
    EXPECT_EQ(At(Image(), 21, 4), RGB(255, 255, 255));
}

TEST_F(DCTest, Draw3dRectAndDrawEdgeColourTheirSides)
{
    // Draw3dRect takes a width and a height, so (2, 3, 10, 6) spans x 2 to 11 and y 3 to 8. The
    // top and left take the first colour, the right and bottom the second.
    m_dc.Draw3dRect(2, 3, 10, 6, kRed, kBlue);
    EXPECT_EQ(At(Image(), 2, 3), kRed);
    EXPECT_EQ(At(Image(), 10, 3), kRed);
    EXPECT_EQ(At(Image(), 11, 3), kBlue) << "the top-right corner belongs to the right side";
    EXPECT_EQ(At(Image(), 2, 8), kBlue) << "the bottom-left corner belongs to the bottom side";
    EXPECT_EQ(m_dc.GetBkColor(), kBlue) << "filled as FillSolidRect fills";

    // EDGE_SUNKEN draws two rings: outer shadow and highlight, inner dark shadow and light.
    // BF_ADJUST shrinks the rectangle by both rings, two pixels per side, giving (22, 5, 28, 11).
    CRect edge(20, 3, 30, 13);
    m_dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(edge, CRect(22, 5, 28, 11));
    EXPECT_EQ(At(Image(), 20, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(Image(), 21, 4), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(Image(), 29, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(Image(), 28, 11), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(Image(), 22, 5), kGround) << "no middle without BF_MIDDLE";
}

TEST_F(DCTest, TextOutPlacesTheCellByItsTopLeftCorner)
{
    TEXTMETRIC tm;
    CSize extent;
    // Metrics and extent are taken inside TextCell, after its font is selected, so they match what
    // TextOut draws. The cell's top-left is the point given to TextOut.
    const CRect cell = TextCell([&] {
        m_dc.GetTextMetrics(&tm);
        extent = m_dc.GetTextExtent("Hx");
        m_dc.TextOut(5, 7, "Hx");
    });
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_EQ(cell, CRect(CPoint(5, 7), extent));

    // In the transparent mode only the glyphs are drawn, inside the cell.
    m_dc.FillSolidRect(CRect(0, 0, 48, 32), kGround);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(5, 7, "Hx");
    const CRect ink = InkBox(Image());
    EXPECT_GE(ink.top, 7);
    EXPECT_LE(ink.bottom, 7 + tm.tmAscent) << "no descender in \"Hx\"";
    // The H's top lies at the baseline minus the cap height, that is 7 + ascent - capHeight,
    // within one pixel for rounding.
    EXPECT_NEAR(ink.top, 7 + tm.tmAscent - QFontMetrics(m_font.GetQFont()).capHeight(), 1) << "the top of the H";
}

// A new context holds the system font with the original platform's metrics;
// controls that size themselves from it (the grid's rows and first column)
// depend on them.
TEST_F(DCTest, TheSystemFontHasTheOriginalsMetrics)
{
    TEXTMETRIC tm;
    m_dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(m_dc.GetTextExtent(" ").cx, 3);
}

TEST_F(DCTest, ExtTextOutFillsItsOpaqueRectangleAndClips)
{
    m_dc.SelectObject(&m_font);
    // The mode is transparent, yet ETO_OPAQUE still fills the given rectangle with the background
    // colour.
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetBkColor(kBlue);
    const CRect band(2, 2, 44, 6);
    // ETO_CLIPPED keeps the glyphs of "Hello" inside the 4-pixel-high band, so no ink leaves it.
    m_dc.ExtTextOut(2, 2, ETO_OPAQUE | ETO_CLIPPED, &band, "Hello");
    EXPECT_EQ(InkBox(Image()), band) << "the text is clipped to the band";
    // (43, 5) is the band's last pixel, past the text, and is filled by the opaque rectangle.
    EXPECT_EQ(At(Image(), 43, 5), kBlue);
}

TEST_F(DCTest, DrawTextAlignsASingleLine)
{
    CSize extent;
    const CRect box(4, 2, 44, 30);
    struct Case {
        UINT format;
        CPoint (*topLeft)(const CRect&, CSize);
    };
    // Each case maps the box and the text extent to the expected cell. Centred text with a 14-wide
    // extent, for example, starts at 4 + (40 - 14) / 2 = 17. The last case lacks DT_SINGLELINE, so
    // DT_VCENTER has no effect and the text stays at the top.
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, [](const CRect& r, CSize) { return r.TopLeft(); }},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE,
         [](const CRect& r, CSize s) { return CPoint(r.left + (r.Width() - s.cx) / 2, r.top + (r.Height() - s.cy) / 2); }},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, [](const CRect& r, CSize s) { return CPoint(r.right - s.cx, r.bottom - s.cy); }},
        {DT_RIGHT | DT_VCENTER, [](const CRect& r, CSize s) { return CPoint(r.right - s.cx, r.top); }}, // one line only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The ground is restored before each case so TextCell sees only this case's cell.
        m_dc.FillSolidRect(CRect(0, 0, 48, 32), kGround);
        CRect rect = box;
        int height = 0;
        const CRect cell = TextCell([&] {
            extent = m_dc.GetTextExtent("Ab");
            height = m_dc.DrawText("Ab", &rect, c.format);
        });
        EXPECT_EQ(cell, CRect(c.topLeft(box, extent), extent));
        // DrawText returns the height from box.top to the text's bottom; for the bottom-aligned
        // case that is the full 28.
        EXPECT_EQ(height, cell.bottom - box.top);
    }
}

TEST_F(DCTest, DrawTextBreaksWordsAndMeasures)
{
    m_dc.SelectObject(&m_font);
    const CSize line = m_dc.GetTextExtent("ab cd");
    // The box is two pixels wider than "ab", too narrow for "ab cd", so word breaking gives two
    // lines.
    CRect calc(0, 0, m_dc.GetTextExtent("ab").cx + 2, 0);
    EXPECT_EQ(m_dc.DrawText("ab cd", &calc, DT_WORDBREAK | DT_CALCRECT), 2 * line.cy);
    EXPECT_EQ(calc, CRect(0, 0, m_dc.GetTextExtent("ab").cx, 2 * line.cy)) << "two lines, as wide as the wider";
    EXPECT_EQ(InkBox(Image()), CRect()) << "DT_CALCRECT draws nothing";

    CRect single(0, 0, 5, 0);
    // DT_SINGLELINE ignores the newline: the result is one line high although the box is only 5
    // wide.
    m_dc.DrawText("ab\ncd", &single, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(single.Height(), line.cy);

    // A prefix character is not drawn; "&&" draws one.
    CRect prefixed;
    CRect plain;
    m_dc.DrawText("&Save", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    m_dc.DrawText("Save", &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed, plain);
    m_dc.DrawText("a&&b", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    // With prefixes on, "a&&b" measures the same as the literal "a&b".
    m_dc.DrawText("a&b", &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(prefixed, plain);
}

TEST_F(DCTest, EndEllipsisCutsWhatDoesNotFit)
{
    const std::string label = "Output channel level and crossover slope";
    const CRect box(0, 0, 40, 16);
    // The longest start of the label that fits the box with "..." after it.
    m_dc.SelectObject(&m_font);
    // Tries every start of the label and keeps the longest one that, with "...", fits 40 pixels;
    // if none fits, "..." alone is expected.
    std::string expected = "...";
    for (size_t n = 1; n <= label.size(); ++n)
        if (m_dc.GetTextExtent(label.substr(0, n) + "...").cx <= box.Width())
            expected = label.substr(0, n) + "...";

    CRect rect = box;
    const CRect cell = TextCell([&] { m_dc.DrawText(label, &rect, DT_SINGLELINE | DT_END_ELLIPSIS); });
    EXPECT_EQ(cell.Width(), m_dc.GetTextExtent(expected).cx);
    // The ellipsis drawing is kept and compared with a plain TextOut of the expected string in the
    // same opaque red, proving that the same characters were drawn.
    QImage ellipsis = Image().copy();
    m_dc.FillSolidRect(CRect(0, 0, 48, 32), kGround);
    m_dc.SetBkColor(kRed);
    m_dc.TextOut(0, 0, expected);
    EXPECT_EQ(Image(), ellipsis) << "drawn as \"" << expected << "\"";

    // Text that fits is drawn whole.
    m_dc.FillSolidRect(CRect(0, 0, 48, 32), kGround);
    rect = box;
    const CRect whole = TextCell([&] { m_dc.DrawText("Lo", &rect, DT_SINGLELINE | DT_END_ELLIPSIS); });
    EXPECT_EQ(whole.Width(), m_dc.GetTextExtent("Lo").cx);
}

TEST_F(DCTest, KeyColourBlitLeavesTheTargetUnderTheKey)
{
    // A 4 x 2 blue source whose top row has its middle two pixels in the key colour.
    MemoryPicture picture(4, 2, kBlue);
    CDC& source = picture.dc;
    source.FillSolidRect(1, 0, 2, 1, kMagenta);

    m_dc.FillSolidRect(0, 0, 48, 32, kGreen);
    // Stretched twice: source x 1 and 2 of row 0 become target x 12 to 15, y 10 and 11, which keep
    // the green; everything else becomes blue.
    ASSERT_TRUE(m_dc.TransparentBlt(10, 10, 8, 4, &source, 0, 0, 4, 2, kMagenta)); // twice the size
    EXPECT_EQ(At(Image(), 10, 10), kBlue);
    EXPECT_EQ(At(Image(), 12, 10), kGreen);
    EXPECT_EQ(At(Image(), 15, 11), kGreen);
    EXPECT_EQ(At(Image(), 16, 11), kBlue);
    EXPECT_EQ(At(Image(), 12, 12), kBlue);
    const QImage keyed = Image().copy();

    // The same through a mask: AND the mask (white under the key), OR the
    // picture with its key turned black.
    MemoryPicture mask(8, 4, RGB(0, 0, 0));
    // The mask is already at target size: white at x 2 to 5, y 0 and 1, matching the stretched
    // key.
    mask.dc.FillSolidRect(2, 0, 4, 2, RGB(255, 255, 255));
    // The key pixels turn black, so the OR leaves the target's green under them.
    source.FillSolidRect(1, 0, 2, 1, RGB(0, 0, 0));
    m_dc.FillSolidRect(0, 0, 48, 32, kGreen);
    m_dc.BitBlt(10, 10, 8, 4, &mask.dc, 0, 0, SRCAND);
    m_dc.StretchBlt(10, 10, 8, 4, &source, 0, 0, 4, 2, SRCPAINT);
    EXPECT_EQ(Image(), keyed);
}

TEST_F(DCTest, BlitsReadTheSourceInItsLogicalCoordinates)
{
    MemoryPicture picture(10, 10, kBlue);
    CDC& source = picture.dc;
    source.FillSolidRect(5, 5, 1, 1, kRed);
    // The red pixel stays at device (5, 5). With origin (100, 100), logical (104, 104) is device
    // (4, 4), so the 3 x 3 read covers device 4 to 6 with red in its middle.
    source.SetWindowOrg(100, 100);
    // Target origin (-1, -1) puts logical (0, 0) at device (1, 1), hence the ink box (1, 1, 4, 4)
    // and red at (2, 2).
    m_dc.SetWindowOrg(-1, -1);
    ASSERT_TRUE(m_dc.BitBlt(0, 0, 3, 3, &source, 104, 104, SRCCOPY));
    EXPECT_EQ(InkBox(Image()), CRect(1, 1, 4, 4));
    EXPECT_EQ(At(Image(), 2, 2), kRed);

    // A picture with alpha is blended.
    QImage half(2, 2, QImage::Format_ARGB32);
    // Half-transparent red over white keeps red at 255 and brings green to about 255 x (1 -
    // 128/255), roughly 127.
    half.fill(QColor(255, 0, 0, 128));
    m_dc.FillSolidRect(0, 0, 48, 32, RGB(255, 255, 255));
    m_dc.DrawImage(half, 20, 20);
    const QColor blended = Image().pixelColor(21, 21);
    EXPECT_EQ(blended.red(), 255);
    EXPECT_NEAR(blended.green(), 127, 2);
}

TEST_F(DCTest, GradientRunsFromTheStartColourToTheEndColour)
{
    // The left column gets the start colour and the last column, x 11, the end colour. x 12 is
    // untouched because the right edge is exclusive, and columns between them mix both colours.
    ASSERT_TRUE(m_dc.GradientFill(CRect(2, 2, 12, 6), kRed, kBlue, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(At(Image(), 2, 5), kRed);
    EXPECT_EQ(At(Image(), 11, 2), kBlue);
    EXPECT_EQ(At(Image(), 12, 2), kGround);
    const COLORREF middle = At(Image(), 6, 3);
    EXPECT_GT(GetRValue(middle), 0);
    EXPECT_GT(GetBValue(middle), 0);

    // A vertical run: top row y 2 green, bottom row y 11 red. The ink box then spans both
    // gradients.
    ASSERT_TRUE(m_dc.GradientFill(CRect(20, 2, 24, 12), kGreen, kRed, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(At(Image(), 23, 2), kGreen);
    EXPECT_EQ(At(Image(), 20, 11), kRed);
    EXPECT_EQ(InkBox(Image()), CRect(2, 2, 24, 12));
}

TEST_F(DCTest, FocusRectInvertsEveryOtherBorderPixelAndUndoesItself)
{
    const QImage before = Image().copy();
    // Every other border pixel is inverted, so the ground's 200 becomes 255 - 200 = 55, while (3,
    // 2) is skipped.
    m_dc.DrawFocusRect(CRect(2, 2, 10, 8));
    EXPECT_EQ(InkBox(Image()), CRect(2, 2, 10, 8));
    EXPECT_EQ(At(Image(), 2, 2), RGB(55, 55, 55)) << "inverted";
    EXPECT_EQ(At(Image(), 3, 2), kGround);
    EXPECT_EQ(At(Image(), 5, 5), kGround) << "inside";
    // Inverting the same pixels again restores them, so a second draw removes the rectangle.
    m_dc.DrawFocusRect(CRect(2, 2, 10, 8));
    EXPECT_EQ(Image(), before);

    // On a surface with alpha the inversion keeps the pixels opaque.
    QImage surface(4, 4, QImage::Format_ARGB32_Premultiplied);
    surface.fill(QColor(200, 200, 200));
    CBitmap bitmap;
    // The surface is attached to a bitmap selected into a new memory context; the result is read
    // back through the bitmap.
    bitmap.Attach(surface);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.DrawFocusRect(CRect(0, 0, 4, 4));
    EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(55, 55, 55));
}

TEST_F(DCTest, ClippingAndSavedStates)
{
    // SaveDC returns a level that RestoreDC later returns to.
    const int saved = m_dc.SaveDC();
    EXPECT_EQ(m_dc.IntersectClipRect(4, 4, 20, 20), SIMPLEREGION);
    // Cutting a square out of the clip rectangle leaves a region that is not one rectangle, hence
    // COMPLEXREGION. The clip box still reports the bounding 4 to 20 rectangle.
    EXPECT_EQ(m_dc.ExcludeClipRect(8, 8, 12, 12), COMPLEXREGION);
    m_dc.SetTextColor(kRed);
    CRect box;
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(4, 4, 20, 20));
    m_dc.FillSolidRect(0, 0, 48, 32, kBlue);
    EXPECT_EQ(InkBox(Image()), CRect(4, 4, 20, 20));
    EXPECT_EQ(At(Image(), 9, 9), kGround) << "excluded";

    // Restoring drops both the clip and the red text colour set after the save.
    EXPECT_TRUE(m_dc.RestoreDC(saved));
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 0));
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 48, 32));

    // A clipping region stays in device coordinates when the origin moves.
    CRgn region;
    region.CreateRectRgn(30, 0, 40, 10);
    m_dc.SelectClipRgn(&region);
    // Origin (10, 0) makes the device region (30, 0, 40, 10) read as logical (40, 0, 50, 10).
    m_dc.SetWindowOrg(10, 0);
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(40, 0, 50, 10));
    m_dc.SelectClipRgn(nullptr);
    // -1 asks for the most recent save, and the one made above was already taken by
    // RestoreDC(saved).
    EXPECT_FALSE(m_dc.RestoreDC(-1)) << "nothing saved any more";
}
