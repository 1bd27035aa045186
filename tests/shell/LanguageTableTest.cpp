/*
 * Checks the shell's language tables. Every input-source and menu text must resolve in English and
 * in Russian, and input sources must map to list entries and back. The modified mark may swap only
 * when online without a device preset. The popup menus must load in a fixed order with English
 * texts, and toggling the language must rewrite menu texts and the stored setting. The toggle test
 * writes its settings into a private folder and removes it at the end.
 */
#include "shell/LanguageTable.h"

#include "support/TestEnvironment.h"

#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "platform/ui/Menu.h"
#include "resources/StringTable.h"
#include "shell/ViewSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(LanguageTableTest, EveryTextOfBothLanguagesIsThere)
{
    for (int russian : {0, 1}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
        // Every input-source name must resolve through ResolveText and every menu item through
        // MenuItemTextFor, in both languages.
        for (const LanguageText& name : LanguageRowFor(russian).inputSources)
            EXPECT_NE(ResolveText(name), nullptr) << name.stringId;
        for (const MenuItemText& item : kLanguageMenuTexts)
            EXPECT_NE(MenuItemTextFor(item, russian), nullptr) << item.command;
    }
    EXPECT_STREQ(ResolveText(LanguageRowFor(1).inputSources[0]), "Высокий ур");
    EXPECT_STREQ(ResolveText(LanguageRowFor(0).inputSources[2]), "Optical");
}

TEST(LanguageTableTest, MenuTextsThatMatter)
{
    const struct {
        UINT command;
        const char* russian;
        const char* english;
    } cases[] = {
        {720, "Загрузить настройку(&E)", "Load Machine Preset(&E)"}, // loading, in both languages
        {729, "English", "Russian"},                                  // names the other language
        {728, "продвинутый", "Advanced"},
    };
    // Each command must be found in kLanguageMenuTexts before its texts are compared, with 1
    // giving Russian and 0 English.
    for (const auto& c : cases) {
        const auto item = std::find_if(kLanguageMenuTexts.begin(), kLanguageMenuTexts.end(),
                                       [&c](const MenuItemText& m) { return m.command == c.command; });
        ASSERT_NE(item, kLanguageMenuTexts.end()) << c.command;
        EXPECT_STREQ(MenuItemTextFor(*item, 1), c.russian);
        EXPECT_STREQ(MenuItemTextFor(*item, 0), c.english);
    }
    EXPECT_STREQ(LanguageRowFor(1).languageSetting, "Russian");
    EXPECT_STREQ(LanguageRowFor(0).languageSetting, "English");
}

TEST(LanguageTableTest, InputSourceEntriesFollowTheListOrder)
{
    // Source 0 is list entry 2, source 1 entry 3, source 2 entry 0 and source 3 entry 1;
    // kInputSourceOfEntry inverts this, and sources outside 0..3 give -1.
    const int entries[] = {2, 0, 3, 1}; // sources 0..3
    for (int source = 0; source < kInputSourceCount; ++source) {
        EXPECT_EQ(InputSourceEntry(source), entries[source]);
        EXPECT_EQ(kInputSourceOfEntry[entries[source]], source);
    }
    EXPECT_EQ(InputSourceEntry(4), -1);
    EXPECT_EQ(InputSourceEntry(-1), -1);
}

TEST(LanguageTableTest, ModifiedMarkSwapsOnlyOnlineWithoutADevicePreset)
{
    const std::string modified = "Изменени. ";
    const struct {
        std::string shown;
        int russian, online, presetNo;
        std::string expected;
    } cases[] = {
        {"Custom", 1, 1, 0, modified},  {modified, 0, 1, 0, "Custom"},    {"Custom", 0, 1, 0, "Custom"},
        {modified, 1, 1, 0, modified},  {"Custom", 1, 0, 0, "Custom"},    {"Custom", 1, 1, 3, "Custom"},
        {modified, 0, 0, 0, modified},  {"Preset:Rock", 1, 1, 0, "Preset:Rock"}, {"Custom ", 1, 1, 0, "Custom "},
    };
    // The mark swaps only online with preset number 0: "Custom" becomes the Russian mark in
    // Russian, and the mark turns back to "Custom" in English. Any other text, even "Custom " with
    // a trailing space, is left as it is.
    for (const auto& c : cases)
        EXPECT_EQ(SwapModifiedMark(c.shown, c.russian, c.online, c.presetNo), c.expected)
            << c.shown << " russian " << c.russian << " online " << c.online << " preset " << c.presetNo;
}

