#pragma once
// The glyphs of a font, laid out the original platform's way: one glyph per
// character with a whole-pixel advance, no kerning and no shaping, so that
// measuring and drawing agree to the pixel and a repeated label costs no
// shaping. A text with a character the font lacks is left to Qt's layout,
// which falls back to another font. User-interface thread only.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

class CGlyphCache {
public:
    explicit CGlyphCache(const QFont& font);

    const QFont& Font() const { return m_font; }
    int Ascent() const { return m_ascent; }
    // The cell height: ascent plus descent.
    int Height() const { return m_height; }
    int Width(const QString& text);
    // How many characters from the start of a text fit a width.
    qsizetype Fitting(const QString& text, int width);
    // Draws a line of text with its baseline's left end at (x, baseline).
    void Draw(QPainter& painter, int x, int baseline, const QString& text);

private:
    struct Glyph {
        quint32 index;
        int advance;
    };
    // Every character's glyph; false when the font lacks one.
    bool Look(const QString& text);
    const Glyph* Find(QChar ch);

    QFont m_font;
    QFontMetrics m_metrics;
    QRawFont m_raw;
    int m_ascent;
    int m_height;
    std::array<std::optional<Glyph>, 256> m_latin1; // looked up often: a table
    std::unordered_map<char16_t, Glyph> m_glyphs;
    std::vector<const Glyph*> m_looked; // the glyphs of the last text looked up
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};
