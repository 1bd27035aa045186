/*
 * Maps a locale name to the language flag, ignoring any ".codeset" or "@modifier" suffix.
 */
#include "shell/SystemLanguage.h"

int LanguageFlagFromLocale(std::string_view localeName)
{
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    return name == "ru" || name == "ru_RU" || name == "ru-RU" ? 1 : 0;
}
