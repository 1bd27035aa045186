/*
 * Keeps every dialog template of the program in one list, built on the first lookup, and finds
 * them by id. Nine entries are written out here: the main view, message box, transfer progress,
 * About, exit prompt, firmware update, factory-reset warning, machine-preset list and preset name.
 * The other ten come from the builders of the page and strip template files. Each entry gives id,
 * style, position, size, caption, font and point size, then its controls as id, window class,
 * style, position, size and text. Lookup returns a pointer into that list, which is never changed
 * after it is built.
 */
#include "resources/DialogTemplates.h"

#include "platform/ui/TabCtrl.h"
#include "resources/InputPageTemplates.h"
#include "resources/OutputPageTemplates.h"
#include "resources/StripTemplates.h"

#include <algorithm>
#include <vector>

namespace {

// Shared control styles: a visible push button in the tab order, and an owner-drawn one whose look
// is painted by its parent window rather than the system.
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kOwnerDrawn = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
// With no WS_VISIBLE and no tab stop, these 1x1 buttons exist only for their ids and stay hidden.
constexpr DWORD kHiddenButton = WS_CHILD | BS_PUSHBUTTON;
// The message box spells out these same flags; the transfer progress window leaves out WS_SYSMENU,
// and that is what takes away its close box.
constexpr DWORD kModalBox = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
// A bare visible child, used for statics and progress bars alike.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE;

// Only FindAppDialogTemplate calls this; the list is returned by reference, not copied.
const std::vector<DialogTemplate>& Templates()
{
    // A function-local static is built once, on the first call, so the Make... builders from other
    // files run then rather than during static initialisation, and the language serialises
    // concurrent first calls. Control ids only need to be unique within one template: 1414 is both
    // the main view's and the firmware dialog's progress bar. Items without WS_VISIBLE, such as
    // the firmware dialog's interface choice, are created but not shown.
    static const std::vector<DialogTemplate> templates = {
        // Form 101, the main view. The buttons 2066-2069, 2561-2563, 2819,
        // 2822-2825, 8803, 8804 and the label 2776 are never shown.
        {101, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, 0, 0, 830, 440, "", "Arial", 8,
         {
             {1368, "SysTabControl32", WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, 0, 20, 809, 416, "Tab1"},
             {1413, "BUTTON", kOwnerDrawn, 653, 3, 38, 12, ""},
             {8801, "BUTTON", kOwnerDrawn, 134, 2, 38, 12, ""},
             {8802, "BUTTON", kOwnerDrawn, 81, 2, 38, 12, ""},
             {2770, "BUTTON", kPushButton | WS_DISABLED, 458, 5, 50, 11, "AAAA"},
             {2772, "BUTTON", kPushButton, 740, 0, 13, 10, ""},
             {2773, "BUTTON", kPushButton, 761, 0, 13, 10, ""},
             {2820, "BUTTON", kPushButton, 350, 4, 42, 12, ""},
             {2821, "BUTTON", kPushButton, 187, 2, 42, 12, ""},
             {1414, "msctls_progress32", WS_CHILD, 775, 20, 9, 13, "Progress1"},
             {1002, "EDIT", WS_CHILD | ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, 830, 19, 6, 12, ""},
             {2066, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2067, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2068, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2069, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2561, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2562, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2563, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2819, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2822, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2823, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2824, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2825, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {8803, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {8804, "BUTTON", kHiddenButton, 0, 0, 1, 1, ""},
             {2776, "STATIC", WS_CHILD, 0, 0, 1, 1, ""},
         }},
        // The program's message box.
        {115, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 194, 93, "AfxMessageBox",
         "Arial", 9,
         {
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 37, 56, 50, 14, "OK"},
             {IDCANCEL, "BUTTON", kPushButton, 101, 56, 50, 14, "Cancel"},
             {1001, "STATIC", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, 10, 25, 184, 27, ""},
         }},
        // The progress window of a transfer: no close box.
        {104, DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 191, 50, "Data transmission", "Arial", 10,
         {
             {1433, "STATIC", kLabel, 22, 10, 136, 12, ""},
             {2777, "msctls_progress32", kLabel, 22, 30, 136, 10, ""},
         }},
        // About: the amplifier's picture, the version lines and a notice.
        {269, kModalBox, 0, 0, 243, 84, "About", "Arial", 9,
         {
             {2065, "STATIC", kLabel | SS_BITMAP, 1, 12, 73, 61, "275"},
             {1894, "STATIC", kLabel, 84, 39, 155, 8, ""}, // wider than 108: the notice fits in both languages
             {1875, "STATIC", kLabel, 84, 29, 112, 8, ""},
             {1877, "STATIC", kLabel, 84, 19, 112, 8, ""},
             {1876, "STATIC", kLabel, 83, 5, 63, 8, ""},
             {1874, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 172, 65, 50, 14, "Quit"},
         }},
        // The exit prompt: save the presets file first?
        {719, kModalBox, 0, 0, 183, 78, "Prompting", "Arial", 9,
         {
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 9, 56, 50, 14, "YES"},
             {IDCANCEL, "BUTTON", kPushButton, 125, 56, 50, 14, "Cancel"},
             {2790, "BUTTON", kPushButton, 67, 56, 50, 14, "NO"},
             {2774, "STATIC", kLabel | SS_CENTER, 1, 30, 180, 16, ""},
         }},
        // The firmware update: file, status, progress, Update and Quit within
        // the 440 x 160 pixels the dialog shrinks to; the interface choice
        // below stays hidden.
        {270, kModalBox, 0, 0, 293, 150, "Device Firmware Update", "Arial", 9,
         {
             {1889, "BUTTON", kLabel | BS_GROUPBOX, 5, 2, 236, 32, "Update File"},
             {1882, "EDIT", kLabel | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 12, 14, 156, 12, ""},
             {1883, "BUTTON", kPushButton, 174, 13, 60, 14, "Browse file"},
             {1886, "STATIC", kLabel | SS_CENTER, 5, 38, 236, 10, ""},
             {1414, "msctls_progress32", kLabel, 5, 50, 236, 10, ""},
             {1881, "BUTTON", kPushButton, 50, 65, 60, 14, "Update"},
             {1891, "BUTTON", kPushButton, 136, 65, 60, 14, "Quit"},
             {1890, "BUTTON", WS_CHILD | BS_GROUPBOX, 6, 96, 281, 48, "Communication interface"},
             {1887, "STATIC", WS_CHILD, 14, 108, 80, 8, "Communication interface"},
             {1878, "STATIC", WS_CHILD, 14, 124, 80, 8, "Hex File"},
             {1798, "BUTTON", WS_CHILD | BS_AUTORADIOBUTTON, 100, 107, 40, 10, "USB"},
             {1880, "BUTTON", WS_CHILD | BS_AUTORADIOBUTTON, 145, 107, 40, 10, "WIFI"},
             {1888, "BUTTON", WS_CHILD | BS_AUTORADIOBUTTON, 190, 107, 40, 10, "COM"},
             {1898, "LISTBOX", WS_CHILD | WS_BORDER, 100, 122, 80, 16, ""},
         }},
        // The factory-reset confirmation.
        {881, kModalBox, 0, 0, 193, 74, "Warning!", "Arial", 9,
         {
             {2836, "STATIC", kLabel | SS_CENTER, 7, 30, 186, 8, ""},
             {2837, "STATIC", kLabel | SS_CENTER, 7, 16, 185, 8, ""},
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 36, 50, 37, 12, "OK"},
             {IDCANCEL, "BUTTON", kPushButton, 120, 50, 37, 12, "Quit"},
         }},
        // The machine-preset dialog: the preset list and its action button.
        {170, kModalBox, 0, 0, 245, 120, "", "Arial", 9,
         {
             {2727, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 52, 101, 50, 14, ""},
             {2724, "MFCGridCtrl", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 21, 4, 201, 92, ""},
             {IDCANCEL, "BUTTON", kPushButton, 141, 101, 50, 14, "Quit"},
         }},
        // The name of a machine preset being saved.
        {666, kModalBox, 0, 0, 135, 51, "", "Arial", 9,
         {
             {2725, "STATIC", kLabel, 4, 10, 38, 8, ""},
             {2726, "EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 43, 7, 79, 13, ""},
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 10, 31, 50, 14, "OK"},
             {IDCANCEL, "BUTTON", kPushButton, 75, 31, 50, 14, "Cancel"},
         }},
        MakeOutputPageTemplate(),
        MakeCurveTogglesTemplate(),
        MakeMixerPageTemplate(),
        MakeMixerStripTemplate(),
        MakeMixerPairPanelTemplate(),
        MakeAdvancedSettingsTemplate(),
        MakeOutStripTemplate(),
        MakeBridgePanelTemplate(),
        MakeMasterPanelTemplate(),
        MakeDelayUnitTemplate(),
    };
    // Pointers handed out from this vector stay valid for the rest of the program, since nothing
    // adds to it or removes from it.
    return templates;
}

} // namespace

// A linear scan over the nineteen entries.
const DialogTemplate* FindAppDialogTemplate(UINT id)
{
    const auto& templates = Templates();
    // The first matching id wins, so a second template reusing an id would never be found;
    // template ids must stay distinct.
    auto it = std::find_if(templates.begin(), templates.end(), [id](const DialogTemplate& t) { return t.id == id; });
    // Null for an unknown id; otherwise the address of the entry itself, which the caller must not
    // delete.
    return it == templates.end() ? nullptr : &*it;
}
