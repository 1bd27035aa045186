#pragma once
// The firmware update's half of the device link: the transfer state and the
// USB and TCP firmware cycles, plugged into the link's I/O thread.
#include "link/DeviceLink.h"
#include "link/FirmwareNetCycle.h"
#include "link/FirmwareTransfer.h"
#include "link/FirmwareUsbCycle.h"

class CFirmwareLink {
public:
    explicit CFirmwareLink(CDeviceLink& link)
        : m_link(link), m_transfer(link.m_command), m_usbCycle(link.m_command, m_transfer, link.m_usb),
          m_netCycle(link.m_command, m_transfer, link.m_netLink)
    {
        m_link.m_io.SetFirmwareCycles(&m_usbCycle, &m_netCycle);
    }
    ~CFirmwareLink()
    {
        m_link.m_io.StopIo(0); // no firmware cycle may outlive its objects
        m_link.m_io.SetFirmwareCycles(nullptr, nullptr);
    }
    CFirmwareLink(const CFirmwareLink&) = delete;
    CFirmwareLink& operator=(const CFirmwareLink&) = delete;

    void SetTimings(const SFirmwareTimings& usb, const SFirmwareTimings& net)
    {
        m_usbCycle.SetTimings(usb);
        m_netCycle.SetTimings(net);
    }

    CDeviceLink& m_link;
    CFirmwareTransfer m_transfer;
    CFirmwareUsbCycle m_usbCycle;
    CFirmwareNetCycle m_netCycle;
};
