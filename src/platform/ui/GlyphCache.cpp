/*
 * Caches, for one font, each character's glyph index and its advance rounded to whole pixels, so
 * widths, fitting and drawing all step by the same integer advances. Look turns a text into glyphs
 * in the m_looked buffer that Width, Fitting and Draw read right after it. A text with any
 * character the raw font cannot map is measured and drawn by Qt's own layout instead.
 */
#include "platform/ui/GlyphCache.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>

CGlyphCache::CGlyphCache(const QFont& font)
    : m_font(font), m_metrics(font), m_raw(QRawFont::fromFont(font)), m_ascent(m_metrics.ascent()),
      m_height(m_metrics.ascent() + m_metrics.descent())
{
}

const CGlyphCache::Glyph* CGlyphCache::Find(QChar ch)
{
    const char16_t code = ch.unicode();
    // Codes below the size of m_latin1 live in that array, others in the map.
    if (code < m_latin1.size() && m_latin1[code])
        return &*m_latin1[code];
    if (auto it = m_glyphs.find(code); it != m_glyphs.end())
        return &it->second;
    quint32 index = 0;
    int count = 1;
    // Surrogates and characters without a glyph (index 0) return null, which sends the whole text
    // to the Qt fallback.
    if (ch.isSurrogate() || !m_raw.glyphIndexesForChars(&ch, 1, &index, &count) || count != 1 || index == 0)
        return nullptr;
    QPointF advance;
    m_raw.advancesForGlyphIndexes(&index, &advance, 1);
    // The advance is rounded once here, so sums over a text never carry fractions.
    const Glyph glyph{index, static_cast<int>(std::lround(advance.x()))};
    if (code < m_latin1.size())
        return &*(m_latin1[code] = glyph);
    return &m_glyphs.emplace(code, glyph).first->second;
}

bool CGlyphCache::Look(const QString& text)
{
    // Cleared first, so a failed look leaves no glyphs of an earlier text behind.
    m_looked.clear();
    if (!m_raw.isValid())
        return false;
    for (QChar ch : text) {
        const Glyph* glyph = Find(ch);
        if (!glyph)
            return false;
        m_looked.push_back(glyph);
    }
    return true;
}

int CGlyphCache::Width(const QString& text)
{
    if (!Look(text))
        return m_metrics.horizontalAdvance(text);
    int width = 0;
    for (const Glyph* glyph : m_looked)
        width += glyph->advance;
    return width;
}

// The number of leading characters whose summed advances stay within the width. Example: advances
// 7, 7, 7 and width 15 sum to 7, 14, 21, giving 2.
qsizetype CGlyphCache::Fitting(const QString& text, int width)
{
    if (Look(text)) {
        int used = 0;
        for (size_t n = 0; n < m_looked.size(); ++n) {
            used += m_looked[n]->advance;
            if (used > width)
                return static_cast<qsizetype>(n);
        }
        return text.size();
    }
    // The fallback binary search relies on widths of prefixes growing with their length.
    qsizetype fits = 0, fails = text.size() + 1; // the answer lies in [fits, fails)
    while (fails - fits > 1) {
        const qsizetype middle = (fits + fails) / 2;
        if (m_metrics.horizontalAdvance(text.left(middle)) <= width)
            fits = middle;
        else
            fails = middle;
    }
    return fits;
}

void CGlyphCache::Draw(QPainter& painter, int x, int baseline, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!Look(text)) {
        painter.setFont(m_font);
        painter.drawText(QPoint(x, baseline), text);
        return;
    }
    m_indexes.resize(static_cast<qsizetype>(m_looked.size()));
    m_positions.resize(static_cast<qsizetype>(m_looked.size()));
    // Each glyph sits at the pen position, which moves by the rounded advance, so drawing matches
    // Width exactly.
    int pen = x;
    for (size_t i = 0; i < m_looked.size(); ++i) {
        m_indexes[static_cast<qsizetype>(i)] = m_looked[i]->index;
        m_positions[static_cast<qsizetype>(i)] = QPointF(pen, baseline);
        pen += m_looked[i]->advance;
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(m_indexes);
    run.setPositions(m_positions);
    // A glyph run does not take underline and strike-out from the raw font, so they are copied
    // from the font.
    run.setUnderline(m_font.underline());
    run.setStrikeOut(m_font.strikeOut());
    // The positions are already absolute, so the run is drawn at the origin.
    painter.drawGlyphRun(QPointF(0, 0), run);
}
