/*
 * Checks that LoadDeviceAddress reads the address and port from the network key of a settings
 * store into g_deviceIp and g_tcpPort, keeping each default where a value is absent or rejected.
 * Each case starts from an emptied folder and reset globals. The globals are reset again at the
 * end so that later tests see the defaults.
 */
#include "app/DeviceAddress.h"
#include "platform/core/SettingsStore.h"
#include "app/SharedTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct AddressCase {
    const char* address; // null: not stored
    const char* port;
    std::string expectedAddress;
    int expectedPort;
};

} // namespace

TEST(DeviceAddress, IsReadFromTheSettingsAndKeepsItsDefaultsOnBadValues)
{
    // The two values are judged separately: in the last case the good address is kept while the
    // port with trailing text falls back to the default.
    const AddressCase cases[] = {
        {nullptr, nullptr, DEFAULT_DEVICE_IP, DEFAULT_TCP_PORT},
        {"127.0.0.1", "18899", "127.0.0.1", 18899},
        {"localhost", "0", DEFAULT_DEVICE_IP, DEFAULT_TCP_PORT},
        {"10.0.0.300", "65536", DEFAULT_DEVICE_IP, DEFAULT_TCP_PORT},
        {"192.168.4.1", "80x", "192.168.4.1", DEFAULT_TCP_PORT},
    };
    const auto folder = std::filesystem::path(std::getenv("QRV410_CONFIG_DIR")) / "address";
    for (const AddressCase& c : cases) {
        std::filesystem::remove_all(folder);
        CSettingsStore store(folder);
        store.CreateKey(g_regKeyNet);
        if (c.address)
            store.WriteString(g_regKeyNet, g_regValueAddress, c.address);
        if (c.port)
            store.WriteString(g_regKeyNet, g_regValuePort, c.port);
        g_deviceIp = DEFAULT_DEVICE_IP;
        g_tcpPort = DEFAULT_TCP_PORT;
        LoadDeviceAddress(store);
        EXPECT_EQ(g_deviceIp, c.expectedAddress) << (c.address ? c.address : "none");
        EXPECT_EQ(g_tcpPort.load(), c.expectedPort) << (c.port ? c.port : "none");
    }
    g_deviceIp = DEFAULT_DEVICE_IP;
    g_tcpPort = DEFAULT_TCP_PORT;
}
