/*
 * Defines the shell globals: empty texts, line setting 1, and no link editing.
 */
#include "app/ShellState.h"

std::string g_languageSetting;
std::string g_firmwarePath;
std::string g_helpFileZh;
std::string g_helpFileEn;
std::string g_allPresetsPath;
int g_lineSet = 1;
int g_linkEditOutput = -1;
int g_linkEditGroup = -1;
int g_linkEditActive = 0;
