#pragma once
// Watches the system for HID devices (hidraw nodes) that arrive or go away,
// through libudev, on a thread of its own.
#include "platform/core/HidBackend.h"

#include <atomic>
#include <string>
#include <thread>

struct udev;
struct udev_monitor;

class CUdevHidMonitor {
public:
    using Handler = CHidBackend::ChangeHandler;

    CUdevHidMonitor() = default;
    CUdevHidMonitor(const CUdevHidMonitor&) = delete;
    CUdevHidMonitor& operator=(const CUdevHidMonitor&) = delete;
    ~CUdevHidMonitor() { Stop(); }

    // Calls handler (on the monitor's thread) with the device node of every
    // hidraw device that arrives or is removed. False when udev is unavailable.
    bool Start(Handler handler);
    // Ends the thread within one poll period.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Run();
    void Release();

    Handler m_handler;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
