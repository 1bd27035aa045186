// The scale drawn beside the master level fader: every label and tick shows,
// whichever mark the thumb stands at.
#include "platform/ui/Resources.h"
#include "resources/PictureArt.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr UINT kMasterTrack = 357;
constexpr UINT kMasterThumb = 358;

// QRect built from two points includes both of them; normalized() keeps the width and height
// positive when a line runs leftwards or upwards.
QRect Span(const QLine& line)
{
    return QRect(line.p1(), line.p2()).normalized();
}

} // namespace

TEST(ScaleArtTest, MasterScaleLabelsAndTicksStayClearOfEachOtherAndOfTheThumb)
{
    const PictureSpec* track = FindPictureSpec(kMasterTrack);
    const PictureSpec* thumb = FindPictureSpec(kMasterThumb);
    ASSERT_TRUE(track && thumb);
    const std::vector<ScaleMarkPlace> places = PlaceScaleMarks(*track);
    ASSERT_EQ(places.size(), track->scale.size());
    const QImage picture = LoadPicture(kMasterTrack);
    // The bottom-left pixel is taken as the background colour; a tick whose first point still has
    // that colour was not drawn.
    const QRgb ground = picture.pixel(0, picture.height() - 1);
    const QRect bounds(0, 0, track->width, track->height);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const char* label = track->scale[i].label;
        const ScaleMarkPlace& place = places[i];
        const int y = place.leftTick.y1();
        // Places the thumb centred on the groove and on the mark's tick height, as it would stand
        // when resting at that mark.
        const QRect thumbAtMark(track->grooveCentre - thumb->width / 2, y - thumb->height / 2, thumb->width,
                                thumb->height);
        EXPECT_TRUE(bounds.contains(place.label)) << label;
        for (const QLine& tick : {place.leftTick, place.rightTick}) {
            EXPECT_FALSE(Span(tick).intersects(thumbAtMark)) << label;
            EXPECT_NE(picture.pixel(tick.p1()), ground) << label;
        }
        EXPECT_FALSE(place.label.intersects(thumbAtMark)) << label;
        // Each pair of labels is compared only once, because j starts after i.
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(place.label.intersects(places[j].label)) << label << " and " << track->scale[j].label;
    }
}
