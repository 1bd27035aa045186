#pragma once
// Process-wide values of the shell and the output page that the user-interface
// thread keeps (the link's and the model's own live with them).
#include <string>

// "Russian" or "English" as stored in the settings; empty until read.
extern std::string g_languageSetting;
// The full path of the firmware file chosen last; empty until one is chosen.
extern std::string g_firmwarePath;
// The help files looked up in the working folder at start-up.
extern std::string g_helpFileZh;
extern std::string g_helpFileEn;
// The all-presets file being written.
extern std::string g_allPresetsPath;
// The line setting kept in the settings value "Line_Set".
extern int g_lineSet;
// The output whose link group new members join while link groups are edited
// (-1 before any), and that group's index (group number - 1; -1 before any).
extern int g_linkEditOutput;
extern int g_linkEditGroup;
// 1 while link groups are edited on the output page.
extern int g_linkEditActive;
