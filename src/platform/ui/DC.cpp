/*
 * Carries out Windows-style drawing calls with a QPainter. A Begin call (BeginWidget, BeginImage,
 * BeginBitmap through CreateCompatibleDC or SelectObject) opens the painter on a target, and
 * EndDrawing closes it; drawing calls return FALSE or draw nothing while the painter is not
 * active. The selected pen, brush, font, colours, modes, origins and clip region live in m_state,
 * which SaveDC pushes and RestoreDC pops. Origins become a painter translation, and the clip and
 * update region become the painter clip, set again whenever they change; pen and brush are turned
 * into Qt objects at each drawing call. Copies between contexts read the source's image, or a
 * rendered snapshot of its widget.
 */
#include "platform/ui/DC.h"

#include "platform/ui/GlyphCache.h"
#include "platform/ui/KeyMask.h"
#include "platform/ui/PaintScope.h"
#include "platform/ui/SysColors.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Dash lengths of the styled one-pixel pens, in pixels.
const QList<qreal> kDash = {18, 6};
const QList<qreal> kDot = {3, 3};
const QList<qreal> kDashDot = {9, 6, 3, 6};
const QList<qreal> kDashDotDot = {9, 3, 3, 3, 3, 3};
// EndEllipsis appends this, and LayOutText subtracts its length to count the characters of a line
// that were kept.
const QString kEllipsis = QStringLiteral("...");

