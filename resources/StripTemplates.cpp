/*
 * Builds the dialog templates of the output strip, the bridged-pair panel, the master level panel
 * and the delay-unit panel in code. Each builder starts a DialogTemplate with its id, child style,
 * size and font, then appends its controls through Add, so the items vector keeps the order of the
 * calls. The two route columns come from the row tables: one switch and one label per row, with
 * ids, y and text taken from the row.
 */
#include "resources/StripTemplates.h"

#include "platform/ui/SpinButtonCtrl.h"

#include <array>

namespace {

// A template embedded as a child control that carries its own font; no WS_VISIBLE here, so the
// panel starts hidden.
constexpr DWORD kChild = WS_CHILD | DS_SETFONT | DS_CONTROL;
constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kVisible | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kNotifyButton = kButton | BS_NOTIFY;
// Neither visible nor enabled: these buttons are created but stay hidden until code shows them.
constexpr DWORD kHiddenButton = WS_CHILD | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kEdit = kVisible | WS_TABSTOP | ES_CENTER;
// No WS_VISIBLE: the spin controls start hidden, and UDS_ARROWKEYS lets the arrow keys step them.
constexpr DWORD kSpin = WS_CHILD | UDS_ARROWKEYS;
constexpr DWORD kLabel = kVisible | SS_LEFT;
// The row labels reach to the level column: at height 13 "AUX1" and "Hi.1"
// are wider than the 13 units the rows were first drawn with.
constexpr int kLabelWidth = 26;

// A row of a route column: the switch's id, the label's id and text, its y.
struct RouteRow {
    UINT button;
    UINT label;
    int y;
    const char* text;
};

// The strip's switch ids jump from 2824 to 2830, while its label ids run on from 2855 to 2864; the
// y steps are uneven (13 to 15 units).
constexpr std::array<RouteRow, 10> kStripRows = {{
    {2819, 2855, 27, "Hi.1"},
    {2820, 2856, 41, "Hi.2"},
    {2821, 2857, 56, "Hi.3"},
    {2822, 2858, 70, "Hi.4"},
    {2823, 2859, 85, "Hi.5"},
    {2824, 2860, 98, "Hi.6"},
    {2830, 2861, 111, "Hi.7"},
    {2831, 2862, 124, "Hi.8"},
    {2832, 2863, 139, "SP-L"},
    {2833, 2864, 154, "SP-R"},
}};

// The bridged panel's rows 9 and 10 start as the strip's ("SP-L", "SP-R"):
// the fonts cannot draw the original texts.
constexpr std::array<RouteRow, 10> kBridgeRows = {{
    {1, 2856, 27, "Hi.1"},
    {2, 2857, 41, "Hi.2"},
    {3, 2858, 55, "Hi.3"},
    {4, 2859, 70, "Hi.4"},
    {5, 2860, 84, "Hi.5"},
    {6, 2861, 98, "Hi.6"},
    {7, 2862, 111, "Hi.7"},
    {8, 2863, 125, "Hi.8"},
    {9, 2864, 139, "SP-L"},
    {10, 2865, 155, "SP-R"},
}};

// Appends one control description; an omitted text gives an empty caption.
void Add(DialogTemplate& t, UINT id, const char* windowClass, DWORD style, int x, int y, int cx, int cy,
         const char* text = "")
{
    t.items.push_back({id, windowClass, style, x, y, cx, cy, text});
}

} // namespace

DialogTemplate MakeOutStripTemplate()
{
    // Template 110: 111 by 172 dialog units, Arial at size 7.
    DialogTemplate t{110, kChild, 0, 0, 111, 172, "", "Arial", 7, {}};
    Add(t, 2636, "BUTTON", kNotifyButton, 3, 3, 45, 10);
    // Wide enough for "-15.0dB".
    Add(t, 2827, "EDIT", kEdit, 48, 26, 36, 9);
    // For an SS_BITMAP static the text names the picture resource it shows; SS_NOTIFY lets it
    // report clicks.
    Add(t, 2826, "STATIC", kVisible | SS_BITMAP | SS_NOTIFY, 51, 37, 35, 56, "281");
    Add(t, 2825, "BUTTON", kButton, 51, 96, 24, 11);
    Add(t, 1001, "BUTTON", kButton, 51, 111, 25, 10);
    Add(t, 2829, "msctls_updown32", kSpin, 87, 113, 14, 14);
    Add(t, 2844, "BUTTON", kNotifyButton, 51, 128, 11, 9);
    Add(t, 2818, "EDIT", kEdit | ES_AUTOHSCROLL, 55, 154, 27, 10);
    Add(t, 2828, "msctls_updown32", kSpin, 91, 151, 14, 14);
    // Each row adds its switch at x 5, then its label, so switches and labels alternate in the
    // item order.
    for (const RouteRow& row : kStripRows) {
        Add(t, row.button, "BUTTON", kButton, 5, row.y, 11, 9);
        // Only the Hi.7 and Hi.8 labels (2861, 2862) get SS_CENTERIMAGE, and only Hi.5 (2859)
        // starts at x 24 instead of 23.
        const bool centred = row.label == 2861 || row.label == 2862;
        Add(t, row.label, "STATIC", kLabel | (centred ? SS_CENTERIMAGE : 0), row.label == 2859 ? 24 : 23, row.y,
            kLabelWidth, 8, row.text);
    }
    // Two hidden buttons and two disabled, invisible labels lower right, all created but not
    // shown.
    Add(t, 2834, "BUTTON", kHiddenButton, 79, 129, 11, 9);
    Add(t, 2835, "BUTTON", kHiddenButton, 79, 141, 11, 9);
    Add(t, 2865, "STATIC", WS_CHILD | WS_DISABLED, 98, 130, 13, 8, "BLE-L");
    Add(t, 2866, "STATIC", WS_CHILD | WS_DISABLED, 98, 142, 13, 8, "BLE-R");
    return t;
}

