#pragma once
// The table of the program's pictures: every picture id the windows use, with
// its size, its role, and its look for its state and language. The program's
// own art is drawn from this table (PictureArt); an art file with the same id
// replaces a picture.
#include "platform/ui/WinDefs.h"

#include <span>

enum class PictureLook {
    MainBackground, // the main window's skin
    Track,          // a fader's channel: the groove the thumb travels along
    Thumb,          // a fader's thumb
    PageBackground, // a page's skin: panels and captions of its controls
    PanelBackground, // a small panel's plain dark ground
    ListButton,     // a list button's face with its drop arrow
    TextButton,     // a two-state button showing its caption
    CurveToggle,    // a curve toggle: its output's name in a thin frame
    AppIcon,        // the main window's icon
    Product,        // the amplifier as the About box shows it
    InputPage,      // the input mixer's and the advanced settings' skins
    StripArt,       // the output strips' panel grounds and route boxes (StripArt)
};

enum class PictureState {
    Normal,
    Active,   // dragged or focused
    Disabled, // also the thumb of a read-only fader
    Grey,     // outside the band the crossovers pass
    Hover,        // the pointer is over it
    Checked,      // a two-state button that is on
    CheckedHover, // on, with the pointer over it
};

enum class PictureLanguage { Both, English, Russian };

// A labelled mark beside a track, at a fader position of scaleRange.
struct ScaleMark {
    int position;
    const char* label;
};

struct PictureSpec {
    UINT id;
    int width;
    int height;
    PictureLook look;
    PictureState state;
    PictureLanguage language;
    const char* role;
    // Tracks: where the thumb centre travels (pixels of the picture).
    bool vertical = true;
    int grooveCentre = 0; // across the travel
    int travelStart = 0;
    int travelEnd = 0;
    std::span<const ScaleMark> scale = {};
    int scaleRange = 0;
    // Text buttons: the caption drawn on the face.
    const char* caption = nullptr;
    // Tracks: the thumb's width when the scale's ticks must stay clear of it
    // (0: the ticks cross the groove's edges).
    int thumbWidth = 0;
};

// For a static_assert over a table: every id appears once.
constexpr bool IdsAreUnique(std::span<const PictureSpec> pictures)
{
    for (std::size_t i = 1; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (pictures[i].id == pictures[j].id)
                return false;
    return true;
}

std::span<const PictureSpec> PictureTable();
// Null when the table has no such id.
const PictureSpec* FindPictureSpec(UINT id);
