#pragma once
// The HID devices as the USB transport sees them: enumerate, open a path,
// write one 65-byte output report, read one 64-byte input report, close.
// The operations map one to one onto hidapi (hid_enumerate, hid_open_path,
// hid_write, hid_read_timeout, hid_close); tests install a fake device
// instead. One backend serves the whole process.
#include "platform/core/ScopedBackend.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Output report: report id (0) and 64 data bytes. Input report as read: the
// 64 data bytes without the report id.
constexpr std::size_t HID_OUT_REPORT_SIZE = 65;
constexpr std::size_t HID_IN_REPORT_SIZE = 64;

struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0; // release number (bcdDevice)
};

// One open device; destroying it closes it.
class CHidDevice {
public:
    virtual ~CHidDevice() = default;
    // Writes report[0..64]. Returns the bytes written (65), 0 when the write
    // did not complete within the limit, -1 when the device failed or is gone.
    // A system device may wait past the limit (hidapi's does); the USB link
    // keeps the limit itself (link/BoundedHidDevice).
    virtual int Write(const std::uint8_t* report, int timeoutMs) = 0;
    // Reads one input report into data[0..63]. Returns the bytes read, 0 when
    // none arrived within the limit, -1 when the device failed or is gone.
    virtual int Read(std::uint8_t* data, int timeoutMs) = 0;
};

enum class EHidChange { Arrived, Removed };

class CHidBackend {
public:
    using ChangeHandler = std::function<void(EHidChange, const std::string& path)>;

    virtual ~CHidBackend() = default;
    // Present devices with this vendor and product id (0 matches any).
    virtual std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // Opens a path from Enumerate; null when it cannot be opened.
    virtual std::unique_ptr<CHidDevice> Open(const std::string& path) = 0;
    // Arrival and removal notices, called on a thread of the backend; an
    // empty handler stops them. The handler only posts.
    virtual void SetChangeHandler(ChangeHandler handler) = 0;
};

// The process's backend; null until one is installed (the program's main
// installs the system's, tests a fake). The installer keeps it alive while
// it is installed.
inline std::atomic<CHidBackend*> g_pHidBackend{nullptr};

// Installs a backend for the life of a scope and restores the previous one.
using CScopedHidBackend = CScopedBackend<g_pHidBackend>;
