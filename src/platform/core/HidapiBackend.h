#pragma once
// The system's HID devices through hidapi (hidraw backend), with arrivals and
// removals from udev.
#include "platform/core/HidBackend.h"
#include "platform/core/UdevHidMonitor.h"

#include <mutex>

class CHidapiBackend : public CHidBackend {
public:
    CHidapiBackend();
    ~CHidapiBackend() override;

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<CHidDevice> Open(const std::string& path) override;
    void SetChangeHandler(ChangeHandler handler) override;

private:
    std::mutex m_monitorMutex;
    CUdevHidMonitor m_monitor;
};
