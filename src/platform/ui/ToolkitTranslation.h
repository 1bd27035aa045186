#pragma once
// Qt's own texts (the file dialogs and their questions, the edits' context
// menus) in the program's language: Qt's Russian translation is installed
// while the program is Russian and removed while it is English. Without the
// translation file Qt keeps its English texts. User-interface thread only.
#include <string>

void UseToolkitTranslation(bool russian);
// The file Qt's Russian texts are loaded from.
std::string ToolkitTranslationFile();
