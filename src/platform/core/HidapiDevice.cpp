/*
 * Forwards writes and reads to hidapi with the fixed report sizes; the destructor closes the
 * handle.
 */
#include "platform/core/HidapiDevice.h"

#include <hidapi.h>

CHidapiDevice::~CHidapiDevice()
{
    hid_close(m_device);
}

int CHidapiDevice::Write(const std::uint8_t* report, int)
{
    return hid_write(m_device, report, HID_OUT_REPORT_SIZE);
}

int CHidapiDevice::Read(std::uint8_t* data, int timeoutMs)
{
    return hid_read_timeout(m_device, data, HID_IN_REPORT_SIZE, timeoutMs);
}
