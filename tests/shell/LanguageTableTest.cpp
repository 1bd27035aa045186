#include "shell/LanguageTable.h"

#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(LanguageTableTest, EveryTextOfBothLanguagesIsThere)
{
    for (int russian : {0, 1}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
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
    for (const auto& c : cases)
        EXPECT_EQ(SwapModifiedMark(c.shown, c.russian, c.online, c.presetNo), c.expected)
            << c.shown << " russian " << c.russian << " online " << c.online << " preset " << c.presetNo;
}

} // namespace
