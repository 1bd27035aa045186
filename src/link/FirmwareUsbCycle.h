#pragma once
// UsbFirmwareExchange: one firmware cycle over the open HID device. The
// wake-up pattern is written for a while without a reply; every other packet
// is written as one report and its acknowledgement read within the kind's
// budget. After HEXApply the amplifier restarts into its loader: the device
// is opened again under the path it comes back with.
#include "link/FirmwareCycle.h"

#include "model/SendData.h"

#include <array>
#include <cstdint>
#include <memory>

class CHidDevice;
class CUsbLink;

class CFirmwareUsbCycle : public CFirmwareCycle {
public:
    CFirmwareUsbCycle(CKTVCommand& command, CFirmwareTransfer& transfer, CUsbLink& usb)
        : CFirmwareCycle(command, transfer, {1000}), m_usb(usb)
    {
    }
    void RunCycle(const CStopSignal& stop) override;

private:
    bool UsbWritePacket(CHidDevice& device, const CStopSignal& stop);
    void SendWakeup(CHidDevice& device, const CStopSignal& stop);
    using Report = std::array<std::uint8_t, HID_REPORT_SIZE>;
    void UsbReadReply(CHidDevice& device, const CStopSignal& stop);
    bool ParseReport(const Report& report, int n);
    void ReopenAfterRestart(const CStopSignal& stop);

    CUsbLink& m_usb;
};
