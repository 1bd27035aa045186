#include "link/FirmwareUsbCycle.h"

#include "link/FirmwareProtocol.h"
#include "link/FirmwareTransfer.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/UsbLink.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/StopSignal.h"

#include <algorithm>

namespace {

constexpr int kWriteLimitMs = 5;
constexpr int kWakeupGapMs = 5;
constexpr int kSliceMs = 100; // reads are cut into slices so a stop ends them soon
constexpr int kMaxAttempts = 2;
constexpr int kMaxAttemptsErase = 4;

} // namespace

void CFirmwareUsbCycle::RunCycle(const CStopSignal& stop)
{
    if (IsIdle()) {
        stop.SleepFor(kSliceMs);
        return;
    }
    m_startMs = MonotonicMs();
    const std::shared_ptr<CHidDevice> device = m_usb.Device();
    if (!device || g_hidActive != 1) {
        LinkLost(stop);
        return;
    }
    if (UsbWritePacket(*device, stop))
        UsbReadReply(*device, stop);
}

bool CFirmwareUsbCycle::UsbWritePacket(CHidDevice& device, const CStopSignal& stop)
{
    m_packet = TakePacket(stop, kMaxAttemptsErase, kMaxAttempts);
    if (!m_packet)
        return false;
    if (m_nKind == FW_WAKEUP) {
        SendWakeup(device, stop);
        return false;
    }
    if (device.Write(m_block.data(), kWriteLimitMs) < 0) {
        LinkLost(stop);
        return false;
    }
    return !stop.IsRequested();
}

// The wake-up block is written over and over; nothing answers it.
void CFirmwareUsbCycle::SendWakeup(CHidDevice& device, const CStopSignal& stop)
{
    m_transfer.ShowStatus(EFirmwareText::ConnectedUsb);
    while (!stop.IsRequested() && g_hidActive == 1) {
        if (device.Write(m_block.data(), kWriteLimitMs) < 0) {
            LinkLost(stop);
            return;
        }
        stop.SleepFor(kWakeupGapMs);
        if (WakeupDone())
            return;
    }
}

// Reads reports of the packet's kind into the parser until it is acknowledged
// or refused, or the kind's budget is spent.
void CFirmwareUsbCycle::UsbReadReply(CHidDevice& device, const CStopSignal& stop)
{
    const int budget = UsbReplyBudgetMs(m_nKind);
    if (m_nKind == FW_DSP_REQUEST_INFO)
        m_transfer.ShowStatus(EFirmwareText::Erasing);
    Report report{};
    for (;;) {
        if (stop.IsRequested() || g_hidActive != 1 || g_fwAbort == 1)
            return;
        report.fill(0);
        const int n = device.Read(report.data() + 1, kSliceMs);
        if (n < 0) {
            LinkLost(stop);
            return;
        }
        const bool left = ParseReport(report, n);
        if (g_fwAbort == 1)
            return;
        if (left)
            break; // acknowledged
        if (m_packet->IsRefused()) {
            if (m_nKind != FW_DSP_REQUEST_INFO) // the erase request is sent again
                LinkLost(stop);
            return;
        }
        if (MonotonicMs() - m_startMs > budget) {
            LinkLost(stop);
            return;
        }
    }
    if (m_nKind == FW_HEX_APPLY)
        ReopenAfterRestart(stop);
}

// A report of the packet's kind goes to the parser (unless an abort came
// first); true once the packet has left the front. One hold of g_ioLock.
bool CFirmwareUsbCycle::ParseReport(const Report& report, int n)
{
    IoLockGuard lock(g_ioLock);
    if (n > 0 && report[1 + 8] == m_nKind && g_fwAbort != 1)
        m_command.OnHidReport(report.data(), HID_REPORT_SIZE);
    return m_command.FrontPacket() != m_packet;
}

// The amplifier restarts into its loader after HEXApply and comes back as a
// new device: release the old one and open a free one.
void CFirmwareUsbCycle::ReopenAfterRestart(const CStopSignal& stop)
{
    if (!stop.SleepFor(m_timings.restartWaitMs))
        return;
    m_usb.ReleaseHidPath();
    m_usb.CloseHidDevice();
    m_usb.SetDevicePath("");
    if (!m_usb.PickHidDevice() || !m_usb.OpenHidDevice()) {
        LinkLost(stop);
        return;
    }
    IoLockGuard lock(g_ioLock);
    m_command.ResetParser();
}
