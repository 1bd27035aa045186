#pragma once
// Runs the system's ping program once, with an argument list (never through a
// shell), and captures what it prints.
#include <string>

class CStopSignal;

// Pings a dotted IPv4 address once. True when the program ended within
// timeoutMs; it is killed on the time-out or as soon as stop is requested.
// output receives at most 1023 bytes of its standard output and error. An
// address that is not a dotted IPv4 address is refused without running it.
bool RunPing(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output);
