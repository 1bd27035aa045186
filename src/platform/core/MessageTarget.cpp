/*
 * Loads the view pointer once, checks it, and posts through that same value.
 */
#include "platform/core/MessageTarget.h"

std::atomic<CMessageTarget*> g_pViewWnd{nullptr};

void PostToView(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (CMessageTarget* view = g_pViewWnd.load())
        view->PostMessage(message, wParam, lParam);
}
