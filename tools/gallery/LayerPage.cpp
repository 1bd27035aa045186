// The gallery page "layer": each drawing primitive of the device context, and
// a kept surface drawn outside a paint.
#include "CommonControls.h"
#include "GalleryPages.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 180;
constexpr int kCellHeight = 124;
constexpr int kCaptionHeight = 18;
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(40, 80, 220);
constexpr COLORREF kPale = RGB(190, 215, 250);
// Magenta, the colour Keyed paints its cross with, so TransparentBlt drops the cross.
constexpr COLORREF kKey = RGB(255, 0, 255);

// Stripes to show what a blit leaves transparent.
void Stripes(CDC& dc, const CRect& area)
{
    // Draws bands 4 pixels wide every 8 pixels across the area, so they show through transparent
    // or partly transparent pixels drawn on top.
    for (int x = area.left; x < area.right; x += 8)
        dc.FillSolidRect(x, area.top, 4, area.Height(), RGB(255, 210, 120));
}

QImage Checker()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    // The colour flips every 2 pixels in each direction. (x/2 + y/2) is 0 at (0,0) and (1,1),
    // giving light, and 1 at (2,0), giving blue: a 4x4 board of 2x2 squares.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixelColor(x, y, (x / 2 + y / 2) % 2 ? QColor(30, 30, 140) : QColor(250, 250, 250));
    return picture;
}

// A round spot whose alpha falls to 0 at its edge.
QImage Spot()
{
    QImage picture(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // d is the distance from the centre (23.5, 23.5) in units of the 24-pixel radius.
            // Pixel (23,23) gets alpha 247, edge pixel (0,23) gets d about 0.98 and alpha 5, and
            // corner (0,0) has d above 1 and alpha 0.
            const double d = std::hypot(x - 23.5, y - 23.5) / 24;
            picture.setPixelColor(x, y, QColor(200, 0, 60, d >= 1 ? 0 : static_cast<int>(255 * (1 - d))));
        }
    return picture;
}

// A square with a key-coloured cross.
QImage Keyed()
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 140, 60));
    // Paints two diagonals 5 pixels thick (offsets -2 to 2). The clamp keeps rows within 0..31, so
    // the ends near the corners are thinner.
    for (int i = 0; i < 32; ++i)
        for (int w = -2; w <= 2; ++w) {
            picture.setPixelColor(i, std::clamp(i + w, 0, 31), QColor(255, 0, 255));
            picture.setPixelColor(31 - i, std::clamp(i + w, 0, 31), QColor(255, 0, 255));
        }
    return picture;
}

// A window that keeps its surface and is drawn once, outside any paint.
class CKeptDemo : public CWnd {
public:
    void DrawNow(CFont* font)
    {
        // DrawNow is the only drawing this class does, and Make calls it once.
        CClientDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, RGB(0, 0, 0));
        std::vector<QPointF> curve;
        for (int x = 0; x < client.Width(); ++x)
            curve.emplace_back(x, client.Height() / 2.0 + 18 * std::sin(x / 14.0));
        dc.DrawLinesAntialiased(curve.data(), static_cast<int>(curve.size()), QColor(77, 102, 255), 2);
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(224, 224, 224));
        dc.TextOut(4, 2, "drawn outside a paint");
    }
};

class CLayerPage : public CWnd {
public:
    CLayerPage()
    {
        // A negative height asks for a character height of 12 pixels. The two fonts differ only in
        // weight: bold for captions, normal for cell contents.
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        m_bold.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        m_checker.Attach(Checker());
        m_keyed.Attach(Keyed());
        m_spot = Spot();
        // Caption and drawing method for each cell, in grid order: index 0 is top-left and every
        // fourth index starts a new row.
        const std::pair<const char*, void (CLayerPage::*)(CDC&, const CRect&)> cells[] = {
            {"Rectangle, FillRect", &CLayerPage::Rectangles}, {"Draw3dRect, DrawEdge", &CLayerPage::Edges},
            {"LineTo, pens, Polyline", &CLayerPage::Lines},   {"Polygon, Ellipse", &CLayerPage::Shapes},
            {"TextOut, ExtTextOut", &CLayerPage::Texts},      {"DrawText alignment", &CLayerPage::Alignment},
            {"DrawText breaks", &CLayerPage::Breaking},       {"BitBlt, StretchBlt", &CLayerPage::Blits},
            {"TransparentBlt", &CLayerPage::KeyColour},       {"PNG alpha", &CLayerPage::Alpha},
            {"GradientFill", &CLayerPage::Gradients},         {"DrawFocusRect, clipping", &CLayerPage::FocusAndClip},
            {"System colours", &CLayerPage::SystemColours},
        };
        for (const auto& [caption, draw] : cells)
            m_cells.push_back({caption, [this, draw = draw](CDC& dc, const CRect& area) { (this->*draw)(dc, area); }});
        // Must stay the last cell: Make places the kept window at the last index's area, and
        // OnPaint draws only the caption of a cell with no draw function.
        m_cells.push_back({"Kept surface", nullptr}); // a window of its own, below
    }

