/*
 * Holds a second picture table, for the output strips and their panels, and paints the pictures in
 * it whose look is StripArt. Face builds TextButton faces with captions and Own builds StripArt
 * pictures; Group and Name wrap Face, while thumb and track rows are written out in full.
 * FindPictureSpec searches this table, through StripPictureTable, after the main one. PaintPicture
 * sends StripArt looks to PaintStripPicture, which chooses between a route box and a panel
 * backdrop by width alone.
 */
#include "resources/StripArt.h"

#include "platform/ui/Font.h"

namespace {

using L = PictureLook;
using S = PictureState;
using Lang = PictureLanguage;

// These colours are separate from PictureArt's constants of the same names, though kAccent has the
// same value as PictureArt's selection colour.
const QColor kGround(30, 30, 33);
const QColor kFrame(78, 79, 86);
const QColor kCaption(200, 200, 206);
const QColor kAccent(211, 156, 41);

// Fills the spec by position like PictureTable's helpers: vertical true, no travel, no scale, then
// the caption.
constexpr PictureSpec Face(UINT id, int width, int height, PictureState state, PictureLanguage language,
                           const char* role, const char* caption)
{
    return {id, width, height, L::TextButton, state, language, role, true, 0, 0, 0, {}, 0, caption};
}

// The caption defaults to an empty string, so PaintBackdrop always has a string to draw, and a
// panel without a title shows none.
constexpr PictureSpec Own(UINT id, int width, int height, PictureState state, PictureLanguage language,
                          const char* role, const char* caption = "")
{
    return {id, width, height, L::StripArt, state, language, role, true, 0, 0, 0, {}, 0, caption};
}

// Checked pictures of the link button, group index 0..9 of m_linkPicRu/m_linkPicEn:
// 934, 938, 935, 936, 937, 930, 933, 939, 932, 931 (English + 10).
constexpr PictureSpec Group(UINT id, PictureLanguage language, const char* caption)
{
    // Every group face is Checked and 30 x 16. Group G1 is 934 in Russian and 944 in English.
    return Face(id, 30, 16, S::Checked, language, "link button of a link group", caption);
}

// Name button of output i: hover 817 + 3i, normal 818 + 3i, pressed and selected 819 + 3i.
constexpr PictureSpec Name(UINT id, PictureState state, const char* caption)
{
    // Output i = 9 gives 844 for hover, 845 for normal and 846 for checked, all captioned CH10.
    return Face(id, 52, 16, state, Lang::Both, "output strip name button", caption);
}

// The thumb and track rows here are drawn by PictureArt's PaintThumb and PaintTrack. The bridged
// pair track travels 12 to 76 around centre 7, and both bridged pair thumbs use the Disabled body.
// The polarity pressed and inverted faces share the Checked state and caption.
constexpr PictureSpec kPictures[] = {
    // Output strip: backgrounds, name buttons, polarity, on/mute, route switches.
    Own(851, 111, 250, S::Normal, Lang::Russian, "output strip background"),
    Own(852, 111, 250, S::Normal, Lang::English, "output strip background"),
    Name(817, S::Hover, "CH1"), Name(818, S::Normal, "CH1"), Name(819, S::Checked, "CH1"),
    Name(820, S::Hover, "CH2"), Name(821, S::Normal, "CH2"), Name(822, S::Checked, "CH2"),
    Name(823, S::Hover, "CH3"), Name(824, S::Normal, "CH3"), Name(825, S::Checked, "CH3"),
    Name(826, S::Hover, "CH4"), Name(827, S::Normal, "CH4"), Name(828, S::Checked, "CH4"),
    Name(829, S::Hover, "CH5"), Name(830, S::Normal, "CH5"), Name(831, S::Checked, "CH5"),
    Name(832, S::Hover, "CH6"), Name(833, S::Normal, "CH6"), Name(834, S::Checked, "CH6"),
    Name(835, S::Hover, "CH7"), Name(836, S::Normal, "CH7"), Name(837, S::Checked, "CH7"),
    Name(838, S::Hover, "CH8"), Name(839, S::Normal, "CH8"), Name(840, S::Checked, "CH8"),
    Name(841, S::Hover, "CH9"), Name(842, S::Normal, "CH9"), Name(843, S::Checked, "CH9"),
    Name(844, S::Hover, "CH10"), Name(845, S::Normal, "CH10"), Name(846, S::Checked, "CH10"),

    Face(4370, 46, 22, S::Normal, Lang::English, "polarity normal", "0°"),
    Face(4371, 46, 22, S::Hover, Lang::English, "polarity normal, mouse over", "0°"),
    Face(4372, 46, 22, S::Checked, Lang::English, "polarity, pressed", "180°"),
    Face(4373, 46, 22, S::Checked, Lang::English, "polarity inverted", "180°"),
    Face(4374, 46, 22, S::CheckedHover, Lang::English, "polarity inverted, mouse over", "180°"),
    Face(4380, 46, 22, S::Normal, Lang::Russian, "polarity normal", "0°"),
    Face(4381, 46, 22, S::Hover, Lang::Russian, "polarity normal, mouse over", "0°"),
    Face(4382, 46, 22, S::Checked, Lang::Russian, "polarity, pressed", "180°"),
    Face(4383, 46, 22, S::Checked, Lang::Russian, "polarity inverted", "180°"),
    Face(4384, 46, 22, S::CheckedHover, Lang::Russian, "polarity inverted, mouse over", "180°"),
    Face(526, 46, 22, S::Normal, Lang::Both, "output on", "ON"),
    Face(527, 46, 22, S::Hover, Lang::Both, "output on, mouse over", "ON"),
    Face(528, 46, 22, S::Checked, Lang::Both, "output muted", "MUTE"),
    Face(529, 46, 22, S::Checked, Lang::Both, "output muted, pressed", "MUTE"),
    Face(530, 46, 22, S::CheckedHover, Lang::Both, "output muted, mouse over", "MUTE"),
    Own(854, 16, 14, S::Normal, Lang::Both, "route switch off"),
    Own(855, 16, 14, S::Checked, Lang::Both, "route switch on"),

    // Link button: no group, then the groups.
    Face(890, 30, 16, S::Normal, Lang::Russian, "link button, no group", "СВЯЗЬ"),
    Face(892, 30, 16, S::Normal, Lang::English, "link button, no group", "LINK"),
    Group(934, Lang::Russian, "Г1"), Group(938, Lang::Russian, "Г2"), Group(935, Lang::Russian, "Г3"),
    Group(936, Lang::Russian, "Г4"), Group(937, Lang::Russian, "Г5"), Group(930, Lang::Russian, "Г6"),
    Group(933, Lang::Russian, "Г7"), Group(939, Lang::Russian, "Г8"), Group(932, Lang::Russian, "Г9"),
    Group(931, Lang::Russian, "Г10"),
    Group(944, Lang::English, "G1"), Group(948, Lang::English, "G2"), Group(945, Lang::English, "G3"),
    Group(946, Lang::English, "G4"), Group(947, Lang::English, "G5"), Group(940, Lang::English, "G6"),
    Group(943, Lang::English, "G7"), Group(949, Lang::English, "G8"), Group(942, Lang::English, "G9"),
    Group(941, Lang::English, "G10"),

    // Pair-link buttons between the strips.
    Face(952, 40, 18, S::Normal, Lang::Russian, "pair link", "МОСТ"),
    Face(953, 40, 18, S::Hover, Lang::Russian, "pair link, mouse over", "МОСТ"),
    Face(954, 40, 18, S::Checked, Lang::Russian, "pair linked", "МОСТ"),
    Face(955, 40, 18, S::Normal, Lang::English, "pair link", "BTL"),
    Face(956, 40, 18, S::Hover, Lang::English, "pair link, mouse over", "BTL"),
    Face(957, 40, 18, S::Checked, Lang::English, "pair linked", "BTL"),

    // Bridged-pair panels: backgrounds naming the hidden output, then the mirrors.
    Own(963, 118, 250, S::Normal, Lang::Russian, "bridged pair 1 background", "CH2"),
    Own(960, 118, 250, S::Normal, Lang::Russian, "bridged pair 2 background", "CH4"),
    Own(961, 118, 250, S::Normal, Lang::Russian, "bridged pair 3 background", "CH6"),
    Own(959, 118, 250, S::Normal, Lang::Russian, "bridged pair 4 background", "CH8"),
    Own(962, 118, 250, S::Normal, Lang::Russian, "bridged pair 5 background", "CH10"),
    Own(968, 118, 250, S::Normal, Lang::English, "bridged pair 1 background", "CH2"),
    Own(965, 118, 250, S::Normal, Lang::English, "bridged pair 2 background", "CH4"),
    Own(966, 118, 250, S::Normal, Lang::English, "bridged pair 3 background", "CH6"),
    Own(964, 118, 250, S::Normal, Lang::English, "bridged pair 4 background", "CH8"),
    Own(967, 118, 250, S::Normal, Lang::English, "bridged pair 5 background", "CH10"),
    Own(969, 16, 16, S::Normal, Lang::Both, "bridged pair route off"),
    Own(970, 16, 16, S::Checked, Lang::Both, "bridged pair route on"),
    Face(971, 46, 22, S::Normal, Lang::Russian, "bridged pair polarity normal", "0°"),
    Face(972, 46, 22, S::Checked, Lang::Russian, "bridged pair polarity inverted", "180°"),
    Face(973, 46, 22, S::Normal, Lang::English, "bridged pair polarity normal", "0°"),
    Face(974, 46, 22, S::Checked, Lang::English, "bridged pair polarity inverted", "180°"),
    {975, 17, 12, L::Thumb, S::Disabled, Lang::Both, "bridged pair fader thumb"},
    {976, 17, 12, L::Thumb, S::Disabled, Lang::Both, "bridged pair fader thumb, active"},
    // Range 0..600, margins -1, 6, 8, 2; thumb 17 x 12.
    {977, 44, 84, L::Track, S::Normal, Lang::Both, "bridged pair fader channel", true, 7, 12, 76},
    Face(978, 46, 22, S::Normal, Lang::Both, "bridged pair output on", "ON"),
    Face(979, 46, 22, S::Checked, Lang::Both, "bridged pair output off", "MUTE"),
    Face(980, 45, 21, S::Checked, Lang::Russian, "bridged pair link badge", "СВЯЗЬ"),
    Face(981, 46, 22, S::Checked, Lang::English, "bridged pair link badge", "Link"),

    // Master level panel.
    Own(739, 78, 178, S::Normal, Lang::Russian, "master level panel background", "Громкость"),
    Own(853, 78, 178, S::Normal, Lang::English, "master level panel background", "Volume"),
    Face(882, 48, 25, S::Normal, Lang::Both, "master on", "ON"),
    Face(883, 48, 25, S::Hover, Lang::Both, "master on, mouse over", "ON"),
    Face(884, 48, 25, S::Checked, Lang::Both, "master muted", "MUTE"),
    Face(885, 48, 25, S::CheckedHover, Lang::Both, "master muted, mouse over", "MUTE"),

    // Delay-unit panel.
    Own(857, 126, 40, S::Normal, Lang::Both, "delay-unit panel background"),
    Face(867, 42, 30, S::Normal, Lang::Russian, "delay in milliseconds", "мс"),
    Face(868, 42, 30, S::Hover, Lang::Russian, "delay in milliseconds, mouse over", "мс"),
    Face(869, 42, 30, S::Checked, Lang::Russian, "delay in milliseconds, chosen", "мс"),
    Face(870, 42, 30, S::Normal, Lang::English, "delay in milliseconds", "ms"),
    Face(871, 42, 30, S::Hover, Lang::English, "delay in milliseconds, mouse over", "ms"),
    Face(872, 42, 30, S::Checked, Lang::English, "delay in milliseconds, chosen", "ms"),
    Face(864, 39, 30, S::Normal, Lang::Russian, "delay in centimetres", "см"),
    Face(865, 39, 30, S::Hover, Lang::Russian, "delay in centimetres, mouse over", "см"),
    Face(866, 39, 30, S::Checked, Lang::Russian, "delay in centimetres, chosen", "см"),
    Face(861, 39, 30, S::Normal, Lang::English, "delay in centimetres", "cm"),
    Face(862, 39, 30, S::Hover, Lang::English, "delay in centimetres, mouse over", "cm"),
    Face(863, 39, 30, S::Checked, Lang::English, "delay in centimetres, chosen", "cm"),
    Face(873, 40, 30, S::Normal, Lang::Russian, "delay in inches", "дюйм"),
    Face(874, 40, 30, S::Hover, Lang::Russian, "delay in inches, mouse over", "дюйм"),
    Face(875, 40, 30, S::Checked, Lang::Russian, "delay in inches, chosen", "дюйм"),
    Face(876, 40, 30, S::Normal, Lang::English, "delay in inches", "inch"),
    Face(877, 40, 30, S::Hover, Lang::English, "delay in inches, mouse over", "inch"),
    Face(878, 40, 30, S::Checked, Lang::English, "delay in inches, chosen", "inch"),
};

// Checks this table only; an id also in PictureTable's table would be found there first.
static_assert(IdsAreUnique(kPictures), "every picture id appears once");

QFont Font(int pixelSize, bool bold)
{
    // Uses the same family as PictureArt's ArtFont, with the size in pixels and a plain bold flag.
    QFont font(CFont::FamilyOf("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void PaintRouteBox(QPainter& p, const PictureSpec& picture)
{
    // Every Own picture 16 or fewer pixels wide is a route switch (854, 855, 969, 970), so this
    // draws the routes of both the strips and the bridged pairs.
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    // The box is inset 2 pixels at the left and 1 at the top, so a 16 x 14 picture gets an 11 x 11
    // rectangle at (2, 1).
    const QRect box(2, 1, picture.width - 5, picture.height - 3);
    p.setPen(kFrame);
    p.setBrush(QColor(16, 16, 18));
    p.drawRect(box);
    // Only the Checked state gets the tick; the off pictures stay an empty box.
    if (picture.state != PictureState::Checked)
        return;
    // Antialiasing is turned on only after the box is drawn, so the frame keeps crisp pixel edges
    // while the 2-pixel tick is smoothed. The painter belongs to one PaintPicture call, so the
    // hint ends with this picture.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAccent, 2));
    const int x = box.left();
    const int y = box.top();
    // For the 11 x 11 box at (2, 1), the tick runs through (5, 6), (6, 9) and (11, 3): from the
    // left middle down towards the bottom, then up to the top right.
    p.drawPolyline(QPolygon({QPoint(x + 3, y + box.height() / 2), QPoint(x + box.width() / 2 - 1, y + box.height() - 3),
                             QPoint(x + box.width() - 2, y + 2)}));
}

// A dark frame with its title at the top; the bridged panels also caption
// their delay box at the bottom.
void PaintBackdrop(QPainter& p, const PictureSpec& picture)
{
    p.fillRect(0, 0, picture.width, picture.height, kGround);
    p.setPen(kFrame);
    // With no brush, the ground stays visible inside the rounded frame.
    p.setBrush(Qt::NoBrush);
    // The frame is inset one pixel on each side, with a 4-pixel corner radius.
    p.drawRoundedRect(QRect(1, 1, picture.width - 3, picture.height - 3), 4, 4);
    p.setPen(kAccent);
    p.setFont(Font(11, true));
    // Draws the title in the accent colour across the top rows. For the bridged pair panels it
    // names the hidden output, CH2 to CH10.
    p.drawText(QRect(0, 2, picture.width, 16), Qt::AlignCenter, QString::fromUtf8(picture.caption));
    // Only 250-high pictures get the Delay caption: the output strip backgrounds 851 and 852 as
    // well as the bridged pair backgrounds. The master level and delay-unit panels stop after
    // their title.
    if (picture.height != 250)
        return;
    // Any language other than Russian, including Both, gets the English word.
    const bool russian = picture.language == PictureLanguage::Russian;
    p.setPen(kCaption);
    p.setFont(Font(9, false));
    // The caption is centred in a 62-wide box from x 52, at row 211.
    p.drawText(QRect(52, 211, 62, 14), Qt::AlignCenter,
               russian ? QString::fromUtf8("Задержка") : QString("Delay"));
}

} // namespace

std::span<const PictureSpec> StripPictureTable()
{
    // Returns the whole array in table order; FindPictureSpec searches it after the main table.
    return kPictures;
}

void PaintStripPicture(QPainter& p, const PictureSpec& picture)
{
    // Width is the only test: the route boxes are 16 wide and every backdrop is wider. Any
    // StripArt picture 16 or fewer pixels wide is drawn as a route box.
    if (picture.width <= 16)
        PaintRouteBox(p, picture);
    else
        PaintBackdrop(p, picture);
}
