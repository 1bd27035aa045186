#pragma once
// A device context with the original platform's drawing rules, over QPainter:
// - pens, brushes, fonts and bitmaps are selected (SelectObject returns the
//   previous one, to select back); SaveDC and RestoreDC keep and restore the
//   whole state; a new context has the black pen, the white brush, the system
//   font, black text on a white, opaque background;
// - shapes exclude their right and bottom edges (Rectangle, Ellipse, FillRect);
//   a line excludes its end point; with the null pen a shape is filled one
//   pixel smaller;
// - text is placed by the top-left corner of its cell (TextOut), laid out
//   without kerning, and in the opaque background mode its cell is filled
//   with the background colour;
// - the window origin moves the logical coordinates; clipping is kept in
//   device coordinates.
// Drawing goes to the widget of a window in its paint (CPaintDC), to a
// window's kept surface (CPaintDC, CClientDC), or to the bitmap selected into
// a memory context (CreateCompatibleDC). A context that has no target draws
// nothing. User-interface thread only.
#include "platform/ui/Bitmap.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pen.h"
#include "platform/ui/Rgn.h"

#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGlyphCache;
class CWnd;
class QWidget;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Raster operations of BitBlt and StretchBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes: COLORONCOLOR keeps whole pixels, HALFTONE averages them.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// ExtTextOut options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats. Vertical alignment applies to a single line only.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;

// DrawEdge edges and borders.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_ADJUST = 0x2000;

// GradientFill directions: colours change from left to right, or top to bottom.
inline constexpr UINT GRADIENT_FILL_RECT_H = 0;
inline constexpr UINT GRADIENT_FILL_RECT_V = 1;

struct TEXTMETRIC {
    int tmHeight = 0; // the cell: ascent plus descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

class CDC {
    friend class CBitmap;

public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // ---- making
    // A memory context: it draws into the bitmap selected into it (a 1 x 1
    // bitmap until one is).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // TRUE while drawing reaches a target.
    BOOL IsDrawing() const { return m_painter.isActive(); }
    // The window of a paint or client context; null for a memory context.
    CWnd* GetWindow() const { return m_pWnd; }

