#pragma once
// Process-wide state of the device link, shared between the user-interface
// thread and the I/O thread. Each flag is written by one side and polled by the
// other; none is read-modify-written across threads.
#include "link/KTVCommand.h"    // g_ioPaused, 1 after a data reply without payload; pauses the write cycle
#include "model/DataDefine.h" // g_tcpConnected, 1 while the TCP socket is connected

#include <atomic>

enum : int { LINK_NONE = 0, LINK_USB = 1, LINK_TCP = 2 };

extern std::atomic<int> g_linkType;     // LINK_NONE, LINK_USB or LINK_TCP
extern std::atomic<int> g_hidActive;    // 1 while USB I/O may run
extern std::atomic<int> g_fwUpdateMode; // 1 while a firmware update runs
extern std::atomic<int> g_fwAbort;      // 1 while the update dialog aborts an update; pauses the write cycle
extern std::atomic<int> g_fwIoStop;     // 1 from the end of an image transfer until the amplifier answers again
