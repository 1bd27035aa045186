/*
 * Holds the constexpr table of the program's picture specs. Small helpers fill the PictureSpec
 * fields in declaration order, and a static_assert rejects duplicate ids at compile time. Track
 * rows give the thumb's travel in picture pixels, which PictureArt uses to place the groove and
 * scale marks; the master scale's labels read 6 - position dB, so position 26 shows -20.
 * PictureTable hands out this table alone, while FindPictureSpec searches it and then StripArt's
 * table.
 */
#include "resources/PictureTable.h"

#include "resources/StripArt.h"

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

// A 26 x 21 face of the EQ buttons beside the band rows.
constexpr PictureSpec TextButton(UINT id, PictureState state, PictureLanguage language, const char* role,
                                 const char* caption)
{
    // The fields after role are filled by position: vertical true, zero groove and travel, an
    // empty scale and zero range, then the caption, with thumbWidth left at 0. Each language needs
    // its own row, because the language is passed through.
    return {id, 26, 21, L::TextButton, state, language, role, true, 0, 0, 0, {}, 0, caption};
}

// The 20 x 18 "BY" face of a band's bypass button.
constexpr PictureSpec Bypass(UINT id, PictureState state, const char* role)
{
    // The language is Both because the BY caption is shared, so each of the four states has a
    // single id, 8830 to 8833.
    return {id, 20, 18, L::TextButton, state, Lang::Both, role, true, 0, 0, 0, {}, 0, "BY"};
}

// Curve toggle pictures: output c has 984 + 3c (normal), 985 + 3c (mouse
// over) and 986 + 3c (pressed and checked).
constexpr PictureSpec Toggle(UINT id)
{
    // The state repeats every three ids from 984. For example, 1013 gives (1013 - 984) % 3 = 2,
    // which is Checked. Ids must be 984 or more, or the unsigned subtraction wraps.
    constexpr PictureState states[] = {S::Normal, S::Hover, S::Checked};
    // No caption is given, so it stays null. Ten outputs take the 30 ids from 984 to 1013.
    return {id, 30, 14, L::CurveToggle, states[(id - 984) % 3], Lang::Both, "curve toggle"};
}

// A face of the main view's top buttons, showing its caption.
constexpr PictureSpec ViewButton(UINT id, int width, PictureState state, PictureLanguage language, const char* role,
                                 const char* caption)
{
    // Filled the same way as TextButton, with the height fixed at 19. In the connect rows, Checked
    // and CheckedHover mark the connected faces, and Normal and Hover the unconnected ones.
    return {id, width, 19, L::TextButton, state, language, role, true, 0, 0, 0, {}, 0, caption};
}

