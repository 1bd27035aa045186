#pragma once
// A window as model and link code see it: something a message with two integer
// parameters can be posted to from any thread. The window layer implements it;
// tests install a recorder.
#include <atomic>
#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

// The start of the range of messages that programs number themselves.
constexpr unsigned WM_USER = 0x0400;

// A device arrived or went away (wParam DBT_DEVICEARRIVAL or
// DBT_DEVICEREMOVECOMPLETE); the system's own message number.
constexpr unsigned WM_DEVICECHANGE = 0x0219;

class CMessageTarget {
public:
    virtual ~CMessageTarget() = default;
    // Queues the message for the target's thread and returns at once.
    virtual void PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) = 0;
};

// The main view, set by the view's initial update (null before and after).
extern std::atomic<CMessageTarget*> g_pViewWnd;

// Posts to the main view; does nothing while there is none.
void PostToView(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
