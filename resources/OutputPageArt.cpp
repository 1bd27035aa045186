/*
 * Paints the output page's built-in pictures from a PictureSpec that gives size, id, language,
 * state and caption. PaintPageBackground lays rounded panels over a dark gradient and labels them
 * in the spec's language. Each other painter draws one control and picks its colours from the
 * state. The curve toggles and the page's rule take their colours from the output colour globals
 * at the time the picture is painted.
 */
#include "resources/OutputPageArt.h"

#include "app/OutputColors.h"
#include "platform/ui/Font.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

const QColor kPanel(52, 53, 58);
const QColor kPanelEdge(78, 79, 86);
const QColor kCaption(200, 200, 206);
const QColor kAccent(211, 156, 41); // the program's selection colour

QFont Font(int pixelSize, bool bold = false)
{
    QFont font(CFont::FamilyOf("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// fromRgba reads 0xAARRGGBB, so the globals' alpha byte is kept.
QColor Argb(std::uint32_t argb)
{
    return QColor::fromRgba(argb);
}

// Leaves pen and brush set on the painter for whatever is drawn next.
void Panel(QPainter& p, const QRect& r)
{
    p.setPen(kPanelEdge);
    p.setBrush(kPanel);
    p.drawRoundedRect(r, 4, 4);
}

void Caption(QPainter& p, const QRect& r, const char* text, int flags = Qt::AlignCenter, int size = 11)
{
    p.setPen(kCaption);
    p.setFont(Font(size));
    p.drawText(r, flags, QString::fromUtf8(text));
}

// All strings are UTF-8 and pass through QString::fromUtf8.
struct PageTexts {
    const char* hz;
    const char* q;
    const char* db;
    const char* highPass;
    const char* lowPass;
    const char* eqMode;
    const char* eqReset;
    const char* allBypass;
    const char* type;
    const char* freq;
    const char* slope;
};

constexpr PageTexts kEnglish = {"Hz", "Q", "dB", "HIGH PASS", "LOW PASS", "EQ mode", "EQ reset", "All bypass",
                                "Type", "Freq", "Slope"};
constexpr PageTexts kRussian = {"Гц", "Q", "дБ", "ФВЧ", "ФНЧ", "Режим EQ", "Сброс EQ", "Обход всех",
                                "Тип", "Частота", "Крутизна"};

// The crossover column: a caption, then type list, frequency and slope rows.
void PaintCrossoverGroup(QPainter& p, int top, const char* title, const PageTexts& t)
{
    // Each group is 134 pixels square at x 1062; tops 22 and 170 leave a 14-pixel gap, since 22 +
    // 134 = 156.
    Panel(p, QRect(1062, top, 134, 134));
    p.setPen(kAccent);
    p.setFont(Font(12, true));
    p.drawText(QRect(1062, top + 2, 134, 16), Qt::AlignCenter, QString::fromUtf8(title));
    Caption(p, QRect(1064, top + 22, 44, 20), t.type, Qt::AlignLeft | Qt::AlignVCenter, 10);
    Caption(p, QRect(1064, top + 58, 44, 18), t.freq, Qt::AlignLeft | Qt::AlignVCenter, 10);
    Caption(p, QRect(1064, top + 90, 44, 20), t.slope, Qt::AlignLeft | Qt::AlignVCenter, 10);
}

} // namespace

void PaintPageBackground(QPainter& p, const PictureSpec& picture)
{
    // Any language but Russian gets the English texts.
    const PageTexts& t = picture.language == PictureLanguage::Russian ? kRussian : kEnglish;
    QLinearGradient ground(0, 0, 0, picture.height);
    ground.setColorAt(0, QColor(36, 37, 40));
    ground.setColorAt(1, QColor(22, 22, 24));
    p.fillRect(0, 0, picture.width, picture.height, ground);
    // Set after the gradient fill, so it smooths the rounded panels.
    p.setRenderHint(QPainter::Antialiasing);
    Panel(p, QRect(4, 4, 960, 194));   // the response graph and the curve toggles
    Panel(p, QRect(4, 200, 960, 180)); // the band rows
    Caption(p, QRect(6, 225, 30, 15), t.hz);
    Caption(p, QRect(6, 244, 30, 15), t.q);
    Caption(p, QRect(6, 262, 30, 15), t.db);
    Panel(p, QRect(968, 228, 90, 152)); // the EQ buttons
    const char* const buttons[] = {t.eqMode, t.eqReset, t.allBypass};
    // The three captions step 47 pixels: y 262, 309 and 356.
    for (int i = 0; i < 3; ++i)
        Caption(p, QRect(970, 262 + 47 * i, 86, 14), buttons[i], Qt::AlignCenter, 10);
    PaintCrossoverGroup(p, 22, t.highPass, t);
    PaintCrossoverGroup(p, 170, t.lowPass, t);
    // A 1-pixel rule across the full width at y 400 in the first output's colour.
    p.fillRect(0, 400, picture.width, 1, Argb(g_colorOut1));
}

void PaintPanelBackground(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, QColor(18, 18, 20));
}

void PaintListButton(QPainter& p, const PictureSpec& picture)
{
    const bool hover = picture.state == PictureState::Hover;
    const QRect r(0, 0, picture.width, picture.height);
    p.fillRect(r, hover ? QColor(70, 72, 80) : QColor(46, 47, 52));
    p.setPen(hover ? kAccent : kPanelEdge);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // A down-pointing triangle 8 wide and 5 tall, centred 12 pixels left of the right edge: for 60
    // by 20 it spans x 44 to 52 and y 8 to 13.
    const int x = picture.width - 12;
    const int y = picture.height / 2 - 2;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? kAccent : kCaption);
    p.drawPolygon(QPolygon({QPoint(x - 4, y), QPoint(x + 4, y), QPoint(x, y + 5)}));
}

void PaintTextButton(QPainter& p, const PictureSpec& picture)
{
    const bool on = picture.state == PictureState::Checked || picture.state == PictureState::CheckedHover;
    // The four states reduce to on and hover; hover lightens either face by a quarter.
    const bool hover = picture.state == PictureState::Hover || picture.state == PictureState::CheckedHover;
    QColor face = on ? kAccent : QColor(58, 59, 64);
    if (hover)
        face = face.lighter(125);
    const QRect r(0, 0, picture.width, picture.height);
    p.fillRect(r, QColor(22, 22, 24));
    p.fillRect(r.adjusted(1, 1, -1, -1), face);
    p.setPen(on ? QColor(30, 20, 0) : kCaption);
    p.setFont(Font(picture.height >= 20 ? 10 : 9, true));
    // A null caption paints no text.
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(picture.caption ? picture.caption : ""));
}

void PaintCurveToggle(QPainter& p, const PictureSpec& picture)
{
    // Ids come in threes from 984, one per output: 984 to 986 give CH1 and 987 to 989 give CH2.
    // Because output indexes g_colorOutChannel directly, the id must map to an output in that
    // table.
    const int output = static_cast<int>(picture.id - 984) / 3;
    QColor ink(128, 128, 134);
    // Only plain Checked takes the curve colour; CheckedHover stays the default grey.
    if (picture.state == PictureState::Hover)
        ink = QColor(196, 196, 202);
    else if (picture.state == PictureState::Checked)
        ink = Argb(g_colorOutChannel[static_cast<std::size_t>(output)]);
    const QRect r(0, 0, picture.width, picture.height);
    p.fillRect(r, Qt::black);
    p.setPen(ink);
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setFont(Font(9, true));
    p.drawText(r, Qt::AlignCenter, QString("CH%1").arg(output + 1));
}
