/*
 * Detects the registration switches on a joined command line. A token begins after each '-' or
 * '/', and it matches when the rest of the line from there equals one switch name, ignoring ASCII
 * letter case.
 */
#include "shell/AppSwitches.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kSwitches[] = {"UnregServer", "RegServer"};

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The lengths must match as well, so "regserver" matches but "RegServer x" and "RegServ" never
    // do.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace

std::string JoinArguments(int argc, const char* const* argv)
{
    std::string line;
    // Starts at 1 to skip the program's name; with no arguments the line is empty.
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

// '-' and '/' never occur inside a UTF-8 multi-byte character, so stepping by
// bytes finds the same tokens as stepping by characters.
const char* FindSwitchToken(const char* text, const char* set)
{
    const char* found = std::strpbrk(text, set);
    return found ? found + 1 : nullptr;
}

bool HasRegistrationSwitch(const std::string& commandLine)
{
    for (const char* token = FindSwitchToken(commandLine.c_str(), "-/"); token; token = FindSwitchToken(token, "-/"))
        for (const char* name : kSwitches)
            if (EqualIgnoringCase(token, name))
                return true;
    return false;
}
