/*
 * Holds the two language rows and the menu text table, together with the helpers the view calls on
 * a language change. These helpers resolve texts, map input sources to list entries, retext the
 * popups, store the language name and swap the preset-name mark. A text is looked up in the string
 * table whenever its id is non-zero.
 */
#include "shell/LanguageTable.h"

#include "model/DataDefine.h"
#include "app/ShellState.h"
#include "platform/ui/Menu.h"
#include "resources/StringTable.h"
#include "shell/ViewSettings.h"

#include <algorithm>

namespace {

constexpr char kModifiedRu[] = "Изменени. ";

const LanguageRow kRussian = {
    "Russian",
    {1022, 1023, 1023, 0, 0, 0},
    {8701, 8710, 8710, 8710, 8710, 8710},
    {8702, 8711, 8711, 8711, 8711, 8711},
    {8741, 8750, 8750, 0, 0, 0},
    {8751, 8740, 8740, 0, 0, 0},
    285,
    {{{61451, nullptr}, {0, "AUX"}, {61452, nullptr}, {0, "Bluetooth"}}},
};

const LanguageRow kEnglish = {
    "English",
    {1024, 1025, 1025, 0, 0, 0},
    {8720, 8730, 8730, 8730, 8730, 8730},
    {8721, 8731, 8731, 8731, 8731, 8731},
    {8743, 8752, 8752, 0, 0, 0},
    {8753, 8742, 8742, 0, 0, 0},
    284,
    {{{0, "Hi.Level"}, {0, "AUX"}, {0, "Optical"}, {0, "Bluetooth"}}},
};

} // namespace

// Popup 112: 720..726; popup 113: 727, 728, 738, 729 (names the other
// language), 730, 731.
const std::array<MenuItemText, 13> kLanguageMenuTexts = {{
    {720, 6100, 6120},
    {721, 6101, 6121},
    {722, 6102, 6122},
    {723, 6103, 6123},
    {724, 6104, 6124},
    {725, 6105, 6125},
    {726, 6106, 6126},
    {727, 6110, 6130},
    {728, 6115, 6131},
    {738, 6107, 6127},
    {729, 6112, 6132},
    {730, 6113, 6133},
    {731, 6114, 6134},
}};

const char* ResolveText(const LanguageText& text)
{
    return text.stringId ? FindAppString(text.stringId) : text.literal;
}

const LanguageRow& LanguageRowFor(int russian)
{
    return russian ? kRussian : kEnglish;
}

int InputSourceEntry(int source)
{
    // Example: source 3 sits at index 1 of {1, 3, 0, 2}, so it is entry 1; source 5 is absent and
    // gives -1.
    const auto* entry = std::find(kInputSourceOfEntry.begin(), kInputSourceOfEntry.end(), source);
    return entry == kInputSourceOfEntry.end() ? -1 : static_cast<int>(entry - kInputSourceOfEntry.begin());
}

const char* MenuItemTextFor(const MenuItemText& item, int russian)
{
    // The table stores only ids, so the texts of both languages come from the string table.
    return FindAppString(russian ? item.russian : item.english);
}

void SetMenuTexts(CMenu& popup, int russian)
{
    // Only these bits of each item's old state are passed back to ModifyMenu.
    constexpr UINT kKeptStates = MF_GRAYED | MF_DISABLED | MF_CHECKED;
    for (const MenuItemText& item : kLanguageMenuTexts) {
        const UINT state = popup.GetMenuState(item.command, MF_BYCOMMAND);
        // GetMenuState gives -1 for a command the popup lacks, which lets one table serve both
        // popups: the other popup's items are skipped.
        if (state != static_cast<UINT>(-1))
            popup.ModifyMenu(item.command, MF_BYCOMMAND | MF_STRING | (state & kKeptStates), item.command,
                             MenuItemTextFor(item, russian));
    }
}

int StoreLanguageSetting(CViewSettings& settings, int russian)
{
    // The global is set even if saving then fails; the return value reports only the save.
    g_languageSetting = LanguageRowFor(russian).languageSetting;
    return settings.SaveDspMcuSettings();
}

std::string SwapModifiedMark(const std::string& shown, int russian, int online, int presetNo)
{
    // Any state other than online 1 with preset 0 leaves the text untouched.
    if (online != 1 || presetNo != 0)
        return shown;
    // The comparisons are exact, so a name that merely resembles the mark stays.
    if (russian && shown == g_customPresetName)
        return kModifiedRu;
    if (!russian && shown == kModifiedRu)
        return g_customPresetName;
    return shown;
}