// The tracks' travel follows the thumb sizes and margins the faders are set up with.
constexpr PictureSpec kPictures[] = {
    ViewButton(1022, 63, S::Normal, Lang::Russian, "mixer button", "Микшер"),
    ViewButton(1023, 63, S::Hover, Lang::Russian, "mixer button, pointer over it", "Микшер"),
    ViewButton(1024, 63, S::Normal, Lang::English, "mixer button", "Mixer"),
    ViewButton(1025, 63, S::Hover, Lang::English, "mixer button, pointer over it", "Mixer"),
    ViewButton(8701, 57, S::Normal, Lang::Russian, "presets button", "Пресеты"),
    ViewButton(8710, 57, S::Hover, Lang::Russian, "presets button, pointer over it", "Пресеты"),
    ViewButton(8720, 57, S::Normal, Lang::English, "presets button", "Presets"),
    ViewButton(8730, 57, S::Hover, Lang::English, "presets button, pointer over it", "Presets"),
    ViewButton(8702, 57, S::Normal, Lang::Russian, "settings button", "Настройки"),
    ViewButton(8711, 57, S::Hover, Lang::Russian, "settings button, pointer over it", "Настройки"),
    ViewButton(8721, 57, S::Normal, Lang::English, "settings button", "Settings"),
    ViewButton(8731, 57, S::Hover, Lang::English, "settings button, pointer over it", "Settings"),
    ViewButton(8741, 57, S::Checked, Lang::Russian, "connect button, connected", "Связь"),
    ViewButton(8750, 57, S::CheckedHover, Lang::Russian, "connect button, connected, pointer over it", "Связь"),
    ViewButton(8751, 57, S::Normal, Lang::Russian, "connect button, not connected", "Нет связи"),
    ViewButton(8740, 57, S::Hover, Lang::Russian, "connect button, not connected, pointer over it", "Нет связи"),
    ViewButton(8743, 57, S::Checked, Lang::English, "connect button, connected", "Online"),
    ViewButton(8752, 57, S::CheckedHover, Lang::English, "connect button, connected, pointer over it", "Online"),
    ViewButton(8753, 57, S::Normal, Lang::English, "connect button, not connected", "Offline"),
    ViewButton(8742, 57, S::Hover, Lang::English, "connect button, not connected, pointer over it", "Offline"),
    {718, 150, 19, L::PanelBackground, S::Disabled, Lang::Both, "preset-name display, empty"},
    {716, 150, 19, L::PanelBackground, S::Disabled, Lang::Both, "preset-name display, showing a name"},
    ViewButton(4946, 20, S::Normal, Lang::Both, "minimise button", "_"),
    ViewButton(4947, 20, S::Hover, Lang::Both, "minimise button, pointer over it", "_"),
    ViewButton(4948, 20, S::Normal, Lang::Both, "exit button", "X"),
    ViewButton(4949, 20, S::Hover, Lang::Both, "exit button, pointer over it", "X"),
    {284, 1204, 699, L::MainBackground, S::Normal, Lang::English, "main window background"},
    {285, 1204, 699, L::MainBackground, S::Normal, Lang::Russian, "main window background"},

    // Output strip level fader: range 0..600, margins -1, 6, 8, 2; thumb 17 x 12.
    {281, 24, 72, L::Track, S::Normal, Lang::Both, "output strip level fader channel", true, 7, 12, 64},
    {358, 17, 12, L::Thumb, S::Normal, Lang::Both, "level fader thumb (output strips, master level)"},
    {280, 17, 12, L::Thumb, S::Active, Lang::Both, "output strip level fader thumb, active"},

    // Master level fader: range 0..66, margins 33, 6, 5, 4.
    {357, 80, 114, L::Track, S::Normal, Lang::Both, "master level fader channel with its scale",
     true, 41, 12, 104, kMasterScale, 66, nullptr, 17},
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
    {1017, 56, 20, L::Track, S::Active, Lang::Both, "mixer level fader channel, input of the source", false, 10, 10, 51},

    // The input mixer, its strips and pair panels, and the advanced settings dialog.
    {1021, 1255, 681, L::InputPage, S::Normal, Lang::Both, "input mixer background"},
    {1033, 106, 622, L::InputPage, S::Normal, Lang::Both, "mixer strip background, high-level rows lit"},
    {1036, 106, 622, L::InputPage, S::Normal, Lang::Both, "mixer strip background, AUX rows lit"},
    {1037, 106, 622, L::InputPage, S::Normal, Lang::Both, "mixer strip background, optical rows lit"},
    {1034, 106, 622, L::InputPage, S::Normal, Lang::Both, "mixer strip background, Bluetooth rows lit"},
    {1027, 106, 621, L::InputPage, S::Normal, Lang::Both, "mixer pair panel background"},
    {1040, 234, 160, L::InputPage, S::Normal, Lang::Russian, "advanced settings background"},
    {1041, 234, 160, L::InputPage, S::Normal, Lang::English, "advanced settings background"},

    // The output page: backgrounds, crossover list buttons, the EQ buttons and
    // the curve toggle panel. The backgrounds reach the window's visible bottom
    // edge below the view's tab control (33 + 662 = 695 rows).
    {286, 1200, 662, L::PageBackground, S::Normal, Lang::English, "output page background"},
    {287, 1200, 662, L::PageBackground, S::Normal, Lang::Russian, "output page background"},
    {701, 84, 20, L::ListButton, S::Normal, Lang::Both, "crossover list button"},
    {702, 84, 20, L::ListButton, S::Hover, Lang::Both, "crossover list button, mouse over"},
    TextButton(740, S::Normal, Lang::English, "EQ mode: parametric", "PEQ"),
    TextButton(743, S::Hover, Lang::English, "EQ mode: parametric, mouse over", "PEQ"),
    TextButton(742, S::Checked, Lang::English, "EQ mode: graphic", "GEQ"),
    TextButton(741, S::CheckedHover, Lang::English, "EQ mode: graphic, mouse over", "GEQ"),
    TextButton(744, S::Normal, Lang::Russian, "EQ mode: parametric", "ПЭК"),
    TextButton(747, S::Hover, Lang::Russian, "EQ mode: parametric, mouse over", "ПЭК"),
    TextButton(746, S::Checked, Lang::Russian, "EQ mode: graphic", "ГЭК"),
    TextButton(745, S::CheckedHover, Lang::Russian, "EQ mode: graphic, mouse over", "ГЭК"),
    TextButton(359, S::Normal, Lang::English, "EQ reset", "RST"),
    TextButton(360, S::Hover, Lang::English, "EQ reset, mouse over", "RST"),
    TextButton(7004, S::Normal, Lang::Russian, "EQ reset", "СБР"),
    TextButton(7003, S::Hover, Lang::Russian, "EQ reset, mouse over", "СБР"),
    TextButton(8820, S::Normal, Lang::English, "all bands bypass: off", "ALL"),
    TextButton(8821, S::Hover, Lang::English, "all bands bypass: off, mouse over", "ALL"),
    TextButton(8822, S::Checked, Lang::English, "all bands bypass: on", "ALL"),
    TextButton(8823, S::CheckedHover, Lang::English, "all bands bypass: on, mouse over", "ALL"),
    TextButton(7000, S::Normal, Lang::Russian, "all bands bypass: off", "ВСЕ"),
    TextButton(7005, S::Hover, Lang::Russian, "all bands bypass: off, mouse over", "ВСЕ"),
    TextButton(7002, S::Checked, Lang::Russian, "all bands bypass: on", "ВСЕ"),
    TextButton(7001, S::CheckedHover, Lang::Russian, "all bands bypass: on, mouse over", "ВСЕ"),
    Bypass(8830, S::Normal, "band bypass: off"),
    Bypass(8831, S::Hover, "band bypass: off, mouse over"),
    Bypass(8832, S::Checked, "band bypass: on"),
    Bypass(8833, S::CheckedHover, "band bypass: on, mouse over"),
    {983, 46, 222, L::PanelBackground, S::Normal, Lang::Both, "curve toggle panel background"},
    Toggle(984), Toggle(985), Toggle(986),
    Toggle(987), Toggle(988), Toggle(989),
    Toggle(990), Toggle(991), Toggle(992),
    Toggle(993), Toggle(994), Toggle(995),
    Toggle(996), Toggle(997), Toggle(998),
    Toggle(999), Toggle(1000), Toggle(1001),
    Toggle(1002), Toggle(1003), Toggle(1004),
    Toggle(1005), Toggle(1006), Toggle(1007),
    Toggle(1008), Toggle(1009), Toggle(1010),
    Toggle(1011), Toggle(1012), Toggle(1013),
    {128, 32, 32, L::AppIcon, S::Normal, Lang::Both, "program icon, large"},
    {273, 16, 16, L::AppIcon, S::Normal, Lang::Both, "program icon, small"},
    {275, 110, 99, L::Product, S::Normal, Lang::Both, "the amplifier in the About box"},
    // Input-source selector of the main view: its template rectangle, 42 x 12
    // dialog units of Arial 8.
    {763, 63, 19, L::ListButton, S::Normal, Lang::Both, "input-source selector"},
    {764, 63, 19, L::ListButton, S::Hover, Lang::Both, "input-source selector, pointer over it"},
};

// Compares every pair of ids at compile time, so a repeated id stops the build. It checks this
// table only, not against StripArt's table.
static_assert(IdsAreUnique(kPictures), "every picture id appears once");

} // namespace

// Returns a view of the whole array in table order, without StripArt's pictures.
std::span<const PictureSpec> PictureTable()
{
    return kPictures;
}

// Searches linearly and returns the first match. The pointer points into a static array, so it
// stays valid for the whole run and is never freed by the caller.
const PictureSpec* FindPictureSpec(UINT id)
{
    const auto hasId = [id](const PictureSpec& p) { return p.id == id; };
    // This table is searched first, so it wins for an id that both tables hold.
    if (auto it = std::find_if(std::begin(kPictures), std::end(kPictures), hasId); it != std::end(kPictures))
        return &*it;
    // Falls back to StripArt's table; the result is null only when neither table has the id.
    const std::span<const PictureSpec> strips = StripPictureTable();
    auto it = std::find_if(strips.begin(), strips.end(), hasId);
    return it == strips.end() ? nullptr : &*it;
}
