/*
 * Reports hidraw devices that appear or disappear. Start opens a udev netlink monitor filtered to
 * the hidraw subsystem and runs Run on its own thread, which polls the monitor and passes add and
 * remove events to the handler. Stop sets the stop flag and joins the thread before freeing the
 * udev objects, so the thread never uses a released monitor.
 */
#include "platform/core/UdevHidMonitor.h"

#include <cstring>
#include <libudev.h>
#include <poll.h>

namespace {

constexpr int kPollPeriodMs = 100;

} // namespace

bool CUdevHidMonitor::Start(Handler handler)
{
    // A monitor that is already running is stopped first, so Start replaces it.
    Stop();
    m_udev = udev_new();
    m_monitor = m_udev ? udev_monitor_new_from_netlink(m_udev, "udev") : nullptr;
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        // Frees whichever udev objects were made before the failure.
        Release();
        return false;
    }
    m_handler = std::move(handler);
    m_bStop = false;
    m_thread = std::thread(&CUdevHidMonitor::Run, this);
    return true;
}

void CUdevHidMonitor::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    Release();
    m_handler = nullptr;
}

void CUdevHidMonitor::Release()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
    m_monitor = nullptr;
    m_udev = nullptr;
}

void CUdevHidMonitor::Run()
{
    pollfd pfd{udev_monitor_get_fd(m_monitor), POLLIN, 0};
    while (!m_bStop) {
        // The time-out bounds how late the stop flag is seen; a time-out or a poll error just
        // loops again.
        if (poll(&pfd, 1, kPollPeriodMs) <= 0)
            continue;
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            continue;
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action && node) {
            if (std::strcmp(action, "add") == 0)
                m_handler(EHidChange::Arrived, node);
            else if (std::strcmp(action, "remove") == 0)
                m_handler(EHidChange::Removed, node);
        }
        udev_device_unref(device);
    }
}
