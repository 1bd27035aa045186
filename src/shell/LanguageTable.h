#pragma once
// What the main view changes when the interface language changes: the
// language name stored in the settings, the pictures of its buttons and of
// its background, the names of the input sources, and the texts of its two
// popup menus. The view applies a row to its controls.
#include "platform/ui/WinDefs.h"

#include <array>
#include <string>

class CMenu;
class CViewSettings;

// A text of the interface: the string-table entry when stringId is not 0,
// else the literal.
struct LanguageText {
    UINT stringId;
    const char* literal;
};
const char* ResolveText(const LanguageText& text);

// Six picture ids of a button: three mouse states (normal, hover, pressed),
// first unchecked (on), then checked (off); 0 repeats the first three.
using ButtonPictures = std::array<UINT, 6>;

constexpr int kInputSourceCount = 4;

struct LanguageRow {
    const char* languageSetting; // "Russian" or "English"
    ButtonPictures mixerButton;  // 2821
    ButtonPictures presetsButton;  // 8801
    ButtonPictures settingsButton; // 8802
    ButtonPictures connectOnline;  // 1413 while in step with the amplifier
    ButtonPictures connectOffline; // 1413 otherwise
    UINT background;
    std::array<LanguageText, kInputSourceCount> inputSources; // entries 0..3 of list 2820
};

const LanguageRow& LanguageRowFor(int russian);

// The input source (0 Optical, 1 Hi.Level, 2 Bluetooth, 3 AUX) of each entry
// of the input-source list.
constexpr std::array<int, kInputSourceCount> kInputSourceOfEntry = {1, 3, 0, 2};
// The list entry of an input source; -1 for any other value.
int InputSourceEntry(int source);

// Popups 112 (presets) and 113 (settings): every item's text by command.
struct MenuItemText {
    UINT command;
    UINT russian; // string ids
    UINT english;
};
extern const std::array<MenuItemText, 13> kLanguageMenuTexts;
const char* MenuItemTextFor(const MenuItemText& item, int russian);
// Re-texts by command every item of the popup that the table names; their
// enabled, greyed and checked states stay, other items keep their texts.
void SetMenuTexts(CMenu& popup, int russian);

// g_languageSetting := the language's name, then the "DspMcu" values are
// written (SaveDspMcuSettings); 1 when they were.
int StoreLanguageSetting(CViewSettings& settings, int russian);

// The preset-name display's text after a language change: while in step with
// the amplifier and no device preset is in use, "Custom" becomes "Изменени. "
// in Russian and "Изменени. " becomes "Custom" in English; any other text stays.
std::string SwapModifiedMark(const std::string& shown, int russian, int online, int presetNo);
