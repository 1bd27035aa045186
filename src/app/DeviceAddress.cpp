/*
 * Keeps the amplifier's address and port, which start at their defaults, and replaces each from
 * the settings store only when its stored text passes its check.
 */
#include "app/DeviceAddress.h"

#include "platform/core/SettingsStore.h"
#include "app/SharedTexts.h"

#include <arpa/inet.h>
#include <charconv>

std::string g_deviceIp = DEFAULT_DEVICE_IP;
std::atomic<int> g_tcpPort{DEFAULT_TCP_PORT};

namespace {

constexpr std::size_t kAddressBufferSize = 16; // "255.255.255.255" and a zero
// Holds "65535" and its terminating zero.
constexpr std::size_t kPortBufferSize = 6;

bool IsDottedIpv4(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

int ParsePort(const std::string& text)
{
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be digits: "80x" stops early and "" gives an error, so both count as
    // invalid.
    bool whole = ec == std::errc() && end == text.data() + text.size();
    // 0 marks a rejected port, which is why port 0 itself can never be stored.
    return whole && port >= 1 && port <= 65535 ? port : 0;
}

} // namespace

void LoadDeviceAddress(const CSettingsStore& store)
{
    if (auto address = store.ReadString(g_regKeyNet, g_regValueAddress, kAddressBufferSize);
        address && IsDottedIpv4(*address))
        g_deviceIp = *address;
    // ParsePort runs twice, once as the test and once for the value.
    if (auto port = store.ReadString(g_regKeyNet, g_regValuePort, kPortBufferSize); port && ParsePort(*port))
        g_tcpPort = ParsePort(*port);
}