// The items of sub-menu 0 of a menu: ids (0 for a separator) and texts.
std::vector<std::pair<UINT, std::string>> Items(const CMenu& menu)
{
    std::vector<std::pair<UINT, std::string>> items;
    const CMenu* popup = menu.GetSubMenu(0);
    // A menu without sub-menu 0 yields an empty list.
    for (int i = 0; popup && i < popup->GetMenuItemCount(); ++i)
        items.emplace_back(popup->GetMenuItemID(i), popup->GetMenuString(i, MF_BYPOSITION));
    return items;
}

TEST(LanguageTableTest, PopupMenusHoldTheirItemsInOrderWithEnglishTexts)
{
    const std::map<UINT, std::vector<std::pair<UINT, std::string>>> menus = {
        {112,
         {{720, "Load Machine Preset(&E)"}, {721, "Save As Machine Preset(&I)"}, {722, "Delete Machine Preset(&D)"},
          {0, ""}, {723, "Load PC Presets File(&O)"}, {725, "Save As PC Presets File(&S)"}, {0, ""},
          {724, "Load All Presets"}, {726, "Save All Presets"}}},
        {113,
         {{729, "Russian"}, {727, "Firmware Update"}, {728, "Advanced"}, {738, "Factory Reset"}, {730, "Help(&F)"},
          {731, "About(&A)"}}},
        {114, {{732, "USB"}, {733, "Network"}}},
    };
    // Each menu is loaded by resource id, and its first sub-menu is compared item by item,
    // separators included.
    for (const auto& [id, items] : menus) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(id)) << id;
        EXPECT_EQ(Items(menu), items) << "menu " << id;
    }
}

TEST(LanguageTableTest, TwoTogglesRestoreEveryMenuTextAndTheStoredLanguage)
{
    const std::filesystem::path folder = MakePrivateTestDir("language");
    CViewSettings settings{CSettingsStore(folder)};
    settings.LoadDspMcuSettings(); // creates the key, as the start-up does
    CMenu presets, other;
    presets.LoadMenu(112);
    other.LoadMenu(113);
    // Item 720 is disabled first so that the loop can check that rewriting texts keeps the item's
    // state.
    presets.GetSubMenu(0)->EnableMenuItem(720, MF_DISABLED);
    const auto presetItems = Items(presets);
    const auto otherItems = Items(other);

    // Each toggle through Russian and English must store the language and set every menu text, and
    // afterwards both menus must be exactly as loaded.
    for (int russian : {1, 0, 1, 0}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
        SetMenuTexts(*presets.GetSubMenu(0), russian);
        SetMenuTexts(*other.GetSubMenu(0), russian);
        EXPECT_EQ(StoreLanguageSetting(settings, russian), 1);
        // A new store over the same folder reads back the written value.
        EXPECT_EQ(CSettingsStore(folder).ReadString(g_regKeyDspMcu, g_regValueLanguage, 10),
                  russian ? "Russian" : "English");
        EXPECT_EQ(g_languageSetting, russian ? "Russian" : "English");
        for (const MenuItemText& item : kLanguageMenuTexts) {
            const CMenu& menu = item.command >= 727 ? other : presets; // 720..726 are the presets
            EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(item.command, MF_BYCOMMAND), MenuItemTextFor(item, russian))
                << item.command;
        }
        EXPECT_EQ(presets.GetSubMenu(0)->GetMenuState(720, MF_BYCOMMAND) & MF_DISABLED, MF_DISABLED);
    }
    EXPECT_EQ(Items(presets), presetItems);
    EXPECT_EQ(Items(other), otherItems);
    EXPECT_EQ(Items(presets)[0].second, "Load Machine Preset(&E)");
    // The private folder is removed so that later runs start without a stored language.
    std::filesystem::remove_all(folder);
}

} // namespace
