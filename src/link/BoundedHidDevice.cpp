#include "link/BoundedHidDevice.h"

#include "link/HidCloser.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

struct CBoundedHidDevice::SWriter {
    struct SReport {
        std::array<std::uint8_t, HID_OUT_REPORT_SIZE> bytes;
        int timeoutMs;
    };

    explicit SWriter(std::unique_ptr<CHidDevice> opened) : device(std::move(opened)) {}

    std::unique_ptr<CHidDevice> device; // closed by the writer thread
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<SReport> queue;
    std::uint64_t queued = 0;   // reports handed in
    std::uint64_t returned = 0; // reports whose write returned (or was dropped after a failure)
    int result = 0;             // of the last write that returned
    bool failed = false;
    bool closing = false;
    std::atomic<bool> ended{false};
};

CBoundedHidDevice::CBoundedHidDevice(std::unique_ptr<CHidDevice> device, CHidCloser& closer)
    : m_writer(std::make_shared<SWriter>(std::move(device))), m_closer(closer),
      m_thread([writer = m_writer] { RunWriter(*writer); })
{
}

CBoundedHidDevice::~CBoundedHidDevice()
{
    {
        std::lock_guard lock(m_writer->mutex);
        m_writer->closing = true;
        m_writer->queue.clear();
    }
    m_writer->changed.notify_all();
    m_closer.Take(std::move(m_thread), std::shared_ptr<const std::atomic<bool>>(m_writer, &m_writer->ended));
}

int CBoundedHidDevice::Write(const std::uint8_t* report, int timeoutMs)
{
    SWriter& writer = *m_writer;
    std::unique_lock lock(writer.mutex);
    if (writer.failed)
        return -1;
    SWriter::SReport& queued = writer.queue.emplace_back();
    std::copy_n(report, HID_OUT_REPORT_SIZE, queued.bytes.begin());
    queued.timeoutMs = timeoutMs;
    const std::uint64_t ticket = ++writer.queued;
    writer.changed.notify_all();
    if (!writer.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return writer.returned >= ticket; }))
        return 0;
    return writer.failed ? -1 : writer.result;
}

int CBoundedHidDevice::Read(std::uint8_t* data, int timeoutMs)
{
    return m_writer->device->Read(data, timeoutMs);
}

// Writes the queued reports one by one without the lock; a failed write drops
// the reports behind it. Once closing, the device is closed here, after the
// write under way (if any) has returned.
void CBoundedHidDevice::RunWriter(SWriter& writer)
{
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.changed.wait(lock, [&] { return writer.closing || !writer.queue.empty(); });
        if (writer.closing)
            break;
        const SWriter::SReport report = writer.queue.front();
        writer.queue.pop_front();
        lock.unlock();
        const int result = writer.device->Write(report.bytes.data(), report.timeoutMs);
        lock.lock();
        writer.result = result;
        ++writer.returned;
        if (result < 0) { // the reports behind it are dropped and their writes fail
            writer.failed = true;
            writer.queue.clear();
            writer.returned = writer.queued;
        }
        writer.changed.notify_all();
    }
    lock.unlock();
    writer.device.reset();
    writer.ended = true;
}
