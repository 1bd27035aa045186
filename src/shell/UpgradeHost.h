#pragma once
// What the firmware update dialog asks of the main view: the file, the ways
// to the amplifier, and the view's update operations.
#include <string>
#include <vector>

class CFirmwareTransfer;

class CUpgradeHost {
public:
    virtual ~CUpgradeHost() = default;

    virtual bool BrowseFirmwareFile() = 0;
    // Loads g_firmwarePath; false (after its message) when the file is refused.
    virtual bool LoadFirmwareFile() = 0;
    virtual void DisconnectForUpdate() = 0;
    virtual bool ConnectUsbForUpdate(const std::string& path) = 0;
    // On the reconnect thread: opens the link of g_linkType in update mode;
    // with retry 0 a failure is reported.
    virtual bool ReconnectAfterUpdate(int retry) = 0;
    virtual void AbortFirmwareUpdate() = 0;
    // Every enumerated amplifier path, claimed ones included.
    virtual std::vector<std::string> EnumerateUpdatePaths() = 0;
    virtual bool IsNetworkReachable() const = 0;
    virtual std::string DeviceAddress() const = 0;
    virtual CFirmwareTransfer& Transfer() = 0;
};
