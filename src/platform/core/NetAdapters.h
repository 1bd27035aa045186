#pragma once
// The machine's network adapters with their first IPv4 address and mask.
#include <string>
#include <vector>

struct NetAdapter {
    std::string name;
    std::string address; // dotted, e.g. "192.168.1.5"
    std::string mask;    // dotted, e.g. "255.255.255.0"
};

// Fills adapters in the system's order; false when the list is unavailable.
// Empty while the network path is cut.
bool ListNetAdapters(std::vector<NetAdapter>& adapters);

// The network path to the amplifier as tests stand in for it being switched
// off or restarting: while it is cut, no adapter is listed and ping gets no
// answer. The program itself never cuts it.
void CutNetPath(bool cut);
bool IsNetPathCut();
