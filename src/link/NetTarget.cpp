/*
 * Defines the default device address and port the TCP link uses.
 */
#include "link/NetTarget.h"

std::string g_deviceIp = "10.10.100.254";
std::atomic<int> g_tcpPort{8899};
