/*
 * Turns font descriptions into Qt fonts. FamilyOf maps the platform's face names to installed
 * families, PixelSizeOfCell turns a cell height into a pixel size, and MakeQFont combines them
 * with weight, style, width and quality. Every creation path goes through CreateFontIndirect,
 * which takes one font per object until DeleteObject clears it. The em-per-cell ratios and the
 * glyph caches are kept in static maps shared by all font objects.
 */
#include "platform/ui/Font.h"

#include "platform/ui/GlyphCache.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace {

constexpr int kDefaultCellHeight = 13; // a height of 0: the platform's default font size
constexpr const char* kSans = "Liberation Sans";

struct FaceFamily {
    const char* face;
    const char* family;
};
// Keys are lower case because FamilyOf lower-cases the name first; the empty key gives a face-less
// description the sans family.
constexpr FaceFamily kFaces[] = {
    {"arial", kSans},
    {"helvetica", kSans},
    {"ms sans serif", kSans},
    {"microsoft sans serif", kSans},
    {"ms shell dlg", kSans},
    {"ms shell dlg 2", kSans},
    {"tahoma", kSans},
    {"system", kSans},
    {"", kSans},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};

std::string Lower(std::string text)
{
    // The unsigned char cast keeps bytes above 127 valid for std::tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

QString CFont::FamilyOf(const std::string& faceName)
{
    const std::string face = Lower(faceName);
    for (const FaceFamily& f : kFaces)
        if (face == f.face)
            return QString::fromLatin1(f.family);
    // An unknown face passes through as given, not lower-cased.
    return QString::fromStdString(faceName);
}

int CFont::PixelSizeOfCell(const QString& family, int cellHeight)
{
    static std::map<QString, double> emPerCell; // user-interface thread only
    auto it = emPerCell.find(family);
    // Measures the family once at 1000 pixels, where rounding hardly matters. Example: a cell of
    // 1150 there gives 0.8696 em per cell, so a cell height of 13 maps to lround(11.3) = 11
    // pixels; a zero cell falls back to 1.
    if (it == emPerCell.end()) {
        QFont probe(family);
        probe.setPixelSize(1000);
        QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        it = emPerCell.emplace(family, cell > 0 ? 1000.0 / cell : 1.0).first;
    }
    return std::max(1, static_cast<int>(std::lround(cellHeight * it->second)));
}

QFont CFont::MakeQFont(const LOGFONT& lf)
{
    const QString family = FamilyOf(lf.lfFaceName);
    QFont font(family);
    // The sans family follows as a fallback when the mapped family is not installed.
    font.setFamilies(QStringList() << family << QString::fromLatin1(kSans));
    const int height = lf.lfHeight == 0 ? kDefaultCellHeight : lf.lfHeight;
    // Zero takes the default cell height, a negative height is the pixel size itself, a positive
    // one is a cell height.
    font.setPixelSize(height < 0 ? -height : PixelSizeOfCell(family, height));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    font.setStrikeOut(lf.lfStrikeOut);
    // The average width is measured before any stretch is set. Example: width 7 on a font
    // averaging 5.6 pixels stretches to 125; the result stays within 1..4000.
    if (lf.lfWidth > 0) // an average character width: the glyphs are narrowed or widened to it
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / QFontMetricsF(font).averageCharWidth())), 1, 4000));
    // Kerning and shaping are off so each character keeps its own advance, as the glyph cache lays
    // text out.
    font.setKerning(false);
    font.setStyleStrategy(lf.lfQuality == NONANTIALIASED_QUALITY ? QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoAntialias)
                                                                 : QFont::PreferNoShaping);
    return font;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // A null face becomes "", which FamilyOf maps to the sans family.
    lf.lfFaceName = lpszFacename ? lpszFacename : "";
    return CreateFontIndirect(lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT& logFont)
{
    if (m_bCreated)
        return FALSE; // a font object holds one font, as on the original platform
    // The description is kept for GetLogFont.
    m_logFont = logFont;
    m_font = MakeQFont(logFont);
    m_glyphs.reset();
    m_bCreated = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName)
{
    LOGFONT lf;
    // Tenths of a point at 96 dots per inch, as a negative (pixel) height. Example: 80 gives
    // -MulDiv(80, 96, 720) = -11.
    lf.lfHeight = -MulDiv(nPointSize, 96, 720);
    lf.lfFaceName = lpszFaceName ? lpszFaceName : "";
    return CreateFontIndirect(lf);
}

BOOL CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_bCreated || !pLogFont)
        return FALSE;
    *pLogFont = m_logFont;
    return TRUE;
}

void CFont::DeleteObject()
{
    m_logFont = LOGFONT();
    // The application's default font again; the object can be created anew.
    m_font = QFont();
    m_glyphs.reset();
    m_bCreated = false;
}

std::shared_ptr<CGlyphCache> CFont::Glyphs() const
{
    if (!m_glyphs) {
        // Shared by every font object that describes the same font, so that
        // a font made for one paint finds its glyphs already laid out.
        static std::map<QString, std::shared_ptr<CGlyphCache>> shared; // user-interface thread only
        // Keyed by QFont::key(), so font objects whose Qt fonts are equal share one cache.
        std::shared_ptr<CGlyphCache>& glyphs = shared[m_font.key()];
        if (!glyphs)
            glyphs = std::make_shared<CGlyphCache>(m_font);
        m_glyphs = glyphs;
    }
    return m_glyphs;
}