    // ---- objects and state
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // Memory contexts only; a bitmap is selected into one context at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_state.pPen; }
    CBrush* GetCurrentBrush() const { return m_state.pBrush; }
    CFont* GetCurrentFont() const { return m_state.pFont; }
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }
    // SaveDC returns the level to give RestoreDC; RestoreDC(-1) restores the last.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    COLORREF SetTextColor(COLORREF color); // the previous one, as every setter
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_state.bkMode; }
    int SetStretchBltMode(int nStretchMode);
    int SetPolyFillMode(int nPolyFillMode);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }

    // ---- lines and shapes (pen and brush)
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_state.position; }
    BOOL Polyline(const CPoint* lpPoints, int nCount);
    BOOL Polygon(const CPoint* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const CRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const CRect& rect) { return Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    // Anti-aliased connected lines through floating-point points, in a colour
    // and width of their own (the smooth curves of the response graph).
    void DrawLinesAntialiased(const QPointF* points, int nCount, const QColor& color, qreal width);

    // ---- fills
    void FillRect(const CRect& rect, CBrush* pBrush);
    // Also makes the colour the background colour, as on the original platform.
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // Top and left edges in one colour, right and bottom in the other, one
    // pixel wide, inside the rectangle. Leaves clrBottomRight as background colour.
    void Draw3dRect(const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The 3-D edges in the system colours; BF_ADJUST leaves the rectangle
    // inside the drawn edges in *pRect.
    BOOL DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags);
    // Inverts every other pixel of the rectangle's border; drawing it twice
    // removes it.
    void DrawFocusRect(const CRect& rect);
    // The colour changes from clrStart on the first column (row) to clrEnd on
    // the last one.
    BOOL GradientFill(const CRect& rect, COLORREF clrStart, COLORREF clrEnd, UINT ulMode);

    // ---- text (UTF-8)
    BOOL TextOut(int x, int y, const std::string& text);
    BOOL ExtTextOut(int x, int y, UINT nOptions, const CRect* lpRect, const std::string& text);
    // The height of the text drawn (with DT_VCENTER or DT_BOTTOM, the offset
    // from the rectangle's top to the text's bottom). DT_CALCRECT draws
    // nothing and sets the rectangle's right and bottom edges to the text's.
    // The ellipsis flags end a line that does not fit with "...".
    int DrawText(const std::string& text, CRect* lpRect, UINT nFormat);
    CSize GetTextExtent(const std::string& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    // ---- pictures
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    // The source's pixels of colour crTransparent leave the target as it is.
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                        int nSrcHeight, UINT crTransparent);
    // A picture blended by its alpha (a PNG), at its size or scaled.
    void DrawImage(const QImage& image, int x, int y);
    void DrawImage(const QImage& image, int x, int y, int nWidth, int nHeight);
    // The part src of a picture, blended by its alpha, at (x, y).
    void DrawImage(const QImage& image, int x, int y, const CRect& src);

    // ---- clipping (the results are region kinds: NULLREGION, SIMPLEREGION, COMPLEXREGION)
    // The smallest rectangle around what can be drawn, in logical coordinates.
    int GetClipBox(CRect* lpRect) const;
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(const CRect& rect) { return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(const CRect& rect) { return ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom); }
    // The clipping region in device coordinates; null removes it.
    int SelectClipRgn(CRgn* pRgn);

protected:
    // Drawing goes to a window's widget; valid only inside its paint event.
    void BeginWidget(CWnd* pWnd, QWidget* pWidget, const QRegion& updateRegion);
    // Drawing goes to an image of a window (its kept surface), bounded by the
    // region of a paint when one is given.
    void BeginImage(CWnd* pWnd, QImage* pImage, const std::optional<QRegion>& updateRegion);
    // Drawing goes nowhere; the window's pixels can be read.
    void BeginReading(CWnd* pWnd, QWidget* pWidget);
    void EndDrawing();
    // The pixels of the target, for reading; null when they cannot be read.
    const QImage* SourcePixels();

private:
    struct State {
        LOGPEN pen;
        CPen* pPen = nullptr;
        LOGBRUSH brush;
        CBrush* pBrush = nullptr;
        CFont* pFont = nullptr;
        std::shared_ptr<CGlyphCache> glyphs;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        CPoint position;
        CPoint windowOrg;
        CPoint viewportOrg;
        std::optional<QRegion> clip; // device coordinates
        int stretchMode = BLACKONWHITE;
        int polyFillMode = ALTERNATE;
    };
    struct TextLine {
        QString text;
        int width = 0;
        int prefixAt = -1; // the character underlined by a prefix, -1 for none
    };

    void ReleaseBitmap(CBitmap* pBitmap);
    void BeginBitmap(CBitmap* pBitmap);
    void ApplyState();
    void ApplyClip();
    void ApplyTransform();
    QRect DeviceBounds() const;
    QRegion VisibleRegion() const;
    QPoint ToDevice(CPoint point) const;
    void UsePenAndBrush();
    void FillColor(const QRect& rect, COLORREF color);
    void DrawTextLine(int x, int y, const TextLine& line);
    std::vector<TextLine> LayOutText(const QString& text, int width, UINT format) const;
    QImage SourceRect(CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight);
    void Blit(int x, int y, const QImage& image, DWORD dwRop);

    QPainter m_painter;
    QPaintDevice* m_pDevice = nullptr;
    QImage* m_pImage = nullptr; // the target when it is an image
    CWnd* m_pWnd = nullptr;
    QWidget* m_pWidget = nullptr;
    std::optional<QRegion> m_updateRegion; // bounds a paint
    QImage m_snapshot;                      // the pixels of a widget target, once read
    bool m_bMemory = false;
    CBitmap m_defaultBitmap;
    CBitmap* m_pBitmap = nullptr;
    State m_state;
    std::vector<State> m_saved;
};
