/*
 * Emulates an HID device driven by the simulator. Writes from an open handle pass through a frame
 * assembler to the simulator, and each reply is queued as timed input reports that Read hands out.
 * One mutex guards plug state, the generation counter, the report queue and the write hold. One
 * condition variable wakes readers, held writers and timed replug threads on any change. Unplug
 * bumps the generation, so handles opened earlier fail from then on. Replug and Restart share one
 * background thread, which is joined before the next one starts and in the destructor.
 */
#include "amp-sim/FakeHidBackend.h"

#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpSimulator.h"
#include "amp-sim/FakeHidDevice.h"

#include <algorithm>

CFakeHidBackend::CFakeHidBackend(CAmpSimulator& sim)
    : m_sim(sim), m_info{DEFAULT_PATH, VENDOR_ID, PRODUCT_ID, VERSION}
{
}

// A held write leaves before the backend goes.
CFakeHidBackend::~CFakeHidBackend()
{
    {
        std::unique_lock lock(m_mutex);
        m_bStopping = true;
        m_changed.notify_all();
        // Held writes run inside Write on this object, so the destructor waits up to
        // kHeldWriteLimit for them to leave.
        m_changed.wait_for(lock, kHeldWriteLimit, [this] { return m_nHeldWrites == 0; });
    }
    // Runs after m_mutex is released, because the replug thread locks m_mutex itself and would
    // otherwise never finish.
    JoinReplug();
}

std::vector<HidDeviceInfo> CFakeHidBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::lock_guard lock(m_mutex);
    // A zero id matches any device.
    const bool vendorFits = vendorId == 0 || vendorId == m_info.vendorId;
    const bool productFits = productId == 0 || productId == m_info.productId;
    if (!m_bPlugged || !vendorFits || !productFits)
        return {};
    return {m_info};
}

std::unique_ptr<CHidDevice> CFakeHidBackend::Open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    if (!m_bPlugged || path != m_info.path)
        return nullptr;
    // A new handle starts with no leftover reports and no partly assembled request from an earlier
    // one.
    m_inReports.clear();
    m_assembler.Reset();
    return std::make_unique<CFakeHidDevice>(*this, m_nGeneration);
}

void CFakeHidBackend::SetChangeHandler(ChangeHandler handler)
{
    std::lock_guard lock(m_handlerMutex);
    m_handler = std::move(handler);
}

void CFakeHidBackend::SetDeviceInfo(const HidDeviceInfo& info)
{
    std::lock_guard lock(m_mutex);
    m_info = info;
}

HidDeviceInfo CFakeHidBackend::DeviceInfo() const
{
    std::lock_guard lock(m_mutex);
    return m_info;
}

bool CFakeHidBackend::IsPlugged() const
{
    std::lock_guard lock(m_mutex);
    return m_bPlugged;
}

void CFakeHidBackend::Unplug()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_bPlugged)
            return;
        m_bPlugged = false;
        // Handles carry the generation they were opened in, so this increment makes every existing
        // handle fail. Plug does not undo it.
        ++m_nGeneration;
        m_inReports.clear();
    }
    // Both run outside m_mutex: Notify takes that mutex again through DeviceInfo, and waking
    // readers and held writers lets them see the unplug.
    m_changed.notify_all();
    Notify(EHidChange::Removed);
}

void CFakeHidBackend::Plug()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_bPlugged)
            return;
        m_bPlugged = true;
    }
    Notify(EHidChange::Arrived);
}

// The previous replug thread ends, `now` runs, then f on a new thread.
template <class Now, class F> void CFakeHidBackend::OnReplugThread(Now now, F f)
{
    // Joining first means a pending replug, which may still be waiting out its downMs, finishes
    // before the next one begins.
    std::lock_guard replug(m_replugMutex);
    if (m_replugThread.joinable())
        m_replugThread.join();
    // Runs on the caller's thread, so Replug's Unplug has already happened when Replug returns.
    now();
    m_replugThread = std::thread(std::move(f));
}

bool CFakeHidBackend::WaitUnlessStopping(std::unique_lock<std::mutex>& lock, int ms)
{
    // With a predicate, wait_for returns the predicate's value, so true here means the wait ended
    // without a stop.
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStopping; });
}

void CFakeHidBackend::Replug(int downMs)
{
    OnReplugThread([this] { Unplug(); }, [this, downMs] {
        std::unique_lock lock(m_mutex);
        if (!WaitUnlessStopping(lock, downMs))
            return;
        lock.unlock();
        Plug();
    });
}

void CFakeHidBackend::Restart(int downMs)
{
    constexpr int kLastReplyMs = 300; // the reader takes the acknowledgement first
    OnReplugThread([] {}, [this, downMs] {
        std::unique_lock lock(m_mutex);
        // Unplug clears m_inReports, so the reply queued by the write that asked for the restart
        // would be lost without this wait.
        if (!WaitUnlessStopping(lock, kLastReplyMs))
            return;
        lock.unlock();
        Unplug();
        lock.lock();
        // The path is changed under the lock before Plug. The Removed notice carried the old path
        // and Arrived carries the new one, and Open with the old path now fails; for example,
        // DEFAULT_PATH gains "+" and then "++".
        m_info.path += "+";
        if (!WaitUnlessStopping(lock, downMs))
            return;
        lock.unlock();
        Plug();
    });
}

