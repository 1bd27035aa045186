/*
 * Defines the shared link flags; each starts at LINK_NONE or 0.
 */
#include "link/LinkState.h"

std::atomic<int> g_linkType{LINK_NONE};
std::atomic<int> g_hidActive{0};
std::atomic<int> g_fwUpdateMode{0};
std::atomic<int> g_fwAbort{0};
std::atomic<int> g_fwIoStop{0};
