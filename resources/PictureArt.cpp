/*
 * Draws the program's built-in art from a PictureSpec into a QImage of the spec's size.
 * PaintPicture creates the image and picks a painter by the spec's look alone. The main
 * background, tracks, thumbs, icon and product picture are painted here from one shared palette;
 * the other looks go to painters declared in the included art headers. PlaceScaleMarks computes
 * the tick and label geometry of a track's scale, and PaintTrack draws from that geometry.
 */
#include "resources/PictureArt.h"

#include "app/OutputColors.h"
#include "resources/InputPageArt.h"
#include "resources/OutputPageArt.h"
#include "resources/StripArt.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"

#include <QFontMetrics>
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

// Sets the size in pixels rather than points, so text keeps its pixel size on any screen. The
// weight is cast straight to a QFont::Weight.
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
    // Any language other than Russian, including Both, gets the English labels.
    const bool russian = picture.language == PictureLanguage::Russian;
    QLinearGradient ground(0, 0, 0, picture.height);
    ground.setColorAt(0, QColor(46, 46, 50));
    ground.setColorAt(1, QColor(28, 28, 30));
    p.fillRect(0, 0, picture.width, picture.height, ground);
    // The top 32 rows form the bar. Row 32 is a one-pixel line in the first output colour that
    // separates the bar from the page area.
    p.fillRect(0, 0, picture.width, 32, kBar);
    p.fillRect(0, 32, picture.width, 1, QColorFromArgb(g_colorOut1));
    p.setPen(kText);
    p.setFont(ArtFont(18, FW_BOLD));
    p.drawText(QRect(14, 2, 100, 28), Qt::AlignLeft | Qt::AlignVCenter, "Torvik");
    p.setPen(kTextGrey);
    p.setFont(ArtFont(12));
    // Both labels are right-aligned, so they end just left of x 520 and x 682.
    p.drawText(QRect(440, 2, 80, 28), Qt::AlignRight | Qt::AlignVCenter,
               russian ? QString::fromUtf8("Источник") : QString("Input"));
    p.drawText(QRect(600, 2, 82, 28), Qt::AlignRight | Qt::AlignVCenter,
               russian ? QString::fromUtf8("Пресет") : QString("Preset"));
}

int TravelPixel(const PictureSpec& picture, int position)
{
    // Maps a fader position linearly onto the travel, with integer division truncating. On the
    // master track (travel 12 to 104, range 66), position 26 gives 12 + 92 * 26 / 66 = 48. Needs a
    // non-zero scaleRange; only marks of a non-empty scale reach it.
    return picture.travelStart + (picture.travelEnd - picture.travelStart) * position / picture.scaleRange;
}

constexpr int kScaleFontSize = 9;

void PaintTrack(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    // The travel includes both ends, hence the + 1: travel 12 to 64 is 53 pixels long.
    const int length = picture.travelEnd - picture.travelStart + 1;
    const QRect groove = picture.vertical ? QRect(picture.grooveCentre - 1, picture.travelStart, 3, length)
                                       : QRect(picture.travelStart, picture.grooveCentre - 1, length, 3);
    // The edge colour fills one pixel around the groove before the groove covers its middle.
    p.fillRect(groove.adjusted(-1, -1, 1, 1), kGrooveEdge);
    p.fillRect(groove, picture.state == PictureState::Active ? kSelection : kGroove); // a lit channel
    p.setPen(kTick);
    // Without a scale, draws five plain ticks at the quarters of the travel, right of or below the
    // groove. Travel 12 to 64 gives ticks at 12, 25, 38, 51 and 64.
    if (picture.scale.empty()) {
        for (int q = 0; q <= 4; ++q) {
            const int at = picture.travelStart + (length - 1) * q / 4;
            picture.vertical ? p.drawLine(picture.grooveCentre + 5, at, picture.grooveCentre + 8, at)
                          : p.drawLine(at, picture.grooveCentre + 5, at, picture.grooveCentre + 7);
        }
        return;
    }
    p.setFont(ArtFont(kScaleFontSize));
    // places[i] belongs to picture.scale[i], because PlaceScaleMarks pushes one place per mark, in
    // order.
    const std::vector<ScaleMarkPlace> places = PlaceScaleMarks(picture);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The pen is reset for each mark because drawing the label switches it to the text colour.
        p.setPen(kTick);
        p.drawLine(places[i].leftTick);
        p.drawLine(places[i].rightTick);
        p.setPen(kText);
        p.drawText(places[i].label, Qt::AlignRight | Qt::AlignVCenter, picture.scale[i].label);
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
    // Normal, Hover, Checked and CheckedHover all fall through to the light body.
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
    // The lighter top row and darker bottom row give the thumb its bevel.
    p.fillRect(0, 0, picture.width, 1, body.lighter(130));
    p.fillRect(0, picture.height - 1, picture.width, 1, body.darker(160));
    p.setPen(picture.state == PictureState::Active ? QColor(70, 40, 0) : QColor(40, 40, 44));
    // The grip line runs along the longer side, through the middle. A 17 x 12 thumb gets a
    // horizontal line at y 6 from x 2 to 14; a 9 x 14 thumb gets a vertical one at x 4 from y 2 to
    // 11.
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

// Level bars in the first output colours on the dark ground.
void PaintAppIcon(QPainter& p, const PictureSpec& picture)
{
    // Only the width is read, so the icon is drawn as a square.
    const int size = picture.width;
    p.fillRect(0, 0, size, size, kBar);
    const int bars = 4;
    const int step = size / (bars + 1);
    for (int i = 0; i < bars; ++i) {
        // Bar heights are 3, 4, 5 and 6 eighths of the size; at 32 pixels that is 12, 16, 20 and
        // 24, each standing on row 30. With a step of 6, the bars start at x 4, 10, 16 and 22 and
        // are 5 wide.
        const int height = size * (3 + (i * 5) % 4) / 8;
        p.fillRect(step / 2 + i * step + step / 4, size - 2 - height, step - step / 4, height,
                   QColorFromArgb(g_colorOutChannel[i]));
    }
}

// The amplifier's case seen from the front: ten output sockets in their
// colours and the product name.
void PaintProduct(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, QColor(227, 228, 238));
    // The case fills the middle half of the height, with a 4-pixel margin on each side.
    const QRect box(4, picture.height / 4, picture.width - 8, picture.height / 2);
    p.fillRect(box, kGround);
    p.fillRect(box.x(), box.y(), box.width(), 3, kGrooveEdge);
    p.setPen(kText);
    p.setFont(ArtFont(11, FW_BOLD));
    p.drawText(box.adjusted(6, 4, -6, -box.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, "QRV410");
    // Ten sockets share the box width, less 6 pixels each side. At width 110 the box is 102 wide
    // and the pitch 9, giving sockets 6 wide with 3-pixel gaps.
    const int pitch = (box.width() - 12) / 10;
    for (int i = 0; i < 10; ++i)
        p.fillRect(box.x() + 6 + i * pitch, box.bottom() - 12, pitch - 3, 6, QColorFromArgb(g_colorOutChannel[i]));
}

} // namespace

