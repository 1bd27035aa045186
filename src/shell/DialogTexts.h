#pragma once
// The texts a small dialog sets when it opens, chosen by g_languageRussian:
// one row per control (0 is the caption) with its Russian text (a string-table
// entry or a literal) and its English text.
#include "shell/LanguageTable.h"

#include <span>
#include <string>

class CWnd;

struct DialogText {
    UINT control; // 0: the dialog's caption
    LanguageText russian;
    const char* english;
};

std::string DialogTextFor(const DialogText& text, int russian);
// Every row in the current language.
void SetDialogTexts(CWnd& dialog, std::span<const DialogText> texts);
