#pragma once
// One HID device opened through hidapi; destroying it closes it.
#include "platform/core/HidBackend.h"

struct hid_device_;

class CHidapiDevice : public CHidDevice {
public:
    explicit CHidapiDevice(hid_device_* device) : m_device(device) {}
    CHidapiDevice(const CHidapiDevice&) = delete;
    CHidapiDevice& operator=(const CHidapiDevice&) = delete;
    ~CHidapiDevice() override;

    // hid_write ignores the limit: it waits in the kernel until the device
    // takes the report, up to about 5 s, and cannot be cut short.
    int Write(const std::uint8_t* report, int timeoutMs) override;
    int Read(std::uint8_t* data, int timeoutMs) override;

private:
    hid_device_* m_device;
};
