#pragma once
// The device link as the main view holds it: the command layer, both
// transports and the I/O thread, wired together. The view keeps the connected
// flag and hands in the store of USB claims.
#include "link/DeviceIo.h"
#include "link/KTVCommand.h"
#include "link/NetExchange.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"

#include <atomic>

class CDeviceLink {
public:
    CDeviceLink(CUsbClaimStore& claims, std::atomic<int>& connected)
        : m_netCycle(m_command, m_netLink, connected), m_usb(m_command, claims), m_io(connected, &m_usb, &m_netCycle)
    {
    }

    // Binds the model's pending-item scan to both write cycles (under g_ioLock
    // or before the I/O starts).
    void SetPendingSource(const PendingSource& source)
    {
        m_netCycle.SetPendingSource(source);
        m_usb.SetPendingSource(source);
    }

    CKTVCommand m_command;
    CNet_Socket m_netLink;
    CNetExchange m_netCycle;
    CUsbLink m_usb;
    CDeviceIo m_io; // last: it stops the thread before the rest goes
};