QImage PaintPicture(const PictureSpec& picture)
{
    // The image has no alpha channel, and each painter in this file starts by filling its area
    // with a ground colour.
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
    case PictureLook::PageBackground:
        PaintPageBackground(p, picture);
        break;
    case PictureLook::PanelBackground:
        PaintPanelBackground(p, picture);
        break;
    case PictureLook::ListButton:
        PaintListButton(p, picture);
        break;
    case PictureLook::TextButton:
        PaintTextButton(p, picture);
        break;
    case PictureLook::CurveToggle:
        PaintCurveToggle(p, picture);
        break;
    case PictureLook::AppIcon:
        PaintAppIcon(p, picture);
        break;
    case PictureLook::Product:
        PaintProduct(p, picture);
        break;
    case PictureLook::InputPage:
        PaintInputPagePicture(p, picture);
        break;
    case PictureLook::StripArt:
        PaintStripPicture(p, picture);
        break;
    }
    return image;
}

// The marks run from the top down.
std::vector<ScaleMarkPlace> PlaceScaleMarks(const PictureSpec& track)
{
    // With a thumb width, the ticks start 2 pixels clear of the thumb on each side; without one,
    // they sit 4 pixels from the centre. On the master track (centre 41, thumb 17), the left tick
    // runs 26 to 31, the right 51 to 53, and labels fill x 0 to 23.
    const int centre = track.grooveCentre;
    const int halfThumb = track.thumbWidth / 2;
    const int leftEnd = track.thumbWidth ? centre - halfThumb - 2 : centre - 4;
    const int rightStart = track.thumbWidth ? centre + halfThumb + 2 : centre + 4;
    // The labels are one line of the scale font high, centred on their tick rows.
    const int lineHeight = QFontMetrics(ArtFont(kScaleFontSize)).height();
    std::vector<ScaleMarkPlace> places;
    for (const ScaleMark& mark : track.scale) {
        const int y = TravelPixel(track, mark.position);
        places.push_back({QLine(leftEnd - 5, y, leftEnd, y), QLine(rightStart, y, rightStart + 2, y),
                          QRect(0, y - lineHeight / 2, leftEnd - 7, lineHeight)});
    }
    // Walks from the lowest label upward, so a label pushed up can in turn push the one above it;
    // each moved label ends one pixel above its neighbour. On the master track, labels 6 and 0 sit
    // at y 12 and 20, so label 6 moves whenever the line height exceeds 8. A scale with fewer than
    // two marks skips the loop.
    for (std::size_t i = places.size(); i-- > 1;) {
        QRect& above = places[i - 1].label;
        if (above.bottom() >= places[i].label.top())
            above.moveBottom(places[i].label.top() - 1);
    }
    return places;
}
