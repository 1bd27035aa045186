/*
 * Checks the start-up helpers: joining arguments into one line, finding a switch token after a '-'
 * or '/' character, matching a registration switch only when it ends the line, and mapping a
 * locale name to the Russian-language flag.
 */
#include "shell/AppSwitches.h"
#include "shell/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppSwitchesTest, OnlyARegistrationSwitchAtTheEndOfTheLineMatches)
{
    const struct {
        std::vector<const char*> arguments; // after the program's name
        bool matches;
    } cases[] = {
        {{"-RegServer"}, true},
        {{"/unregserver"}, true},
        {{"/REGSERVER"}, true},
        {{"-x", "-UnregServer"}, true},
        {{"/home/user/a.vnqs", "-RegServer"}, true},
        {{"--RegServer"}, true},  // the token after the second '-'
        {{"my-RegServer"}, true}, // a token starts after any '-'
        {{"-RegServer", "x"}, false},
        {{"-RegServer "}, false},
        {{"-RegServerX"}, false},
        {{"-Reg", "Server"}, false},
        {{"RegServer"}, false},
        {{"preset.vnqs"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        // Each case's arguments follow a fixed program path and are then joined into the single
        // line that the switch check reads.
        std::vector<const char*> argv = {"/usr/bin/qrv410"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string line = JoinArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(HasRegistrationSwitch(line), c.matches) << '"' << line << '"';
    }
}

TEST(AppSwitchesTest, TokenStartsAfterTheFirstSwitchCharacter)
{
    const char text[] = "a b/c-d";
    // In "a b/c-d" the first switch character is '/' at index 3, so the token starts at index 4.
    EXPECT_EQ(FindSwitchToken(text, "-/"), text + 4);
    EXPECT_EQ(FindSwitchToken("none", "-/"), nullptr);
    // Joining skips argv[0] and separates the rest with single spaces, keeping the space inside "a
    // b".
    EXPECT_EQ(JoinArguments(3, std::vector<const char*>{"p", "a b", "c"}.data()), "a b c");
}

TEST(SystemLanguageTest, RussianOnlyForTheRussianLocaleOfRussia)
{
    const std::pair<const char*, int> cases[] = {
        {"ru_RU", 1}, {"ru_RU.UTF-8", 1}, {"ru_RU.KOI8-R", 1}, {"ru", 1},   {"ru_UA", 0}, {"ru_MD", 0},
        {"uk_UA", 0}, {"en_US", 0},       {"en_US.UTF-8", 0},  {"C", 0},    {"POSIX", 0}, {"", 0},
    };
    for (const auto& [name, flag] : cases)
        EXPECT_EQ(LanguageFlagFromLocale(name), flag) << name;
}

} // namespace
