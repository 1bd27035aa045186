#include "resources/DialogTemplates.h"

#include "resources/OutputPageTemplates.h"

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
        MakeOutputPageTemplate(),
        MakeCurveTogglesTemplate(),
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
