/*
 * Creates and frees the shared Arial fonts and the background brush. CreateArial fixes every
 * setting but the height and the character set, and DeleteSharedResources frees all four objects.
 */
#include "shell/SharedResources.h"

CBrush g_bkBrush;
CFont g_fontArial16;
CFont g_fontArial14;
CFont g_fontArial12;

namespace {

void CreateArial(CFont& font, int height, BYTE charSet)
{
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, charSet, 0, 0, 0, FF_SWISS, "Arial");
}

} // namespace

void CreateSharedFonts()
{
    CreateArial(g_fontArial16, 16, DEFAULT_CHARSET);
    CreateArial(g_fontArial14, 14, DEFAULT_CHARSET);
    CreateArial(g_fontArial12, 12, ANSI_CHARSET);
}

void CreateBackgroundBrush()
{
    g_bkBrush.CreateSolidBrush(RGB(227, 228, 238));
}

void DeleteSharedResources()
{
    g_fontArial16.DeleteObject();
    g_fontArial14.DeleteObject();
    g_fontArial12.DeleteObject();
    g_bkBrush.DeleteObject();
}
