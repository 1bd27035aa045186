#pragma once
// The command line's registration switches. A token starts after each '-' or
// '/'; when the rest of the line from a token is "UnregServer" or "RegServer"
// (any letter case) the program ends at once with status 0, registering
// nothing. Everything else on the command line is ignored.
#include <string>

// The arguments after the program's name, joined by blanks.
std::string JoinArguments(int argc, const char* const* argv);

// The character after the first character of text that occurs in set; null
// when there is none.
const char* FindSwitchToken(const char* text, const char* set);

bool HasRegistrationSwitch(const std::string& commandLine);
