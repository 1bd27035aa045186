#include "resources/PictureArt.h"

#include "platform/core/OutputColors.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kGround(38, 38, 40);
const QColor kBar(24, 24, 26);
const QColor kGroove(12, 12, 14);
const QColor kGrooveEdge(84, 84, 90);
const QColor kTick(140, 140, 146);
const QColor kText(235, 235, 235);
const QColor kTextGrey(160, 160, 166);
const QColor kSelection(211, 156, 41); // the program's selection frame colour

QFont ArtFont(int pixelSize, int weight = FW_NORMAL)
{
    QFont font(CFont::FamilyOf("Arial"));
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// The top bar with the product caption and the labels of the input selector
// and the preset name; the page area below it.
void PaintMainBackground(QPainter& p, const PictureSpec& picture)
{
    const bool russian = picture.language == PictureLanguage::Russian;
    QLinearGradient ground(0, 0, 0, picture.height);
    ground.setColorAt(0, QColor(46, 46, 50));
    ground.setColorAt(1, QColor(28, 28, 30));
    p.fillRect(0, 0, picture.width, picture.height, ground);
    p.fillRect(0, 0, picture.width, 32, kBar);
    p.fillRect(0, 32, picture.width, 1, QColorFromArgb(g_colorOut1));
    p.setPen(kText);
    p.setFont(ArtFont(18, FW_BOLD));
    p.drawText(QRect(14, 2, 100, 28), Qt::AlignLeft | Qt::AlignVCenter, "Torvik");
    p.setPen(kTextGrey);
    p.setFont(ArtFont(12));
    p.drawText(QRect(440, 2, 80, 28), Qt::AlignRight | Qt::AlignVCenter,
               russian ? QString::fromUtf8("Источник") : QString("Input"));
    p.drawText(QRect(600, 2, 82, 28), Qt::AlignRight | Qt::AlignVCenter,
               russian ? QString::fromUtf8("Пресет") : QString("Preset"));
}

int TravelPixel(const PictureSpec& picture, int position)
{
    return picture.travelStart + (picture.travelEnd - picture.travelStart) * position / picture.scaleRange;
}

void PaintTrack(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    const int length = picture.travelEnd - picture.travelStart + 1;
    const QRect groove = picture.vertical ? QRect(picture.grooveCentre - 1, picture.travelStart, 3, length)
                                       : QRect(picture.travelStart, picture.grooveCentre - 1, length, 3);
    p.fillRect(groove.adjusted(-1, -1, 1, 1), kGrooveEdge);
    p.fillRect(groove, kGroove);
    p.setPen(kTick);
    if (picture.scale.empty()) {
        for (int q = 0; q <= 4; ++q) {
            const int at = picture.travelStart + (length - 1) * q / 4;
            picture.vertical ? p.drawLine(picture.grooveCentre + 5, at, picture.grooveCentre + 8, at)
                          : p.drawLine(at, picture.grooveCentre + 5, at, picture.grooveCentre + 7);
        }
        return;
    }
    p.setFont(ArtFont(9));
    for (const ScaleMark& mark : picture.scale) {
        const int y = TravelPixel(picture, mark.position);
        p.setPen(kTick);
        p.drawLine(picture.grooveCentre - 9, y, picture.grooveCentre - 4, y);
        p.drawLine(picture.grooveCentre + 4, y, picture.grooveCentre + 6, y);
        p.setPen(kText);
        p.drawText(QRect(0, y - 6, picture.grooveCentre - 11, 12), Qt::AlignRight | Qt::AlignVCenter, mark.label);
    }
}

QColor ThumbBody(PictureState state)
{
    switch (state) {
    case PictureState::Active:
        return kSelection;
    case PictureState::Disabled:
        return QColor(96, 96, 100);
    case PictureState::Grey:
        return QColor(128, 128, 132);
    default:
        return QColor(206, 206, 212);
    }
}

// The corner pixels keep the ground colour, so a thumb drawn through a mask
// keyed on its pixel (0, 0) has rounded corners and an unmasked one sits on
// the track.
void PaintThumb(QPainter& p, const PictureSpec& picture)
{
    const QColor body = ThumbBody(picture.state);
    p.fillRect(0, 0, picture.width, picture.height, body);
    p.fillRect(0, 0, picture.width, 1, body.lighter(130));
    p.fillRect(0, picture.height - 1, picture.width, 1, body.darker(160));
    p.setPen(picture.state == PictureState::Active ? QColor(70, 40, 0) : QColor(40, 40, 44));
    if (picture.width >= picture.height)
        p.drawLine(2, picture.height / 2, picture.width - 3, picture.height / 2);
    else
        p.drawLine(picture.width / 2, 2, picture.width / 2, picture.height - 3);
    p.setPen(kGround);
    p.drawPoint(0, 0);
    p.drawPoint(picture.width - 1, 0);
    p.drawPoint(0, picture.height - 1);
    p.drawPoint(picture.width - 1, picture.height - 1);
}

// A framed ground for the caption (drawn 3 pixels in from the left, 15 from
// the right) and a drop arrow centred in the right 15 pixels; the frame
// takes the selection colour while the pointer is over the button.
void PaintListButton(QPainter& p, const PictureSpec& picture)
{
    const bool active = picture.state == PictureState::Active;
    const int w = picture.width;
    const int h = picture.height;
    p.fillRect(0, 0, w, h, active ? kSelection : kGrooveEdge);
    p.fillRect(1, 1, w - 2, h - 2, active ? QColor(52, 52, 58) : kBar);
    p.fillRect(w - 15, 3, 1, h - 6, kGrooveEdge);
    const int cx = w - 8;
    const int cy = h / 2;
    const QPoint arrow[] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
    p.setPen(Qt::NoPen);
    p.setBrush(active ? kText : kTextGrey);
    p.drawPolygon(arrow, 3);
}

} // namespace

QImage PaintPicture(const PictureSpec& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    QPainter p(&image);
    switch (picture.look) {
    case PictureLook::MainBackground:
        PaintMainBackground(p, picture);
        break;
    case PictureLook::Track:
        PaintTrack(p, picture);
        break;
    case PictureLook::Thumb:
        PaintThumb(p, picture);
        break;
    case PictureLook::ListButton:
        PaintListButton(p, picture);
        break;
    }
    return image;
}
