/*
 * Walks the system's interface address list and keeps, for each adapter name, the first IPv4 entry
 * that has both an address and a mask, formatted as dotted text. The list from getifaddrs is freed
 * after the walk.
 */
#include "platform/core/NetAdapters.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace {

std::string Dotted(const sockaddr* address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    // An address that inet_ntop cannot format becomes an empty string.
    return inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "";
}

} // namespace

bool ListNetAdapters(std::vector<NetAdapter>& adapters)
{
    adapters.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET)
            continue;
        bool known = std::any_of(adapters.begin(), adapters.end(),
                                 [&](const NetAdapter& a) { return a.name == entry->ifa_name; });
        if (!known) // the first address of each adapter only
            adapters.push_back({entry->ifa_name, Dotted(entry->ifa_addr), Dotted(entry->ifa_netmask)});
    }
    freeifaddrs(list);
    return true;
}