// Converts a logical pen for one drawing call: PS_NULL draws no outline, widths above 1 get round
// caps and joins, and widths 0 and 1 get the one-pixel pen below with a dash pattern for the
// styled kinds.
QPen QtPen(const LOGPEN& pen)
{
    // Only the style bits are compared, so other bits set in lopnStyle do not hide the style.
    const UINT style = pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return QPen(Qt::NoPen);
    const QColor color = QColorFromRef(pen.lopnColor);
    if (pen.lopnWidth > 1)
        return QPen(color, pen.lopnWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // One pixel: the cosmetic pen, whose flat cap leaves a line's end point out.
    QPen qpen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Any other style, PS_SOLID included, stays solid. setDashPattern makes the pen's style
    // Qt::CustomDashLine, which UsePenAndBrush tests to decide on opaque gaps.
    const QList<qreal>* dashes = style == PS_DASH ? &kDash
                                 : style == PS_DOT ? &kDot
                                 : style == PS_DASHDOT ? &kDashDot
                                 : style == PS_DASHDOTDOT ? &kDashDotDot
                                                          : nullptr;
    if (dashes)
        qpen.setDashPattern(*dashes);
    return qpen;
}

QBrush QtBrush(const LOGBRUSH& brush)
{
    // Any style other than BS_NULL fills with the plain lbColor.
    return brush.lbStyle == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(QColorFromRef(brush.lbColor));
}

// Takes the two corners in either order and makes an inclusive QRect of the pixels from the
// smaller up to one before the larger. Example: (10, 20, 0, 5) gives left 0, top 5, right 9,
// bottom 19, so 10 by 15 pixels; equal coordinates give an empty rectangle.
QRect Normalized(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

QPolygon ToPolygon(const CPoint* points, int count)
{
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = points[i];
    return polygon;
}

// Each channel moves step/steps of the way from one colour to the other, rounded. Example: from 0
// to 255 at step 1 of 3 gives 0 + lround(85.0) = 85. With steps 0 the start colour comes back,
// with no division.
QRgb Interpolate(COLORREF from, COLORREF to, int step, int steps)
{
    const auto channel = [&](int a, int b) {
        return steps ? a + static_cast<int>(std::lround(static_cast<double>(b - a) * step / steps)) : a;
    };
    return qRgb(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                channel(GetBValue(from), GetBValue(to)));
}

// Only the three ROPs named here mix with the destination; every other code, SRCCOPY included,
// replaces the destination with the source.
QPainter::CompositionMode ModeOf(DWORD rop)
{
    switch (rop) {
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// The text without its prefix characters: "&x" underlines x, "&&" is "&".
QString StripPrefix(const QString& text, int* prefixAt)
{
    QString out;
    out.reserve(text.size());
    *prefixAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone '&' at the very end fails the bounds test and is kept as an ordinary character.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            // prefixAt is an index into the output, and the last prefix wins. Example: "&File &&
            // E&xit" gives "File & Exit" with prefixAt 8, the 'x'.
            if (text[i] != u'&')
                *prefixAt = static_cast<int>(out.size());
        }
        out.append(text[i]);
    }
    return out;
}

// The longest start of a line that fits the width with "..." after it.
QString EndEllipsis(const QString& line, int width, CGlyphCache& glyphs)
{
    // The ellipsis width is set aside first, so the kept start plus "..." fits within width.
    return line.left(glyphs.Fitting(line, width - glyphs.Width(kEllipsis))) + kEllipsis;
}

// Greedy breaking between words; a word wider than the width keeps a line of its own.
void BreakWords(const QString& paragraph, int width, CGlyphCache& glyphs, std::vector<QString>& lines)
{
    // Splitting on single spaces makes runs of spaces into empty words, so the extra spaces
    // survive inside a line.
    const QStringList words = paragraph.split(u' ');
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is taken even when too wide, so an overlong word stands alone
        // rather than being cut.
        if (!line.isEmpty() && glyphs.Width(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is pushed even when empty, so an empty paragraph still takes one line.
    lines.push_back(line);
}

} // namespace

CDC::CDC()
{
    // Every context starts with a pen, brush and font; the text calls dereference m_state.glyphs
    // without checking it.
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
}

CDC::~CDC()
{
    EndDrawing();
}

// ---------------------------------------------------------------- targets

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // Turns this into a memory context drawing on a 1 by 1 default bitmap, so it always has a
    // target; only memory contexts accept SelectObject of a bitmap.
    EndDrawing();
    m_bMemory = true;
    m_defaultBitmap.CreateCompatibleBitmap(this, 1, 1);
    BeginBitmap(&m_defaultBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // Reports whether a painter or memory target was there before closing.
    const bool had = m_painter.isActive() || m_bMemory;
    EndDrawing();
    return had;
}

void CDC::BeginWidget(CWnd* pWnd, QWidget* pWidget, const QRegion& updateRegion)
{
    // The update region is kept for clipping. If the painter fails to begin, m_pDevice stays null
    // and drawing calls find the painter inactive.
    EndDrawing();
    m_pWnd = pWnd;
    m_pWidget = pWidget;
    m_updateRegion = updateRegion;
    if (pWidget && m_painter.begin(pWidget)) {
        m_pDevice = pWidget;
        ApplyState();
    }
}

void CDC::BeginImage(CWnd* pWnd, QImage* pImage, const std::optional<QRegion>& updateRegion)
{
    EndDrawing();
    m_pWnd = pWnd;
    m_updateRegion = updateRegion;
    // A null image gets no painter; an absent updateRegion leaves the whole image drawable.
    if (pImage && !pImage->isNull() && m_painter.begin(pImage)) {
        m_pDevice = pImage;
        m_pImage = pImage;
        ApplyState();
    }
}

void CDC::BeginReading(CWnd* pWnd, QWidget* pWidget)
{
    // Opens no painter: the widget is only remembered, so SourcePixels can render it when this
    // context is the source of a copy.
    EndDrawing();
    m_pWnd = pWnd;
    m_pWidget = pWidget;
}

void CDC::BeginBitmap(CBitmap* pBitmap)
{
    QImage& image = pBitmap->m_image;
    // Pictures loaded from files come in any format; draw in a 32-bit one.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    m_pBitmap = pBitmap;
    // Marks the bitmap as taken, so SelectObject in another context refuses it until EndDrawing or
    // ReleaseBitmap clears the mark.
    pBitmap->m_pSelectedInto = this;
    if (m_painter.begin(&image)) {
        m_pDevice = &image;
        m_pImage = &image;
        ApplyState();
    }
}

void CDC::EndDrawing()
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_pBitmap)
        m_pBitmap->m_pSelectedInto = nullptr;
    m_pBitmap = nullptr;
    m_pDevice = nullptr;
    m_pImage = nullptr;
    m_pWidget = nullptr;
    // Drops the rendered widget picture, so a later copy renders the widget afresh.
    m_snapshot = QImage();
}

void CDC::ReleaseBitmap(CBitmap* pBitmap)
{
    // Only the selected bitmap is released. A memory context then falls back to its default bitmap
    // to keep a target; releasing the default bitmap itself leaves none.
    if (m_pBitmap != pBitmap)
        return;
    m_painter.end();
    pBitmap->m_pSelectedInto = nullptr;
    m_pBitmap = nullptr;
    m_pDevice = nullptr;
    m_pImage = nullptr;
    if (pBitmap != &m_defaultBitmap)
        BeginBitmap(&m_defaultBitmap);
}

const QImage* CDC::SourcePixels()
{
    if (m_pImage)
        return m_pImage;
    // A window in its paint cannot be read: reading paints it.
    if (!m_pWidget || CPaintScope::RegionOf(m_pWnd))
        return nullptr;
    // The widget is rendered once and the picture reused by every later copy until EndDrawing.
    if (m_snapshot.isNull()) {
        // The window as it paints itself, without its children.
        m_snapshot = QImage(m_pWidget->size(), QImage::Format_ARGB32_Premultiplied);
        m_snapshot.fill(Qt::transparent);
        m_pWidget->render(&m_snapshot, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    return &m_snapshot;
}

QRect CDC::DeviceBounds() const
{
    if (m_pImage)
        return m_pImage->rect();
    // With no target the bounds are empty, and so is the visible region built from them.
    return m_pWidget ? m_pWidget->rect() : QRect();
}

QRegion CDC::VisibleRegion() const
{
    // All in device coordinates: the target's bounds, cut by the update region and then by the
    // clip.
    QRegion region(DeviceBounds());
    if (m_updateRegion)
        region &= *m_updateRegion;
    if (m_state.clip)
        region &= *m_state.clip;
    return region;
}

QPoint CDC::ToDevice(CPoint point) const
{
    // Device point = logical point - window origin + viewport origin. Example: window origin (10,
    // 0) and viewport origin (5, 5) take (12, 3) to (7, 8).
    return {point.x - m_state.windowOrg.x + m_state.viewportOrg.x, point.y - m_state.windowOrg.y + m_state.viewportOrg.y};
}

// ---------------------------------------------------------------- state

void CDC::ApplyState()
{
    if (!m_painter.isActive())
        return;
    // Shapes and lines are drawn without anti-aliasing; DrawLinesAntialiased turns it on only for
    // its own call.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    ApplyClip();
}

void CDC::ApplyClip()
{
    if (!m_painter.isActive())
        return;
    // QPainter reads a clip region in the coordinates of its current transform; the clip is kept
    // in device coordinates, so the transform is cleared before the clip is set and put back
    // after.
    m_painter.resetTransform();
    // With neither an update region nor a clip, clipping is switched off altogether instead of
    // clipping to the device bounds.
    if (m_updateRegion || m_state.clip)
        m_painter.setClipRegion(VisibleRegion());
    else
        m_painter.setClipping(false);
    ApplyTransform();
}

void CDC::ApplyTransform()
{
    if (!m_painter.isActive())
        return;
    // The origins only ever give a translation: viewport origin minus window origin.
    const QPoint offset = ToDevice(CPoint(0, 0));
    m_painter.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // An uncreated pen is refused with null and the selection is left as it was.
    if (!pPen || !pPen->IsCreated())
        return nullptr;
    CPen* previous = m_state.pPen;
    m_state.pPen = pPen;
    // The logical pen is copied into the state, and SaveDC saves that copy along with the pointer.
    m_state.pen = pPen->GetLog();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush || !pBrush->IsCreated())
        return nullptr;
    CBrush* previous = m_state.pBrush;
    m_state.pBrush = pBrush;
    pBrush->GetLogBrush(&m_state.brush);
    return previous;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    // A font is taken without an IsCreated test; its glyph cache serves all text measuring and
    // drawing.
    if (!pFont)
        return nullptr;
    CFont* previous = m_state.pFont;
    m_state.pFont = pFont;
    m_state.glyphs = pFont->Glyphs();
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // Only a memory context takes a bitmap, and not one already selected into another context.
    if (!m_bMemory || !pBitmap || pBitmap->IsNull() ||
        (pBitmap->m_pSelectedInto && pBitmap->m_pSelectedInto != this))
        return nullptr;
    CBitmap* previous = m_pBitmap;
    // Selecting the selected bitmap again returns it without reopening the painter.
    if (previous == pBitmap)
        return previous;
    // The painter is ended on the old image before BeginBitmap opens it on the new one; the
    // returned previous bitmap may be the default one.
    m_painter.end();
    if (previous)
        previous->m_pSelectedInto = nullptr;
    BeginBitmap(pBitmap);
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // Dispatches on the object's dynamic type; any other kind of object selects nothing and
    // returns null.
    if (auto* pen = dynamic_cast<CPen*>(pObject))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(pObject))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(pObject))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(pObject))
        return SelectObject(bitmap);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return SelectObject(GetStockObject(nIndex));
}

