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
void PaintMainBackground(QPainter& p, const PictureSpec& spec)
{
    const bool russian = spec.language == PictureLanguage::Russian;
    QLinearGradient ground(0, 0, 0, spec.height);
    ground.setColorAt(0, QColor(46, 46, 50));
    ground.setColorAt(1, QColor(28, 28, 30));
    p.fillRect(0, 0, spec.width, spec.height, ground);
    p.fillRect(0, 0, spec.width, 32, kBar);
    p.fillRect(0, 32, spec.width, 1, QColorFromArgb(g_colorOut1));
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

int TravelPixel(const PictureSpec& spec, int position)
{
    return spec.travelStart + (spec.travelEnd - spec.travelStart) * position / spec.scaleRange;
}

void PaintTrack(QPainter& p, const PictureSpec& spec)
{
    p.fillRect(0, 0, spec.width, spec.height, kGround);
    const int length = spec.travelEnd - spec.travelStart + 1;
    const QRect groove = spec.vertical ? QRect(spec.grooveCentre - 1, spec.travelStart, 3, length)
                                       : QRect(spec.travelStart, spec.grooveCentre - 1, length, 3);
    p.fillRect(groove.adjusted(-1, -1, 1, 1), kGrooveEdge);
    p.fillRect(groove, kGroove);
    p.setPen(kTick);
    if (spec.scale.empty()) {
        for (int q = 0; q <= 4; ++q) {
            const int at = spec.travelStart + (length - 1) * q / 4;
            spec.vertical ? p.drawLine(spec.grooveCentre + 5, at, spec.grooveCentre + 8, at)
                          : p.drawLine(at, spec.grooveCentre + 5, at, spec.grooveCentre + 7);
        }
        return;
    }
    p.setFont(ArtFont(9));
    for (const ScaleMark& mark : spec.scale) {
        const int y = TravelPixel(spec, mark.position);
        p.setPen(kTick);
        p.drawLine(spec.grooveCentre - 9, y, spec.grooveCentre - 4, y);
        p.drawLine(spec.grooveCentre + 4, y, spec.grooveCentre + 6, y);
        p.setPen(kText);
        p.drawText(QRect(0, y - 6, spec.grooveCentre - 11, 12), Qt::AlignRight | Qt::AlignVCenter, mark.label);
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
void PaintThumb(QPainter& p, const PictureSpec& spec)
{
    const QColor body = ThumbBody(spec.state);
    p.fillRect(0, 0, spec.width, spec.height, body);
    p.fillRect(0, 0, spec.width, 1, body.lighter(130));
    p.fillRect(0, spec.height - 1, spec.width, 1, body.darker(160));
    p.setPen(spec.state == PictureState::Active ? QColor(70, 40, 0) : QColor(40, 40, 44));
    if (spec.width >= spec.height)
        p.drawLine(2, spec.height / 2, spec.width - 3, spec.height / 2);
    else
        p.drawLine(spec.width / 2, 2, spec.width / 2, spec.height - 3);
    p.setPen(kGround);
    p.drawPoint(0, 0);
    p.drawPoint(spec.width - 1, 0);
    p.drawPoint(0, spec.height - 1);
    p.drawPoint(spec.width - 1, spec.height - 1);
}

} // namespace

QImage PaintPicture(const PictureSpec& spec)
{
    QImage image(spec.width, spec.height, QImage::Format_RGB32);
    QPainter p(&image);
    switch (spec.look) {
    case PictureLook::MainBackground:
        PaintMainBackground(p, spec);
        break;
    case PictureLook::Track:
        PaintTrack(p, spec);
        break;
    case PictureLook::Thumb:
        PaintThumb(p, spec);
        break;
    }
    return image;
}
