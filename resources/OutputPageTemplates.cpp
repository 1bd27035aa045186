/*
 * Builds in-memory dialog templates for the output page and its curve toggle panel. Each template
 * is a list of items, each with an id, a window class, a style, a position and size in dialog
 * units, and a caption. MakeOutputPageTemplate lays out the 31 band columns through AddBandColumn,
 * then the side buttons, the list buttons with their edits and spins, and the hidden speaker
 * places. MakeCurveTogglesTemplate stacks ten toggle buttons. Both return the finished template by
 * value.
 */
#include "resources/OutputPageTemplates.h"

#include "platform/ui/SpinButtonCtrl.h"

namespace {

constexpr UINT kOutputPage = 136;
constexpr UINT kCurveToggles = 982;
// Each per-band id block (5200, 5240, 5280, 4500, 4540, 5000, 5040, 5100, 5320) has room for 40
// bands, so 31 columns never run into the next block. For example, the last frequency edit, 5230,
// stays below the first spin, 5240.
constexpr int kBands = 31;
constexpr int kSpeakerPositions = 24;

constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kVisible | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
// The spins are never seen: the edits' arrow keys and the pages step them.
constexpr DWORD kSpin = WS_CHILD | UDS_ARROWKEYS;
constexpr DWORD kPictureButton = kVisible | WS_TABSTOP | BS_OWNERDRAW;
// The list buttons make themselves owner-drawn from a plain push button.
constexpr DWORD kListButton = kVisible | WS_TABSTOP | BS_PUSHBUTTON;

// Appends one item; the caption defaults to empty.
void Add(DialogTemplate& t, UINT id, const char* windowClass, DWORD style, int x, int y, int cx, int cy,
         const char* text = "")
{
    t.items.push_back({id, windowClass, style, x, y, cx, cy, text});
}

// One band column: label, frequency, Q and gain rows with their spins, the
// fader and the bypass button.
void AddBandColumn(DialogTemplate& t, int b)
{
    // Columns are 24 units apart and 22 wide: band 0 starts at 30, and band 30 starts at 750 and
    // ends at 772, left of the side buttons at x 780.
    const int x = 30 + 24 * b;
    const std::string label = std::to_string(b + 1);
    // Pushed directly rather than through Add, whose caption is a C string, because the band
    // number is built as a std::string.
    t.items.push_back({5280u + b, "STATIC", kVisible | SS_CENTER, x, 137, 22, 10, label});
    Add(t, 5200 + b, "EDIT", kEdit, x, 150, 22, 10);
    // Each spin sits one unit wide just right of its edit, at x + 22 on the same row.
    Add(t, 5240 + b, "msctls_updown32", kSpin, x + 22, 150, 1, 10);
    Add(t, 4500 + b, "EDIT", kEdit, x, 163, 22, 10);
    Add(t, 4540 + b, "msctls_updown32", kSpin, x + 22, 163, 1, 10);
    Add(t, 5000 + b, "EDIT", kEdit, x, 175, 22, 10);
    Add(t, 5040 + b, "msctls_updown32", kSpin, x + 22, 175, 1, 10);
    Add(t, 5100 + b, "STATIC", kVisible | SS_NOTIFY, x + 2, 191, 18, 48);
    Add(t, 5320 + b, "BUTTON", kPictureButton, x + 3, 239, 16, 12, "BY");
}

} // namespace

DialogTemplate MakeOutputPageTemplate()
{
    // WS_CHILD and DS_CONTROL let the page sit inside a parent window. DS_SETFONT makes the
    // template's Arial 7 set the size of the dialog units.
    DialogTemplate t{kOutputPage, WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 1024, 600, "", "Arial", 7, {}};
    Add(t, 4000, "STATIC", kVisible | SS_NOTIFY, 10, 6, 724, 123);
    for (int b = 0; b < kBands; ++b)
        AddBandColumn(t, b);
    Add(t, 5686, "BUTTON", kPictureButton, 780, 160, 21, 14);
    Add(t, 5687, "BUTTON", kPictureButton, 780, 191, 21, 14);
    Add(t, 1976, "BUTTON", kPictureButton, 780, 222, 21, 14, "ALLBYPASS");
    Add(t, 1010, "BUTTON", kListButton, 887, 31, 68, 14);
    Add(t, 1004, "EDIT", kEdit, 887, 55, 68, 12);
    Add(t, 1351, "msctls_updown32", kSpin, 955, 55, 1, 12);
    Add(t, 1012, "BUTTON", kListButton, 887, 76, 68, 14);
    Add(t, 1011, "BUTTON", kListButton, 887, 129, 68, 14);
    Add(t, 1005, "EDIT", kEdit, 887, 154, 68, 12);
    Add(t, 1352, "msctls_updown32", kSpin, 955, 154, 1, 12);
    Add(t, 1013, "BUTTON", kListButton, 887, 176, 68, 14);
    Add(t, 4702, "BUTTON", kPictureButton, 82, 257, 15, 11);
    Add(t, 4700, "BUTTON", kPictureButton, 274, 257, 15, 11);
    Add(t, 4701, "BUTTON", kPictureButton, 467, 257, 15, 11);
    Add(t, 4703, "BUTTON", kPictureButton, 658, 257, 15, 11);
    Add(t, 4704, "BUTTON", kPictureButton, 851, 258, 15, 11);
    // The car diagram's speaker places: never shown.
    for (int i = 0; i < kSpeakerPositions; ++i)
        Add(t, 4600 + i, "BUTTON", WS_CHILD | BS_OWNERDRAW, 740 + 10 * (i % 6), 6 + 10 * (i / 6), 9, 9);
    return t;
}

DialogTemplate MakeCurveTogglesTemplate()
{
    DialogTemplate t{kCurveToggles, WS_CHILD | DS_SETFONT, 0, 0, 34, 123, "", "Arial", 10, {}};
    // No captions: each toggle's picture carries its output's name.
    for (int c = 0; c < 10; ++c) {
        // Only the first toggle is the default push button.
        const DWORD style = kVisible | WS_TABSTOP | (c == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Ids run 2847 to 2856. Rows 8 units apart and 7 tall leave a one-unit gap; the last ends
        // at y 80 of the 123-unit panel.
        t.items.push_back({2847u + c, "BUTTON", style, 3, 1 + 8 * c, 16, 7, ""});
    }
    return t;
}
