/*
 * Draws the input pages' built-in pictures with QPainter at the size the PictureSpec gives.
 * PaintInputPagePicture picks by id: 1021 gets the mixer background, 1040 and 1041 get the
 * advanced-settings background, and every other id gets the strip background of fourteen row
 * cells, lit as IsLit decides. Strips and mixer both place their rows from kFaderTop, so the cells
 * line up with the faders.
 */
#include "resources/InputPageArt.h"

#include "platform/ui/Font.h"

#include <array>

namespace {

const QColor kGround(38, 38, 40);
const QColor kCell(46, 47, 51);
const QColor kCellLit(70, 72, 78);
const QColor kCellEdge(24, 24, 26);
const QColor kAccent(211, 156, 41);
const QColor kLabel(160, 160, 166);
const QColor kDialogGround(58, 58, 58);
const QColor kFieldBox(66, 65, 57);

constexpr int kRows = 14;
// A row's cell in strip pixels: from its fader's top less a margin, to the next row.
constexpr std::array<int, kRows> kFaderTop = {9, 55, 99, 144, 189, 232, 279, 324, 369, 411, 457, 502, 547, 591};
constexpr int kCellHeight = 28;

QFont ArtFont(int pixelSize)
{
    QFont font(CFont::FamilyOf("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

// Which rows a strip background lights, by picture id.
bool IsLit(UINT id, int row)
{
    switch (id) {
    case 1033:
        return row <= 8;
    case 1036:
        return row == 9 || row == 10;
    case 1037:
        return row == 11 || row == 12;
    case 1034:
        return row == 13 || row == 14;
    default:
        return false;
    }
}

void PaintRowCells(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    for (int r = 1; r <= kRows; ++r) {
        // For row 1, 9 - 4 = 5, so its cell covers y 5 to 32 with kCellHeight 28.
        const int top = kFaderTop[static_cast<std::size_t>(r - 1)] - 4;
        const QRect cell(2, top, picture.width - 4, kCellHeight);
        const bool lit = IsLit(picture.id, r);
        p.fillRect(cell, kCellEdge);
        // The inset fill leaves a 1-pixel kCellEdge border; a lit cell also gets a 2-pixel accent
        // bar inside its left edge.
        p.fillRect(cell.adjusted(1, 1, -1, -1), lit ? kCellLit : kCell);
        if (lit)
            p.fillRect(cell.x() + 1, cell.y() + 1, 2, cell.height() - 2, kAccent);
    }
}

// The row-name column at the left, the grid under the strips and the
// labels CH1..CH10 under the columns.
void PaintMixerBackground(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    p.fillRect(8, 10, 114, 622, kCellEdge);
    p.setFont(ArtFont(13));
    p.setPen(kLabel);
    for (int i = 0; i < 10; ++i) {
        // Columns step 112 pixels from x 130, each 106 wide: CH10 starts at 130 + 9 * 112 = 1138.
        const int left = 112 * i + 130;
        p.fillRect(left, 11, 106, 621, kCell);
        p.drawText(QRect(left, 636, 106, 28), Qt::AlignCenter, QString("CH%1").arg(i + 1));
    }
    for (int r = 1; r <= kRows; ++r) {
        // The name cells are shifted 11 pixels down to the grid's top, so row 1 lands at y 16.
        const int y = 11 + kFaderTop[static_cast<std::size_t>(r - 1)] - 4;
        p.fillRect(10, y, 110, kCellHeight, kCell);
    }
}

void PaintAdvancedBackground(QPainter& p, const PictureSpec& picture)
{
    const bool russian = picture.language == PictureLanguage::Russian;
    p.fillRect(0, 0, picture.width, picture.height, kDialogGround);
    p.setPen(Qt::white);
    p.setFont(ArtFont(12));
    p.drawText(QRect(russian ? 25 : 22, 72, 100, 14), Qt::AlignLeft | Qt::AlignVCenter,
               russian ? QString::fromUtf8("входной шум") : QString("Input noise gate"));
    const QRect box(126, 69, 90, 21);
    p.fillRect(box, QColor(30, 30, 30));
    // The dark fill shows as a top and left line and the grey one as a bottom and right line,
    // giving a sunken field.
    p.fillRect(box.adjusted(1, 1, 0, 0), QColor(110, 110, 110));
    p.fillRect(box.adjusted(1, 1, -1, -1), kFieldBox);
}

} // namespace

void PaintInputPagePicture(QPainter& p, const PictureSpec& picture)
{
    switch (picture.id) {
    case 1021:
        PaintMixerBackground(p, picture);
        break;
    case 1040:
    case 1041:
        PaintAdvancedBackground(p, picture);
        break;
    default:
        PaintRowCells(p, picture);
        break;
    }
}