DialogTemplate MakeBridgePanelTemplate()
{
    // Template 958 has the strip's size and font.
    DialogTemplate t{958, kChild, 0, 0, 111, 172, "", "Arial", 7, {}};
    // The buttons take ids 1 to 10 in row order; only id 1 is the default push button.
    for (const RouteRow& row : kBridgeRows)
        Add(t, row.button, "BUTTON", kButton | (row.button == 1 ? BS_DEFPUSHBUTTON : 0), 5, row.y, 11, 9);
    // The two hidden buttons follow the ten switches, and all labels come after them, unlike the
    // strip's alternating order.
    Add(t, 13, "BUTTON", kHiddenButton, 75, 141, 11, 9);
    Add(t, 14, "BUTTON", kHiddenButton, 75, 153, 11, 9);
    // The labels are the strip's shifted by one id (2856 to 2865); Hi.2 to Hi.4 (2857 to 2859)
    // start at x 22.
    for (const RouteRow& row : kBridgeRows) {
        const bool narrow = row.label >= 2857 && row.label <= 2859;
        Add(t, row.label, "STATIC", kLabel, narrow ? 22 : 23, row.y, kLabelWidth, 8, row.text);
    }
    // Rows of no input, never shown.
    Add(t, 2866, "STATIC", WS_CHILD | WS_DISABLED, 93, 142, 17, 8);
    Add(t, 2867, "STATIC", WS_CHILD | WS_DISABLED, 93, 154, 17, 8);
    // A plain centred static stands where the strip has edit 2827, so the panel shows this value
    // without editing it.
    Add(t, 2845, "STATIC", kVisible | SS_CENTER, 47, 25, 36, 9);
    // Same picture slot as the strip's 2826, but 20 by 20 and without SS_NOTIFY.
    Add(t, 2816, "STATIC", kVisible | SS_BITMAP, 51, 37, 20, 20, "977");
    Add(t, 11, "BUTTON", kButton, 51, 96, 24, 11);
    Add(t, 12, "BUTTON", kButton, 51, 111, 25, 10);
    Add(t, 2844, "BUTTON", kButton, 51, 127, 11, 9);
    // A static in place of the strip's edit 2818.
    Add(t, 2846, "STATIC", kVisible | SS_CENTER, 54, 154, 27, 10);
    return t;
}

DialogTemplate MakeMasterPanelTemplate()
{
    // Template 737: 62 by 143 units, Arial at size 8.
    DialogTemplate t{737, kChild, 0, 0, 62, 143, "", "Arial", 8, {}};
    // Edit, fader and mute button one below the other: the fader's scale
    // (114 pixels) ends above the button.
    Add(t, 2812, "EDIT", kEdit | ES_AUTOHSCROLL, 11, 11, 29, 12);
    Add(t, 2814, "msctls_updown32", kSpin, 13, 74, 11, 14);
    // The picture sits at the panel's left edge, under the edit.
    Add(t, 2816, "STATIC", kVisible | SS_BITMAP | SS_NOTIFY, 0, 23, 15, 15, "357");
    Add(t, 2819, "BUTTON", kButton, 13, 93, 21, 14);
    return t;
}

DialogTemplate MakeDelayUnitTemplate()
{
    // Template 859: a 72 by 31 unit strip holding only three buttons in one row at y 0.
    DialogTemplate t{859, kChild, 0, 0, 72, 31, "", "Arial", 8, {}};
    Add(t, 2820, "BUTTON", kButton, 0, 0, 14, 10);
    Add(t, 2819, "BUTTON", kButton, 28, 0, 14, 10);
    Add(t, 2821, "BUTTON", kButton, 54, 0, 14, 10);
    return t;
}
