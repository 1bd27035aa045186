#pragma once
// The drawing resources several windows share: the dialog background brush and
// three fonts. They exist for the whole process; the start-up creates them
// once (the fonts, then, after the language is chosen, the brush) and a
// language switch does not replace them.
#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"

// RGB(227, 228, 238): the background of the dialogs and of the main view.
extern CBrush g_bkBrush;
extern CFont g_fontArial16; // numeric fields of the mixer and the advanced settings, the preset grid
extern CFont g_fontArial14; // controls of the output page
extern CFont g_fontArial12; // the numeric fields of the equaliser band rows (ANSI character set)

// g_fontArial16, g_fontArial14, g_fontArial12, in this order.
void CreateSharedFonts();
void CreateBackgroundBrush();
// Before the application object goes: the fonts hold Qt resources.
void DeleteSharedResources();