int CDC::SaveDC()
{
    m_saved.push_back(m_state);
    // The level returned is the stack size after the push, so the first save is level 1.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    // A negative argument counts back from the most recent save. Example: with 3 saved, -1 gives
    // level 3; 2 restores the second save and drops the second and third.
    const int level = nSavedDC < 0 ? static_cast<int>(m_saved.size()) + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > static_cast<int>(m_saved.size()))
        return FALSE;
    m_state = m_saved[level - 1];
    m_saved.resize(level - 1);
    // The restored state may hold other origins and clip, so both are applied again; pen and brush
    // take effect at the next drawing call.
    ApplyClip();
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_state.textColor, color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_state.bkColor, color);
}

int CDC::SetBkMode(int nBkMode)
{
    // Any other mode returns 0 and keeps the current one.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, nBkMode);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return std::exchange(m_state.stretchMode, nStretchMode);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
        return 0;
    return std::exchange(m_state.polyFillMode, nPolyFillMode);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = std::exchange(m_state.windowOrg, CPoint(x, y));
    // Only the translation changes; the clip is held in device coordinates and stays where it is.
    ApplyTransform();
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = std::exchange(m_state.viewportOrg, CPoint(x, y));
    ApplyTransform();
    return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    return SetViewportOrg(m_state.viewportOrg.x + nWidth, m_state.viewportOrg.y + nHeight);
}

