#pragma once
// The one routing point of every message box. The program installs its own
// message dialog as the handler at start-up; tests install a responder that
// answers instead, so no test waits on a modal box. The caption kind travels
// in the help-id argument, as the program's callers pass it.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <string>

class CWnd;

struct MessageBoxRequest {
    std::string text;
    UINT type = MB_OK;
    UINT kind = 0; // caption kind, read as a signed int where negative
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest& request)>;

void SetMessageBoxHandler(MessageBoxHandler handler);
void SetMessageBoxResponder(MessageBoxHandler responder);

// On the user-interface thread: the responder's answer or, without one, the
// handler's result (IDCANCEL, with the text on stderr, when neither is set).
// From another thread nothing is waited for: the box is shown on the
// user-interface thread and 0 returned at once.
int AfxMessageBox(const std::string& text, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of a string-table entry.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);
// The shape of a timed system message box: owner, caption and reserved are
// not used; kind picks the caption.
int AppMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type, UINT reserved,
                  int kind);
