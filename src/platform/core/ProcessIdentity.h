#pragma once
// Names a process for as long as it runs: its id and its start time, so that a
// later process that is given the same id is not taken for it. The text form
// is "id start", as stored in settings that other running copies read.
#include <string>
#include <string_view>

// This process's identity.
std::string CurrentProcessIdentity();

// True when the identity names a process that still runs. False for text that
// names no process (such as "0"), for a process that has ended (also one that
// has not been reaped yet) and for an id now used by a later process.
bool IsProcessRunning(std::string_view identity);
