#pragma once
// The interface language chosen from the system's locale before the stored
// setting is known: Russian (1) for the Russian locale of Russia, English (0)
// for every other.
#include <string_view>

// localeName as the system gives it: "ru_RU", "ru_RU.UTF-8", "en_US@euro",
// "C"; a bare "ru" counts as Russia.
int LanguageFlagFromLocale(std::string_view localeName);