// ---------------------------------------------------------------- lines and shapes

void CDC::UsePenAndBrush()
{
    // Called before each shape, so a change to m_state shows at the next drawing call.
    const QPen pen = QtPen(m_state.pen);
    m_painter.setPen(pen);
    m_painter.setBrush(QtBrush(m_state.brush));
    // The gaps of a styled pen show the background colour in the opaque mode.
    const bool opaqueGaps = m_state.bkMode == OPAQUE && pen.style() == Qt::CustomDashLine;
    m_painter.setBackgroundMode(opaqueGaps ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(QColorFromRef(m_state.bkColor));
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(m_state.position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y)
{
    // The position moves even when nothing can be drawn and FALSE comes back.
    const CPoint from = std::exchange(m_state.position, CPoint(x, y));
    if (!m_painter.isActive())
        return FALSE;
    UsePenAndBrush();
    m_painter.drawLine(QPoint(from), QPoint(x, y));
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* lpPoints, int nCount)
{
    if (!m_painter.isActive() || !lpPoints || nCount < 2)
        return FALSE;
    UsePenAndBrush();
    m_painter.drawPolyline(ToPolygon(lpPoints, nCount));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* lpPoints, int nCount)
{
    if (!m_painter.isActive() || !lpPoints || nCount < 2)
        return FALSE;
    UsePenAndBrush();
    // ALTERNATE maps to Qt's odd-even rule and WINDING to its winding rule.
    m_painter.drawPolygon(ToPolygon(lpPoints, nCount), m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_painter.isActive())
        return FALSE;
    UsePenAndBrush();
    // QPainter outlines a rectangle one pixel wider and higher than it is,
    // and fills it without that pixel: one less gives both rules at once.
    const QRect rect = Normalized(x1, y1, x2, y2);
    // Example: (0, 0, 10, 10) normalizes to pixels 0..9, is drawn as 0..8, and the outline then
    // covers 0..9 with the fill inside it.
    m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_painter.isActive())
        return FALSE;
    UsePenAndBrush();
    const QRect rect = Normalized(x1, y1, x2, y2);
    // The same one-pixel shrink as Rectangle keeps the ellipse within pixels x1..x2-1 and
    // y1..y2-1.
    m_painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
    return TRUE;
}

void CDC::DrawLinesAntialiased(const QPointF* points, int nCount, const QColor& color, qreal width)
{
    if (!m_painter.isActive() || !points || nCount < 2)
        return;
    // save and restore keep the anti-aliasing, pen and brush of this call out of later calls,
    // which expect anti-aliasing off.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points, nCount);
    m_painter.restore();
}

// ---------------------------------------------------------------- fills

void CDC::FillColor(const QRect& rect, COLORREF color)
{
    // The rectangle is in logical coordinates, so it goes through the translation and clip; no pen
    // outlines it.
    if (m_painter.isActive())
        m_painter.fillRect(rect, QColorFromRef(color));
}

void CDC::FillRect(const CRect& rect, CBrush* pBrush)
{
    // Only the brush's colour is used; a null or uncreated brush fills nothing.
    if (pBrush && pBrush->IsCreated() && !pBrush->IsNull())
        FillColor(Normalized(rect.left, rect.top, rect.right, rect.bottom), pBrush->GetColor());
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // The background colour stays set to the fill colour, and later opaque text and dashed pen
    // gaps use it.
    SetBkColor(color);
    FillColor(Normalized(rect.left, rect.top, rect.right, rect.bottom), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::Draw3dRect(const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(rect.left, rect.top, rect.Width(), rect.Height(), clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Example: x 0, y 0, cx 10, cy 5. Top-left fills x 0..8 of row 0 and y 0..3 of column 0; the
    // negative sizes normalize to column 9 for y 0..4 and row 4 for x 0..9, so both far corners
    // take the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags)
{
    if (!pRect)
        return FALSE;
    struct Colors {
        int topLeft;
        int bottomRight;
    };
    // Index: 1 raised, 2 sunken; the outer line first.
    constexpr Colors kOuter[] = {{-1, -1}, {COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}};
    constexpr Colors kInner[] = {{-1, -1}, {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}, {COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
    // Two bits each for outer and inner; a value of 3 picks index 0, which draws nothing.
    const UINT outer = nEdge & 3, inner = (nEdge >> 2) & 3;
    CRect rect = *pRect;
    // Outer lines come first, and each pass shrinks the rectangle by one pixel on the sides it
    // drew, so the inner lines sit inside them.
    for (const Colors& colors : {kOuter[outer == 3 ? 0 : outer], kInner[inner == 3 ? 0 : inner]}) {
        if (colors.topLeft < 0)
            continue;
        const COLORREF tl = GetSysColor(colors.topLeft), br = GetSysColor(colors.bottomRight);
        if (nFlags & BF_TOP)
            FillColor(Normalized(rect.left, rect.top, rect.right - 1, rect.top + 1), tl);
        if (nFlags & BF_LEFT)
            FillColor(Normalized(rect.left, rect.top, rect.left + 1, rect.bottom - 1), tl);
        if (nFlags & BF_RIGHT)
            FillColor(Normalized(rect.right - 1, rect.top, rect.right, rect.bottom), br);
        if (nFlags & BF_BOTTOM)
            FillColor(Normalized(rect.left, rect.bottom - 1, rect.right, rect.bottom), br);
        rect = CRect(rect.left + (nFlags & BF_LEFT ? 1 : 0), rect.top + (nFlags & BF_TOP ? 1 : 0),
                     rect.right - (nFlags & BF_RIGHT ? 1 : 0), rect.bottom - (nFlags & BF_BOTTOM ? 1 : 0));
    }
    if ((nFlags & BF_MIDDLE) && !rect.IsRectEmpty())
        FillColor(rect, GetSysColor(COLOR_BTNFACE));
    // BF_ADJUST hands back the area left inside the lines.
    if (nFlags & BF_ADJUST)
        *pRect = rect;
    return TRUE;
}

void CDC::DrawFocusRect(const CRect& rect)
{
    if (!m_painter.isActive() || rect.IsRectEmpty())
        return;
    // Every other pixel of the border, on the pattern of the device's pixel grid.
    const QPoint shift = ToDevice(CPoint(0, 0));
    QPolygon points;
    const auto add = [&](int x, int y) {
        // The parity is taken in device coordinates, so the dots stay on the same device pixels
        // whatever the origins.
        if (((x + shift.x() + y + shift.y()) & 1) == 0)
            points << QPoint(x, y);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        add(x, rect.top);
        // A one-row or one-column rectangle adds its pixels once; under XOR a second point would
        // cancel the first.
        if (rect.bottom - 1 > rect.top)
            add(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        add(rect.left, y);
        if (rect.right - 1 > rect.left)
            add(rect.right - 1, y);
    }
    m_painter.save();
    // XOR with white inverts the pixels, so drawing the same rectangle again puts them back.
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.setPen(QPen(Qt::white, 0));
    m_painter.drawPoints(points);
    m_painter.restore();
}

BOOL CDC::GradientFill(const CRect& rect, COLORREF clrStart, COLORREF clrEnd, UINT ulMode)
{
    if (!m_painter.isActive() || rect.IsRectEmpty() || ulMode > GRADIENT_FILL_RECT_V)
        return FALSE;
    const bool vertical = ulMode == GRADIENT_FILL_RECT_V;
    // One less than the size, so the first line gets the exact start colour and the last the exact
    // end colour. Example: width 3 gives steps 2: start, midpoint, end. Width 1 gives steps 0 and
    // the start colour.
    const int steps = (vertical ? rect.Height() : rect.Width()) - 1;
    for (int i = 0; i <= steps; ++i) {
        const QRect line = vertical ? QRect(rect.left, rect.top + i, rect.Width(), 1) : QRect(rect.left + i, rect.top, 1, rect.Height());
        m_painter.fillRect(line, QColor(Interpolate(clrStart, clrEnd, i, steps)));
    }
    return TRUE;
}

// ---------------------------------------------------------------- text

void CDC::DrawTextLine(int x, int y, const TextLine& line)
{
    // Callers check that the painter is active; m_state.glyphs must be set.
    CGlyphCache& glyphs = *m_state.glyphs;
    if (m_state.bkMode == OPAQUE)
        FillColor(QRect(x, y, line.width, glyphs.Height()), m_state.bkColor);
    const QColor color = QColorFromRef(m_state.textColor);
    m_painter.setPen(color);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    const int baseline = y + glyphs.Ascent();
    glyphs.Draw(m_painter, x, baseline, line.text);
    if (line.prefixAt >= 0 && line.prefixAt < line.text.size()) {
        const int from = x + glyphs.Width(line.text.left(line.prefixAt));
        const int width = glyphs.Width(line.text.mid(line.prefixAt, 1));
        // The underline is one pixel high, one pixel below the baseline, and as wide as the
        // prefixed character.
        m_painter.fillRect(QRect(from, baseline + 1, width, 1), color);
    }
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    if (!m_painter.isActive())
        return FALSE;
    // QString::fromStdString reads the bytes as UTF-8; no prefix characters are taken out here.
    const QString qtext = QString::fromStdString(text);
    DrawTextLine(x, y, {qtext, m_state.glyphs->Width(qtext)});
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const CRect* lpRect, const std::string& text)
{
    if (!m_painter.isActive())
        return FALSE;
    // The opaque fill happens even when there is no text to draw.
    if (lpRect && (nOptions & ETO_OPAQUE))
        FillColor(Normalized(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), m_state.bkColor);
    if (text.empty())
        return TRUE;
    const bool clipped = lpRect && (nOptions & ETO_CLIPPED);
    if (clipped) {
        m_painter.save();
        m_painter.setClipRect(Normalized(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), Qt::IntersectClip);
    }
    TextOut(x, y, text);
    if (clipped)
        m_painter.restore();
    return TRUE;
}

std::vector<CDC::TextLine> CDC::LayOutText(const QString& text, int width, UINT format) const
{
    CGlyphCache& glyphs = *m_state.glyphs;
    QString shown = text;
    // A single line keeps any line break characters as text.
    if (!(format & DT_SINGLELINE))
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    int prefixAt = -1;
    // Prefixes are stripped before breaking, so prefixAt indexes the whole shown text and is
    // mapped to a line below.
    if (!(format & DT_NOPREFIX))
        shown = StripPrefix(shown, &prefixAt);
    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(shown);
    } else {
        for (const QString& paragraph : shown.split(u'\n')) {
            if (format & DT_WORDBREAK)
                BreakWords(paragraph, width, glyphs, lines);
            else
                lines.push_back(paragraph);
        }
    }
    // All three ellipsis kinds end the line with "...".
    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    std::vector<TextLine> out;
    out.reserve(lines.size());
    int start = 0; // of the line in the shown text; one separator lies between lines
    for (const QString& line : lines) {
        TextLine laid{line, glyphs.Width(line)};
        qsizetype kept = line.size();
        // The ellipsis only applies to a line wider than the rectangle; kept counts the characters
        // left before it.
        if (ellipsis && laid.width > width) {
            laid.text = EndEllipsis(line, width, glyphs);
            laid.width = glyphs.Width(laid.text);
            kept = laid.text.size() - kEllipsis.size();
        }
        // start advances by each line plus one separator, either the newline or the space a word
        // break removed. Example: "Open\n&Save" strips to prefixAt 5; the second line starts at 5
        // and underlines its character 0. A prefix cut off by the ellipsis is not underlined.
        if (prefixAt >= start && prefixAt - start < kept)
            laid.prefixAt = prefixAt - start;
        start += static_cast<int>(line.size()) + 1;
        out.push_back(std::move(laid));
    }
    return out;
}

int CDC::DrawText(const std::string& text, CRect* lpRect, UINT nFormat)
{
    if (!lpRect)
        return 0;
    const CRect rect = *lpRect;
    const std::vector<TextLine> lines = LayOutText(QString::fromStdString(text), rect.Width(), nFormat);
    const int lineHeight = m_state.glyphs->Height();
    // Empty text counts as no height, though layout still gives one empty line.
    const int height = text.empty() ? 0 : lineHeight * static_cast<int>(lines.size());
    // Only right and bottom change; nothing is drawn.
    if (nFormat & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        lpRect->right = rect.left + widest;
        lpRect->bottom = rect.top + height;
        return height;
    }
    int y = rect.top;
    // Vertical placement applies only to a single line; more lines always start at the top.
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            y = rect.top + (rect.Height() - lineHeight) / 2;
        else if (nFormat & DT_BOTTOM)
            y = rect.bottom - lineHeight;
    }
    // The result is the first line's offset from the top plus the text height. Example: height 20,
    // line height 14 and DT_VCENTER give y = 3 and a result of 17.
    const int result = y - rect.top + height;
    if (!m_painter.isActive() || text.empty())
        return result;
    // Positions are worked out before any drawing, so the clip test can see the bounds of all
    // lines.
    std::vector<QPoint> at;
    QRect drawn;
    for (const TextLine& line : lines) {
        // DT_CENTER is tested before DT_RIGHT and wins when both are set.
        const int x = nFormat & DT_CENTER  ? rect.left + (rect.Width() - line.width) / 2
                      : nFormat & DT_RIGHT ? rect.right - line.width
                                           : rect.left;
        at.emplace_back(x, y);
        drawn |= QRect(x, y, line.width, lineHeight);
        y += lineHeight;
    }
    // Clipped to the rectangle, unless DT_NOCLIP or the text lies inside it.
    const QRect bounds = Normalized(rect.left, rect.top, rect.right, rect.bottom);
    const bool clip = !(nFormat & DT_NOCLIP) && !bounds.contains(drawn);
    if (clip) {
        m_painter.save();
        m_painter.setClipRect(bounds, Qt::IntersectClip);
    }
    for (size_t i = 0; i < lines.size(); ++i)
        DrawTextLine(at[i].x(), at[i].y(), lines[i]);
    if (clip)
        m_painter.restore();
    return result;
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    CGlyphCache& glyphs = *m_state.glyphs;
    // The width is that of the whole string as one line; the height is one line's.
    return {glyphs.Width(QString::fromStdString(text)), glyphs.Height()};
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const
{
    if (!lpMetrics)
        return FALSE;
    const QFont& font = m_state.glyphs->Font();
    const QFontMetrics metrics(font);
    LOGFONT logFont;
    if (!m_state.pFont || !m_state.pFont->GetLogFont(&logFont))
        logFont.lfWeight = font.weight();
    TEXTMETRIC tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = m_state.glyphs->Height();
    // The part of the line height above the font's pixel size, clamped at 0.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    // A weight of 0 is reported as FW_NORMAL.
    tm.tmWeight = logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight;
    tm.tmItalic = font.italic();
    tm.tmUnderlined = font.underline();
    tm.tmStruckOut = font.strikeOut();
    tm.tmPitchAndFamily = logFont.lfPitchAndFamily;
    tm.tmCharSet = logFont.lfCharSet;
    *lpMetrics = tm;
    return TRUE;
}

// ---------------------------------------------------------------- pictures

QImage CDC::SourceRect(CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight)
{
    // Source coordinates go through the source context's own origins; a context with no readable
    // pixels gives a null image.
    const QImage* source = pSrcDC ? pSrcDC->SourcePixels() : nullptr;
    if (!source)
        return {};
    // A copy, so that a context can copy within itself.
    return source->copy(QRect(pSrcDC->ToDevice(CPoint(xSrc, ySrc)), QSize(nWidth, nHeight)));
}

void CDC::Blit(int x, int y, const QImage& image, DWORD dwRop)
{
    // The raster operation only lasts for this drawing; save and restore put back the previous
    // composition mode.
    m_painter.save();
    m_painter.setCompositionMode(ModeOf(dwRop));
    m_painter.drawImage(QPoint(x, y), image);
    m_painter.restore();
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (!m_painter.isActive() || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const QRect target(x, y, nWidth, nHeight);
    // These three operations need no source, so pSrcDC may be null for them.
    switch (dwRop) {
    case BLACKNESS:
        FillColor(target, RGB(0, 0, 0));
        return TRUE;
    case WHITENESS:
        FillColor(target, RGB(255, 255, 255));
        return TRUE;
    case DSTINVERT:
        m_painter.save();
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // XOR with white inverts every colour bit of the target.
        m_painter.fillRect(target, Qt::white);
        m_painter.restore();
        return TRUE;
    default:
        break;
    }
    // Every other operation needs readable source pixels and fails without them.
    const QImage source = SourceRect(pSrcDC, xSrc, ySrc, nWidth, nHeight);
    if (source.isNull())
        return FALSE;
    Blit(x, y, source, dwRop);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    if (!m_painter.isActive() || nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0)
        return FALSE;
    const QImage source = SourceRect(pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight);
    if (source.isNull())
        return FALSE;
    // HALFTONE scales smoothly; every other stretch mode takes the nearest pixels.
    const Qt::TransformationMode mode = m_state.stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation;
    Blit(x, y, source.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, mode), dwRop);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                         int nSrcHeight, UINT crTransparent)
{
    if (!m_painter.isActive() || nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0)
        return FALSE;
    const QImage source = SourceRect(pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight);
    if (source.isNull())
        return FALSE;
    // Only the low 24 bits of the key colour are compared. The mask is applied before scaling, and
    // fast scaling adds no blended edge colours.
    const MaskedPicture masked = BuildKeyMask(source, crTransparent & 0xFFFFFF);
    const QImage keyed = ApplyKeyMask(masked.image, masked.mask);
    m_painter.drawImage(QPoint(x, y), keyed.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return TRUE;
}

void CDC::DrawImage(const QImage& image, int x, int y)
{
    if (m_painter.isActive() && !image.isNull())
        m_painter.drawImage(QPoint(x, y), image);
}

void CDC::DrawImage(const QImage& image, int x, int y, int nWidth, int nHeight)
{
    if (!m_painter.isActive() || image.isNull())
        return;
    m_painter.save();
    // Smooth filtering applies only while scaling to the given size.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(QRect(x, y, nWidth, nHeight), image);
    m_painter.restore();
}

void CDC::DrawImage(const QImage& image, int x, int y, const CRect& src)
{
    if (m_painter.isActive() && !image.isNull())
        m_painter.drawImage(QPoint(x, y), image, QRect(src));
}

// ---------------------------------------------------------------- clipping

int CDC::GetClipBox(CRect* lpRect) const
{
    const QRegion visible = VisibleRegion();
    if (lpRect) {
        const QPoint offset = ToDevice(CPoint(0, 0));
        *lpRect = CRect(visible.boundingRect().translated(-offset));
    }
    return CRgn::KindOf(visible);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // Example: origin offset (5, 5) and (0, 0, 10, 10) give device pixels 5..14; with no clip yet,
    // the first cut starts from the whole device.
    const QRect rect = Normalized(x1, y1, x2, y2).translated(ToDevice(CPoint(0, 0)));
    m_state.clip = (m_state.clip ? *m_state.clip : QRegion(DeviceBounds())) & rect;
    ApplyClip();
    return CRgn::KindOf(VisibleRegion());
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    const QRect rect = Normalized(x1, y1, x2, y2).translated(ToDevice(CPoint(0, 0)));
    // Excluding starts from the whole device when there is no clip yet.
    m_state.clip = (m_state.clip ? *m_state.clip : QRegion(DeviceBounds())) - rect;
    ApplyClip();
    return CRgn::KindOf(VisibleRegion());
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // The region is copied into the state and taken as device coordinates, not moved by the
    // origins; null or an uncreated region removes the clip.
    if (pRgn && pRgn->IsCreated())
        m_state.clip = pRgn->GetRegion();
    else
        m_state.clip.reset();
    ApplyClip();
    return CRgn::KindOf(VisibleRegion());
}
