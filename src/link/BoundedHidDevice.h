#pragma once
// A HID device whose writes wait no longer than their limit. The device's own
// write may wait far longer (hidapi's hid_write waits in the kernel until the
// device takes the report, up to about 5 s, whatever the limit), so the
// reports go to a writer thread of this device and are written there in
// order. A write not done within its limit returns 0 and goes on in the
// background, later reports queued behind it, as overlapped writes would; a
// background write that failed makes the next Write return -1. Reads go to
// the device directly.
//
// Destroying it does not wait for a write under way: the reports still queued
// are dropped, and the writer thread closes the device once that write has
// returned; the closer joins the thread.
#include "platform/core/HidBackend.h"

#include <memory>
#include <thread>

class CHidCloser;

class CBoundedHidDevice : public CHidDevice {
public:
    // The closer must outlive this object.
    CBoundedHidDevice(std::unique_ptr<CHidDevice> device, CHidCloser& closer);
    CBoundedHidDevice(const CBoundedHidDevice&) = delete;
    CBoundedHidDevice& operator=(const CBoundedHidDevice&) = delete;
    ~CBoundedHidDevice() override;

    int Write(const std::uint8_t* report, int timeoutMs) override;
    int Read(std::uint8_t* data, int timeoutMs) override;

private:
    struct SWriter; // shared with the writer thread

    static void RunWriter(SWriter& writer);

    std::shared_ptr<SWriter> m_writer;
    CHidCloser& m_closer;
    std::thread m_thread;
};
