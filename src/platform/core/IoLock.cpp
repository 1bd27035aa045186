/*
 * Defines the one recursive mutex that IoLockGuard locks.
 */
#include "platform/core/IoLock.h"

std::recursive_mutex g_ioLock;
