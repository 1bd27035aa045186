#pragma once
// The user-interface thread: the one that runs the Qt event loop and owns
// every window.
#include <functional>

bool IsUiThread();
// Queues fn to run on the user-interface thread; callable from any thread,
// returns at once.
void RunOnUiThread(std::function<void()> fn);
