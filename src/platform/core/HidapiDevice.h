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

    // hidraw writes complete at once; the limit is not needed.
    int Write(const std::uint8_t* report, int timeoutMs) override;
    int Read(std::uint8_t* data, int timeoutMs) override;

private:
    hid_device_* m_device;
};
