#pragma once
// The amplifier's WiFi module as the TCP link reaches it. Read once at start-up
// from the settings store (key g_regKeyNet, values "Address" and "Port"),
// before any link thread starts, and fixed for the life of the process; only
// LoadDeviceAddress (and the tests' fixtures) set them. The I/O and
// reachability threads read them.
#include <atomic>
#include <string>

class CSettingsStore;

inline constexpr char DEFAULT_DEVICE_IP[] = "10.10.100.254";
inline constexpr int DEFAULT_TCP_PORT = 8899;

extern std::string g_deviceIp;     // dotted IPv4 text
extern std::atomic<int> g_tcpPort;

// A missing or malformed address or port keeps its default.
void LoadDeviceAddress(const CSettingsStore& store);
