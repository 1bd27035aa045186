/*
 * Maps the backend's operations onto hidapi calls and passes arrival and removal notices to a udev
 * monitor. The constructor initializes hidapi, and the destructor stops the monitor before calling
 * hid_exit.
 */
#include "platform/core/HidapiBackend.h"

#include "platform/core/HidapiDevice.h"

#include <hidapi.h>

CHidapiBackend::CHidapiBackend()
{
    hid_init();
}

CHidapiBackend::~CHidapiBackend()
{
    SetChangeHandler(nullptr);
    hid_exit();
}

std::vector<HidDeviceInfo> CHidapiBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidDeviceInfo> devices;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* info = list; info; info = info->next)
        devices.push_back({info->path ? info->path : "", info->vendor_id, info->product_id, info->release_number});
    hid_free_enumeration(list);
    return devices;
}

std::unique_ptr<CHidDevice> CHidapiBackend::Open(const std::string& path)
{
    hid_device* device = hid_open_path(path.c_str());
    if (!device)
        return nullptr;
    return std::make_unique<CHidapiDevice>(device);
}

void CHidapiBackend::SetChangeHandler(ChangeHandler handler)
{
    // The mutex stops a Start and a Stop from different threads from running on the monitor at
    // once.
    std::lock_guard lock(m_monitorMutex);
    if (handler)
        m_monitor.Start(std::move(handler));
    else
        m_monitor.Stop();
}
