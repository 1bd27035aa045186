#pragma once
// The process-wide re-entrant lock that guards the command queue, the shared
// frame buffer and the parameter image.
#include <mutex>

extern std::recursive_mutex g_ioLock;

using IoLockGuard = std::lock_guard<std::recursive_mutex>;
