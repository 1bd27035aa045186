#include "resources/PictureTable.h"

#include <algorithm>
#include <array>

namespace {

using L = PictureLook;
using S = PictureState;
using Lang = PictureLanguage;

// Master level: value 66 - position; 6 dB at the top, OFF at the bottom.
constexpr ScaleMark kMasterScale[] = {{0, "6"}, {6, "0"}, {26, "-20"}, {46, "-40"}, {66, "OFF"}};
// Band gain: position 120 is 0 dB.
constexpr ScaleMark kBandScale[] = {{120, ""}};

// The tracks' travel follows the thumb sizes and margins the faders are set up with.
constexpr PictureSpec kPictures[] = {
    {284, 1204, 699, L::MainBackground, S::Normal, Lang::English, "main window background"},
    {285, 1204, 699, L::MainBackground, S::Normal, Lang::Russian, "main window background"},

    // Output strip level fader: range 0..600, margins -1, 6, 8, 2; thumb 17 x 12.
    {281, 24, 72, L::Track, S::Normal, Lang::Both, "output strip level fader channel", true, 7, 12, 64},
    {358, 17, 12, L::Thumb, S::Normal, Lang::Both, "level fader thumb (output strips, master level)"},
    {280, 17, 12, L::Thumb, S::Active, Lang::Both, "output strip level fader thumb, active"},

    // Master level fader: range 0..66, margins 33, 6, 5, 4.
    {357, 80, 114, L::Track, S::Normal, Lang::Both, "master level fader channel with its scale",
     true, 41, 12, 104, kMasterScale, 66},
    {282, 17, 12, L::Thumb, S::Active, Lang::Both, "master level fader thumb, active"},

    // Equaliser band gain faders: range 0..240, margins 4, 1, 1, 1; thumb 16 x 10.
    {610, 22, 60, L::Track, S::Normal, Lang::Both, "band gain fader channel", true, 12, 6, 54,
     kBandScale, 240},
    {611, 16, 10, L::Thumb, S::Normal, Lang::Both, "band gain fader thumb"},
    {612, 16, 10, L::Thumb, S::Grey, Lang::Both, "band gain fader thumb, band outside the crossovers"},
    {613, 16, 10, L::Thumb, S::Active, Lang::Both, "band gain fader thumb, active"},

    // Input mixer level faders (horizontal): range 0..100, margins 6, 3 (4), 1, 2; thumb 9 x 14.
    {1038, 56, 20, L::Track, S::Normal, Lang::Both, "mixer level fader channel", false, 10, 10, 51},
    {1018, 9, 14, L::Thumb, S::Normal, Lang::Both, "mixer level fader thumb"},
    {1019, 9, 14, L::Thumb, S::Active, Lang::Both, "mixer level fader thumb, active"},
    {1031, 9, 14, L::Thumb, S::Disabled, Lang::Both, "mixer level fader thumb, disabled or mirrored"},
    {1029, 9, 14, L::Thumb, S::Active, Lang::Both, "mixer pair panel fader thumb, active"},

    // Input-source selector of the main view: its template rectangle, 42 x 12
    // dialog units of Arial 8.
    {763, 63, 19, L::ListButton, S::Normal, Lang::Both, "input-source selector"},
    {764, 63, 19, L::ListButton, S::Active, Lang::Both, "input-source selector, pointer over it"},
};

constexpr bool IdsAreUnique()
{
    for (std::size_t i = 1; i < std::size(kPictures); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kPictures[i].id == kPictures[j].id)
                return false;
    return true;
}
static_assert(IdsAreUnique(), "every picture id appears once");

} // namespace

std::span<const PictureSpec> PictureTable()
{
    return kPictures;
}

const PictureSpec* FindPictureSpec(UINT id)
{
    auto it = std::find_if(std::begin(kPictures), std::end(kPictures), [id](const PictureSpec& p) { return p.id == id; });
    return it == std::end(kPictures) ? nullptr : &*it;
}
