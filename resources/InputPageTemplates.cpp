/*
 * Builds four dialog templates in code, appending controls one by one through Add. The strip and
 * the bridged-pair panel lay out fourteen rows from the shared kFieldY and kFaderY tables, so a
 * row's field and its fader picture sit at the same height in both. Each builder returns its
 * template by value, and the dialog table keeps the copies.
 */
#include "resources/InputPageTemplates.h"

#include "platform/ui/SpinButtonCtrl.h"

#include <algorithm>
#include <array>

namespace {

constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kVisible | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
constexpr DWORD kSpin = WS_CHILD | UDS_ARROWKEYS;
constexpr DWORD kModalPage = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
constexpr int kRows = 14;

// Row r (index r - 1) of the strip and the panel, in dialog units.
constexpr std::array<int, kRows> kFieldY = {10, 40, 70, 100, 130, 159, 190, 220, 250, 279, 309, 339, 369, 398};
constexpr std::array<int, kRows> kFaderY = {6, 37, 66, 96, 126, 155, 186, 216, 246, 274, 305, 335, 365, 394};

// Every item is added with empty text.
void Add(DialogTemplate& t, UINT id, const char* windowClass, DWORD style, int x, int y, int cx, int cy)
{
    t.items.push_back({id, windowClass, style, x, y, cx, cy, ""});
}

} // namespace

DialogTemplate MakeMixerPageTemplate()
{
    struct Name {
        UINT id;
        int x, y, cx, cy;
    };
    static constexpr Name kNames[kRows] = {
        {2854, 38, 18, 29, 8},  {2855, 38, 48, 29, 8},  {2856, 38, 78, 29, 8},   {2857, 38, 107, 29, 8},
        {2858, 37, 136, 29, 8}, {2859, 38, 166, 29, 8}, {2866, 38, 196, 29, 8},  {2867, 38, 226, 29, 8},
        {2860, 37, 256, 29, 8}, {2861, 37, 285, 29, 8}, {2862, 37, 315, 25, 10}, {2863, 37, 345, 25, 9},
        {2864, 38, 376, 17, 8}, {2865, 35, 405, 25, 8},
    };
    DialogTemplate t{1014, kModalPage, 0, 0, 1002, 453, "Dialog", "Arial", 7, {}};
    // Wide enough for the longest name of either language ("Высокий ур. 8").
    constexpr int kNameWidth = 60;
    for (const Name& n : kNames)
        Add(t, n.id, "STATIC", kVisible | SS_LEFT, n.x, n.y, std::max(n.cx, kNameWidth), n.cy + 2);
    return t;
}

DialogTemplate MakeMixerStripTemplate()
{
    // Ids are paired by row, not by value: rows 11 and 12 pair spins 2870 and 2871 with faders
    // 2868 and 2869.
    static constexpr UINT kSpinIds[kRows] = {2849, 2851, 2853, 2855, 2857, 2859, 2861,
                                             2863, 2865, 2867, 2870, 2871, 2873, 2875};
    static constexpr UINT kFaderIds[kRows] = {2848, 2850, 2852, 2854, 2856, 2858, 2860,
                                              2862, 2864, 2866, 2868, 2869, 2872, 2874};
    DialogTemplate t{1015, WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 107, 465, "", "Arial", 7, {}};
    for (int i = 0; i < kRows; ++i) {
        const auto r = static_cast<std::size_t>(i);
        // Edit ids run 2818 to 2831 in row order; rows 13 and 14 sit one unit further left.
        Add(t, 2818u + i, "EDIT", kEdit, i >= 12 ? 7 : 8, kFieldY[r], 22, 8);
        Add(t, kFaderIds[r], "STATIC", kVisible | SS_BITMAP | SS_NOTIFY, 35, kFaderY[r], 18, 14);
        // Without WS_VISIBLE, the 1-unit spin control is not shown.
        Add(t, kSpinIds[r], "msctls_updown32", kSpin, 30, kFieldY[r], 1, 8);
    }
    return t;
}

DialogTemplate MakeMixerPairPanelTemplate()
{
    static constexpr UINT kTextIds[kRows] = {2853, 2854, 2855, 2856, 2857, 2858, 2859,
                                             2866, 2867, 2868, 2871, 2872, 2874, 2876};
    static constexpr UINT kFaderIds[kRows] = {2852, 2849, 2850, 2851, 2860, 2861, 2862,
                                              2863, 2864, 2865, 2869, 2870, 2873, 2875};
    DialogTemplate t{1026, WS_CHILD | WS_BORDER | DS_SETFONT | DS_CONTROL, 0, 0, 107, 477, "", "Arial", 7, {}};
    for (int i = 0; i < kRows; ++i) {
        const auto r = static_cast<std::size_t>(i);
        // Row 10's text and the faders of rows 11 to 14 sit one unit further left than the rest.
        Add(t, kTextIds[r], "STATIC", kVisible | SS_CENTER, i == 9 ? 7 : 8, kFieldY[r], 22, 8);
        // Unlike the strip's faders, these lack SS_NOTIFY, so clicking them sends no notification.
        Add(t, kFaderIds[r], "STATIC", kVisible | SS_BITMAP, i >= 10 ? 34 : 35, kFaderY[r], 18, 14);
    }
    return t;
}

DialogTemplate MakeAdvancedSettingsTemplate()
{
    DialogTemplate t{1039, kModalPage, 0, 0, 186, 105, "Dialog", "Arial", 7, {}};
    Add(t, 2821, "EDIT", kEdit, 109, 47, 54, 11);
    // The spin control here is 14 units square but hidden by its style, like the strip's.
    Add(t, 2861, "msctls_updown32", kSpin, 4, 72, 14, 14);
    return t;
}