    BOOL Make()
    {
        // Rounds up: 14 cells give (14 + 3) / 4 = 4 rows, so the control panel starts at y = 4*124
        // + 18 = 514.
        const int rows = (static_cast<int>(m_cells.size()) + kColumns - 1) / kColumns;
        const int controlsTop = rows * kCellHeight + kCaptionHeight;
        if (!Create(nullptr,
                    CRect(40, 40, 40 + kColumns * kCellWidth, 40 + controlsTop + kCommonControlsHeight + 8), 0,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU, "Gallery: layer"))
            return FALSE;
        SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
        const CRect area = Area(static_cast<int>(m_cells.size()) - 1);
        m_kept.Create(this, area, 1, WS_CHILD | WS_VISIBLE);
        // KeepSurface is called before the single DrawNow.
        m_kept.KeepSurface();
        m_kept.DrawNow(&m_font);
        m_controls = MakeCommonControlsPanel(this, CPoint(8, controlsTop));
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
            const CRect area = Area(i);
            CRect caption(area.left, area.top - kCaptionHeight, area.right, area.top);
            dc.SelectObject(&m_bold);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kInk);
            dc.DrawText(m_cells[i].caption, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (!m_cells[i].draw)
                continue;
            // A cell may change the font, pens, brushes, colours, background mode and clip.
            // Restoring the DC keeps these out of later cells, for instance the clip FocusAndClip
            // leaves and the red text colour of Texts.
            const int saved = dc.SaveDC();
            dc.SelectObject(&m_font);
            m_cells[i].draw(dc, area);
            dc.RestoreDC(saved);
        }
    }

