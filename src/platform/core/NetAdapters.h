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
bool ListNetAdapters(std::vector<NetAdapter>& adapters);