void CFakeHidBackend::HoldWrites(bool hold)
{
    {
        std::lock_guard lock(m_mutex);
        m_bHoldWrites = hold;
    }
    m_changed.notify_all();
}

int CFakeHidBackend::HeldWrites() const
{
    std::lock_guard lock(m_mutex);
    return m_nHeldWrites;
}

bool CFakeHidBackend::WaitWhileHeld(std::unique_lock<std::mutex>& lock, int generation)
{
    if (!m_bHoldWrites)
        return true;
    ++m_nHeldWrites;
    // wait_for returns false only when kHeldWriteLimit passes with none of these conditions true.
    const bool released = m_changed.wait_for(lock, kHeldWriteLimit, [&] {
        return !m_bHoldWrites || m_bStopping || !m_bPlugged || generation != m_nGeneration;
    });
    --m_nHeldWrites;
    // Lets the destructor see m_nHeldWrites fall.
    m_changed.notify_all();
    // A release caused by an unplug or a new generation still returns true here; Write's own
    // checks then fail it.
    return released && !m_bStopping;
}

// Feeds the report's 64 data bytes to the request reader; every completed
// request is answered (or handled as its scripted fault says).
int CFakeHidBackend::Write(int generation, const std::uint8_t* report)
{
    SAmpResponse lost;
    bool gone = false;
    {
        std::unique_lock lock(m_mutex);
        if (!WaitWhileHeld(lock, generation) || !m_bPlugged || generation != m_nGeneration)
            return -1;
        // The first byte of the output report is skipped, and the HID_IN_REPORT_SIZE bytes after
        // it are the request data.
        const std::uint8_t* data = report + 1;
        m_sim.Observe(data, HID_IN_REPORT_SIZE);
        std::size_t used = 0;
        while (used < HID_IN_REPORT_SIZE) {
            used += m_assembler.Feed(data + used, HID_IN_REPORT_SIZE - used);
            if (!m_assembler.Ready())
                break;
            SAmpResponse response = m_sim.Respond(m_assembler, EAmpLink::Hid);
            QueueReply(response);
            // After a close or restart, the rest of this report is not assembled.
            if (response.close || response.restartMs >= 0) {
                lost = response;
                gone = true;
                break;
            }
        }
    }
    // Wakes a Read waiting for the reply just queued.
    m_changed.notify_all();
    // Restart, Replug and Unplug lock m_mutex themselves, so they run only after the scope above
    // has released it. A restart takes precedence over a replug, and a replug over a plain unplug.
    if (gone) {
        if (lost.restartMs >= 0)
            Restart(lost.restartMs);
        else if (lost.replugMs >= 0)
            Replug(lost.replugMs);
        else
            Unplug();
    }
    return static_cast<int>(HID_OUT_REPORT_SIZE);
}

int CFakeHidBackend::Read(int generation, std::uint8_t* data, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_bPlugged || generation != m_nGeneration)
            return -1;
        const auto now = Clock::now();
        // Only the front report is looked at, and only once its due time has come.
        if (!m_inReports.empty() && m_inReports.front().due <= now) {
            std::copy(m_inReports.front().data.begin(), m_inReports.front().data.end(), data);
            m_inReports.pop_front();
            return static_cast<int>(HID_IN_REPORT_SIZE);
        }
        if (now >= deadline)
            return 0;
        // Sleeps until the deadline or the front report's due time, whichever comes first. A
        // notify wakes it early on new reports or an unplug.
        const auto wake = m_inReports.empty() ? deadline : std::min(deadline, m_inReports.front().due);
        m_changed.wait_until(lock, wake);
    }
}

// Cuts the reply into 64-byte input reports, zeros behind its last byte, due
// after the response's delay and its gap between reports.
void CFakeHidBackend::QueueReply(const SAmpResponse& response)
{
    const std::vector<std::uint8_t>& frame = response.reply;
    // Example: a delay of 100 ms, a gap of 20 ms and a 150-byte reply give 3 reports due at +100,
    // +120 and +140 ms; the last holds 22 bytes followed by zeros.
    auto due = Clock::now() + std::chrono::milliseconds(response.delayMs);
    for (std::size_t at = 0; at < frame.size(); at += HID_IN_REPORT_SIZE) {
        SInReport report{{}, due};
        const std::size_t count = std::min(HID_IN_REPORT_SIZE, frame.size() - at);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), count, report.data.begin());
        m_inReports.push_back(report);
        due += std::chrono::milliseconds(response.gapMs);
    }
}

void CFakeHidBackend::Notify(EHidChange change)
{
    // The path is read before the handler mutex is taken, so the handler runs under m_handlerMutex
    // only, not m_mutex.
    const std::string path = DeviceInfo().path;
    std::lock_guard lock(m_handlerMutex);
    if (m_handler)
        m_handler(change, path);
}

void CFakeHidBackend::JoinReplug()
{
    std::lock_guard replug(m_replugMutex);
    if (m_replugThread.joinable())
        m_replugThread.join();
}