private:
    struct Cell {
        const char* caption;
        std::function<void(CDC&, const CRect&)> draw;
    };

    static CRect Area(int index)
    {
        // Index 13 gives column 1, row 3: left 188, top 372 + 22 = 394. Every area is 164 by 94,
        // with the caption strip above it.
        const int left = (index % kColumns) * kCellWidth + 8, top = (index / kColumns) * kCellHeight + kCaptionHeight + 4;
        return {left, top, left + kCellWidth - 16, top + kCellHeight - kCaptionHeight - 12};
    }

    void Rectangles(CDC& dc, const CRect& a)
    {
        CPen pen(PS_SOLID, 1, kRed);
        CBrush brush(kPale);
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.Rectangle(a.left, a.top, a.left + 70, a.top + 40);
        // With the null pen the second rectangle is filled black with no outline, beside the first
        // one's red outline around a pale fill.
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(a.left + 80, a.top, a.left + 150, a.top + 40);
        dc.FillRect(CRect(a.left, a.top + 50, a.left + 70, a.top + 90), GetSysColorBrush(COLOR_HIGHLIGHT));
        dc.FillSolidRect(CRect(a.left + 80, a.top + 50, a.left + 150, a.top + 90), kRed);
    }

    void Edges(CDC& dc, const CRect& a)
    {
        // Light top-left and dark bottom-right edges look raised; the second call swaps them to
        // look sunken.
        dc.Draw3dRect(CRect(a.left, a.top, a.left + 70, a.top + 40), RGB(255, 255, 255), RGB(120, 120, 120));
        dc.Draw3dRect(CRect(a.left + 80, a.top, a.left + 150, a.top + 40), RGB(120, 120, 120), RGB(255, 255, 255));
        const UINT edges[] = {EDGE_RAISED, EDGE_SUNKEN, EDGE_ETCHED, BDR_SUNKENINNER};
        for (int i = 0; i < 4; ++i) {
            CRect r(a.left + i * 38, a.top + 50, a.left + i * 38 + 32, a.top + 90);
            dc.DrawEdge(&r, edges[i], BF_RECT | BF_MIDDLE);
        }
    }

    void Lines(CDC& dc, const CRect& a)
    {
        const int styles[] = {PS_SOLID, PS_DASH, PS_DOT};
        for (int i = 0; i < 3; ++i) {
            CPen pen(styles[i], 1, kBlue);
            dc.SelectObject(&pen);
            dc.MoveTo(a.left, a.top + 4 + i * 10);
            dc.LineTo(a.right, a.top + 4 + i * 10);
            // The stock pen goes back in before the local pen leaves scope at the end of each
            // pass, so that pen is not destroyed while selected.
            dc.SelectStockObject(BLACK_PEN);
        }
        CPen wide(PS_SOLID, 3, kRed);
        dc.SelectObject(&wide);
        const CPoint zigzag[] = {{a.left, a.top + 80}, {a.left + 30, a.top + 40}, {a.left + 60, a.top + 80},
                                 {a.left + 90, a.top + 40}, {a.left + 120, a.top + 80}};
        dc.Polyline(zigzag, 5);
        dc.SelectStockObject(BLACK_PEN);
    }

    void Shapes(CDC& dc, const CRect& a)
    {
        CBrush brush(kPale);
        dc.SelectObject(&brush);
        const CPoint triangle[] = {{a.left + 35, a.top}, {a.left + 70, a.top + 90}, {a.left, a.top + 90}};
        // Fills use the pale brush and outlines the current pen. Each ellipse fits its bounding
        // box: 80 by 60, then a 24-pixel circle.
        dc.Polygon(triangle, 3);
        dc.Ellipse(a.left + 80, a.top, a.left + 160, a.top + 60);
        dc.Ellipse(a.left + 100, a.top + 66, a.left + 124, a.top + 90);
    }

    void Texts(CDC& dc, const CRect& a)
    {
        // Opaque mode fills behind the text with the background colour; transparent mode leaves
        // the pixels under it unchanged.
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 255, 160));
        dc.TextOut(a.left, a.top, "TextOut, opaque");
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(a.left, a.top + 20, "TextOut, transparent");
        dc.SetBkColor(kPale);
        const CRect band(a.left, a.top + 44, a.right, a.top + 70);
        // ETO_OPAQUE fills the whole band in the background colour, and ETO_CLIPPED keeps the text
        // inside the band.
        dc.ExtTextOut(a.left + 4, a.top + 50, ETO_OPAQUE | ETO_CLIPPED, &band, "ExtTextOut over its band");
        dc.SetTextColor(kRed);
        dc.TextOut(a.left, a.top + 76, "\xd0\x9a\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb 1 (Cyrillic)");
    }

    void Alignment(CDC& dc, const CRect& a)
    {
        // All three strings share one rectangle; DT_VCENTER and DT_BOTTOM work only together with
        // DT_SINGLELINE.
        dc.Draw3dRect(a, RGB(160, 160, 160), RGB(160, 160, 160));
        dc.SetBkMode(TRANSPARENT);
        CRect r = a;
        dc.DrawText("left, top", &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
        dc.DrawText("centred", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.DrawText("right, bottom", &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    }

    void Breaking(CDC& dc, const CRect& a)
    {
        dc.SetBkMode(TRANSPARENT);
        CRect words(a.left, a.top, a.right, a.top + 44);
        dc.Draw3dRect(words, RGB(160, 160, 160), RGB(160, 160, 160));
        // DT_WORDBREAK wraps the sentence inside the 44-pixel box. The next string is cut to 120
        // pixels and ends in an ellipsis.
        dc.DrawText("Lines break between words when they reach the edge", &words, DT_WORDBREAK);
        CRect cut(a.left, a.top + 50, a.left + 120, a.top + 66);
        dc.Draw3dRect(cut, RGB(160, 160, 160), RGB(160, 160, 160));
        dc.DrawText("Output 3 front left tweeter, crossover 2", &cut, DT_SINGLELINE | DT_END_ELLIPSIS);
        CRect prefix(a.left, a.top + 72, a.right, a.top + 90);
        // Without DT_NOPREFIX an ampersand underlines the letter after it, and a doubled one
        // prints as a single ampersand.
        dc.DrawText("&Save preset   a && b", &prefix, DT_SINGLELINE);
    }

    void Blits(CDC& dc, const CRect& a)
    {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        // The memory DC's previous bitmap is kept and selected back at the end, so m_checker is
        // not left selected when the DC is destroyed.
        CBitmap* old = memory.SelectObject(&m_checker);
        dc.BitBlt(a.left, a.top, 8, 8, &memory, 0, 0, SRCCOPY);
        dc.SetStretchBltMode(COLORONCOLOR);
        // Each 8x8 source grows to 64x64. COLORONCOLOR repeats pixels, so every 2x2 square becomes
        // a sharp 16x16 block; HALFTONE averages neighbouring pixels.
        dc.StretchBlt(a.left + 16, a.top, 64, 64, &memory, 0, 0, 8, 8, SRCCOPY);
        dc.SetStretchBltMode(HALFTONE);
        dc.StretchBlt(a.left + 88, a.top, 64, 64, &memory, 0, 0, 8, 8, SRCCOPY);
        dc.TextOut(a.left + 16, a.top + 70, "pixels    halftone");
        memory.SelectObject(old);
    }

    void KeyColour(CDC& dc, const CRect& a)
    {
        Stripes(dc, a);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_keyed);
        // The plain blit shows the magenta cross. Both TransparentBlt calls drop kKey pixels so
        // the stripes show through, and the last stretches 32 to 64.
        dc.BitBlt(a.left + 4, a.top + 4, 32, 32, &memory, 0, 0, SRCCOPY);
        dc.TransparentBlt(a.left + 50, a.top + 4, 32, 32, &memory, 0, 0, 32, 32, kKey);
        dc.TransparentBlt(a.left + 96, a.top + 4, 64, 64, &memory, 0, 0, 32, 32, kKey);
        memory.SelectObject(old);
    }

    void Alpha(CDC& dc, const CRect& a)
    {
        Stripes(dc, a);
        // Drawn at its own 48-pixel size, then scaled to 80 by 80, both over stripes so the fading
        // alpha shows.
        dc.DrawImage(m_spot, a.left + 4, a.top + 4);
        dc.DrawImage(m_spot, a.left + 70, a.top + 4, 80, 80);
    }

    void Gradients(CDC& dc, const CRect& a)
    {
        dc.GradientFill(CRect(a.left, a.top, a.right, a.top + 40), RGB(255, 0, 0), RGB(0, 0, 255), GRADIENT_FILL_RECT_H);
        dc.GradientFill(CRect(a.left, a.top + 48, a.left + 70, a.bottom), RGB(0, 160, 0), RGB(255, 255, 255),
                        GRADIENT_FILL_RECT_V);
    }

    void FocusAndClip(CDC& dc, const CRect& a)
    {
        dc.FillSolidRect(CRect(a.left, a.top, a.left + 70, a.top + 40), kPale);
        // DrawFocusRect draws with XOR, so a second call in the same place would erase it.
        dc.DrawFocusRect(CRect(a.left + 4, a.top + 4, a.left + 66, a.top + 36));
        CRgn region;
        region.CreateRectRgn(a.left + 80, a.top, a.left + 160, a.top + 90);
        CRgn hole;
        hole.CreateRectRgn(a.left + 100, a.top + 20, a.left + 140, a.top + 70);
        // Subtracting the 40x50 hole turns the 80x90 region into a frame, and the gradient shows
        // only within it.
        region.CombineRgn(&region, &hole, RGN_DIFF);
        dc.SelectClipRgn(&region);
        dc.GradientFill(CRect(a.left, a.top, a.right, a.bottom), kBlue, kRed, GRADIENT_FILL_RECT_V);
        // The clip is cleared first, so the green fill is limited to the 70x20 strip at top+50 and
        // not to the frame. OnPaint's RestoreDC later removes this clip.
        dc.SelectClipRgn(nullptr);
        dc.IntersectClipRect(a.left, a.top + 50, a.left + 70, a.top + 70);
        dc.FillSolidRect(a, RGB(20, 140, 60));
    }

    void SystemColours(CDC& dc, const CRect& a)
    {
        const int indexes[] = {COLOR_BTNFACE,  COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW,
                               COLOR_3DLIGHT,  COLOR_HIGHLIGHT, COLOR_WINDOW,       COLOR_WINDOWTEXT,
                               COLOR_GRAYTEXT, COLOR_SCROLLBAR};
        for (int i = 0; i < static_cast<int>(std::size(indexes)); ++i) {
            // Five swatches per row, 26 pixels square on a 32-pixel pitch, with rows 44 apart.
            // Index 7 lands at left+64, top+44, with its colour index printed below it.
            const CRect swatch(a.left + (i % 5) * 32, a.top + (i / 5) * 44, a.left + (i % 5) * 32 + 26,
                               a.top + (i / 5) * 44 + 26);
            dc.FillSolidRect(swatch, GetSysColor(indexes[i]));
            dc.Draw3dRect(swatch, kInk, kInk);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(swatch.left, swatch.bottom + 1, std::to_string(indexes[i]));
        }
    }

    CFont m_font;
    CFont m_bold;
    CBitmap m_checker;
    CBitmap m_keyed;
    QImage m_spot;
    CKeptDemo m_kept;
    std::vector<Cell> m_cells;
    std::unique_ptr<CWnd> m_controls;
};

const bool g_registered = RegisterGalleryPage("layer", [] {
    auto page = std::make_unique<CLayerPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
