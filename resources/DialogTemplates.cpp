#include "resources/DialogTemplates.h"

#include <algorithm>
#include <vector>

namespace {

constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const std::vector<DialogTemplate>& Templates()
{
    static const std::vector<DialogTemplate> templates = {
        // The program's message box.
        {115, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 194, 93, "AfxMessageBox",
         "Arial", 9,
         {
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 37, 56, 50, 14, "OK"},
             {IDCANCEL, "BUTTON", kPushButton, 101, 56, 50, 14, "Cancel"},
             {1001, "STATIC", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, 10, 25, 184, 27, ""},
         }},
        // The machine-preset dialog: the preset list and its action button.
        {170, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 245, 120, "", "Arial", 9,
         {
             {2727, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 52, 101, 50, 14, ""},
             {2724, "MFCGridCtrl", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 21, 4, 201, 92, ""},
             {IDCANCEL, "BUTTON", kPushButton, 141, 101, 50, 14, "Quit"},
         }},
        // The name of a machine preset being saved.
        {666, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 135, 51, "", "Arial", 9,
         {
             {2725, "STATIC", WS_CHILD | WS_VISIBLE, 4, 10, 38, 8, ""},
             {2726, "EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 43, 7, 79, 13, ""},
             {IDOK, "BUTTON", kPushButton | BS_DEFPUSHBUTTON, 10, 31, 50, 14, "OK"},
             {IDCANCEL, "BUTTON", kPushButton, 75, 31, 50, 14, "Cancel"},
         }},
    };
    return templates;
}

} // namespace

const DialogTemplate* FindAppDialogTemplate(UINT id)
{
    const auto& templates = Templates();
    auto it = std::find_if(templates.begin(), templates.end(), [id](const DialogTemplate& t) { return t.id == id; });
    return it == templates.end() ? nullptr : &*it;
}
