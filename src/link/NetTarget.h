#pragma once
// Where the TCP link looks for the amplifier. Set before any link thread
// starts (start-up, tests); read by the I/O and reachability threads.
#include <atomic>
#include <string>

extern std::string g_deviceIp;      // dotted IPv4 address of the WiFi module
extern std::atomic<int> g_tcpPort;  // 8899
