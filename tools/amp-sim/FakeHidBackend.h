#pragma once
// The simulated amplifier behind a fake HID device: vendor 0x0483, product
// 0x5750, version 0x0200, 65-byte output reports in, 64-byte input reports
// out. It can be unplugged and plugged in again; a handle opened before an
// unplug fails from then on, as a removed device's does.
#include "link/FrameAssembler.h"
#include "platform/core/HidBackend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class CAmpSimulator;
struct SAmpResponse;

class CFakeHidBackend : public CHidBackend {
public:
    static constexpr std::uint16_t VENDOR_ID = 0x0483;
    static constexpr std::uint16_t PRODUCT_ID = 0x5750;
    static constexpr std::uint16_t VERSION = 0x0200;
    static constexpr const char* DEFAULT_PATH = "/dev/hidraw-ampsim0";

    explicit CFakeHidBackend(CAmpSimulator& sim);
    ~CFakeHidBackend() override;

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<CHidDevice> Open(const std::string& path) override;
    void SetChangeHandler(ChangeHandler handler) override;

    // The identity the device enumerates with (path, ids, version).
    void SetDeviceInfo(const HidDeviceInfo& info);
    HidDeviceInfo DeviceInfo() const;
    bool IsPlugged() const;
    void Unplug();
    void Plug();
    // Unplugs now and plugs in again after downMs, on a thread of its own.
    void Replug(int downMs);
    // A restart: shortly after its last reply the device goes away, and comes
    // back downMs later under a new path, on a thread of its own.
    void Restart(int downMs);
    // While held, a write waits as the kernel's does for a device that takes
    // no report, whatever its limit: until the hold ends (then it is taken),
    // or it fails when the device is unplugged, the backend goes or
    // kHeldWriteLimit passes (the kernel's time-out).
    void HoldWrites(bool hold);
    // The writes waiting in the hold now.
    int HeldWrites() const;

    // The open handles' operations; `generation` tells a handle opened
    // before the last unplug.
    int Write(int generation, const std::uint8_t* report);
    int Read(int generation, std::uint8_t* data, int timeoutMs);

private:
    using Clock = std::chrono::steady_clock;
    struct SInReport {
        std::array<std::uint8_t, HID_IN_REPORT_SIZE> data;
        Clock::time_point due;
    };

    void QueueReply(const SAmpResponse& response);
    void Notify(EHidChange change);
    void JoinReplug();
    template <class Now, class F> void OnReplugThread(Now now, F f);
    // Waits up to ms; false when the backend is being destroyed.
    bool WaitUnlessStopping(std::unique_lock<std::mutex>& lock, int ms);
    // False when the write is to fail.
    bool WaitWhileHeld(std::unique_lock<std::mutex>& lock, int generation);

    static constexpr std::chrono::seconds kHeldWriteLimit{5};

    CAmpSimulator& m_sim;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    HidDeviceInfo m_info;
    bool m_bPlugged = true;
    bool m_bStopping = false;
    bool m_bHoldWrites = false;
    int m_nHeldWrites = 0;
    int m_nGeneration = 0;
    std::deque<SInReport> m_inReports;
    CFrameAssembler m_assembler;
    std::mutex m_handlerMutex;
    ChangeHandler m_handler;
    std::mutex m_replugMutex;
    std::thread m_replugThread;
};
