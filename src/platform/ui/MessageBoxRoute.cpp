/*
 * Routes every message box first to a test responder, then to the installed handler, and otherwise
 * to stderr. A call made on another thread is issued again on the user-interface thread.
 */
#include "platform/ui/MessageBoxRoute.h"

#include "platform/ui/Resources.h"
#include "platform/ui/UiThread.h"

#include <cstdio>

namespace {

// User-interface thread only.
MessageBoxHandler g_handler;
MessageBoxHandler g_responder;

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    g_handler = std::move(handler);
}

void SetMessageBoxResponder(MessageBoxHandler responder)
{
    g_responder = std::move(responder);
}

int AfxMessageBox(const std::string& text, UINT nType, UINT nIDHelp)
{
    MessageBoxRequest request{text, nType, nIDHelp};
    if (!IsUiThread()) {
        // The request is captured by value, so it outlives this call. The box's answer is dropped,
        // and the caller gets 0 without waiting.
        RunOnUiThread([request] { AfxMessageBox(request.text, request.type, request.kind); });
        return 0;
    }
    // A responder, when set, hides the handler completely.
    if (g_responder)
        return g_responder(request);
    if (g_handler)
        return g_handler(request);
    std::fprintf(stderr, "%s\n", text.c_str());
    return IDCANCEL;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(LoadString(nIDPrompt), nType, nIDHelp);
}

// The caption is dropped and kind travels as the help id, so a negative kind arrives as a large
// unsigned number.
int AppMessageBox(CWnd*, const std::string& text, const std::string&, UINT type, UINT, int kind)
{
    return AfxMessageBox(text, type, static_cast<UINT>(kind));
}
