#pragma once
// What the desktop provides: the user's documents folder, and opening a file
// (the help file) with the system's viewer for its type.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <string>

// The documents folder of the user; empty when the desktop names none.
std::string GetDocumentsFolder();

// Opens the file with the system's viewer, never running it: FALSE when it is
// missing or not a regular file, or when no viewer takes it.
BOOL OpenHelpFile(const std::string& path);
// Tests answer in place of the viewer (true: a viewer took the file); null
// restores the system's.
void SetHelpViewerResponder(std::function<bool(const std::string& path)> responder);
