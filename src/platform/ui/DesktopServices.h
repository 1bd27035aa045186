#pragma once
// What the desktop provides: the user's documents folder, and opening a file
// (the help file) with the desktop's opener for its type.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <string>

// The documents folder of the user; empty when the desktop names none.
std::string GetDocumentsFolder();

// Hands the file's absolute path to the desktop's opener (xdg-open), never
// running the file and never waiting for the opener. FALSE at once when the
// file is missing or not a regular file. Otherwise onFailure runs later on the
// user-interface thread if the opener cannot start, crashes or exits non-zero;
// an opener still running when the application quits is ended unreported.
BOOL OpenHelpFile(const std::string& path, std::function<void()> onFailure);
