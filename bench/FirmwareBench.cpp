// A firmware update (DSP and MCU images) against the simulated amplifier's
// loader over loopback TCP and its fake HID device: the whole update's
// duration, its data phase, the data phase's packet rate, and that rate as a
// ratio to one packet per round trip of a data packet (the cycle adds no fixed
// wait per data packet on either transport). The round trip is a data packet's
// exchange over the same transport as the cycle's: built and queued, its
// 65-byte block written, the reply read and parsed and its progress reported,
// without the I/O thread, before and after the update.
// Both sides are taken as medians: on a shared machine a mean of either
// swings with whatever else runs. Loopback only.
#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpSimulator.h"
#include "link/DeviceLink.h"
#include "link/FirmwareLink.h"
#include "link/FirmwareProtocol.h"
#include "link/LinkState.h"
#include "model/FrameBuilder.h"
#include "app/DeviceAddress.h"
#include "platform/core/HidBackend.h"
#include "platform/core/IoLock.h"
#include "platform/core/TcpSocket.h"
#include "../tests/link/MemoryClaimStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Block = std::array<std::uint8_t, HID_OUT_REPORT_SIZE>;

constexpr int kFixedWaitPerDataPacketMs = 0; // neither cycle pauses between data packets
constexpr int kRoundTrips = 5000;            // about as many as the data phase's packets

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Times every progress step of the data phase.
class CTimingDisplay : public CFirmwareDisplay {
public:
    void ShowStatus(EFirmwareText text) override
    {
        if (text == EFirmwareText::Success)
            m_bDone = true;
    }
    void SetProgress(int, int) override
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back(Clock::now());
    }
    bool Done() const { return m_bDone; }
    // The steps between the first and the last tenth: mean packets per
    // second, and the median ms from one packet to the next.
    double DataRate() const
    {
        std::lock_guard lock(m_mutex);
        const auto [from, to] = Middle();
        return double(to - 1 - from) / MsBetween(m_steps[from], m_steps[to - 1]) * 1000;
    }
    double MedianStepMs() const
    {
        std::lock_guard lock(m_mutex);
        const auto [from, to] = Middle();
        std::vector<double> steps;
        for (std::size_t i = from + 1; i < to; ++i)
            steps.push_back(MsBetween(m_steps[i - 1], m_steps[i]));
        return Median(std::move(steps));
    }
    // From the erase request's acknowledgement (after HEXApply and, over USB,
    // the restart) to the last step: the data phase.
    double DataPhaseSeconds() const
    {
        std::lock_guard lock(m_mutex);
        return m_steps.size() > 2 ? MsBetween(m_steps[1], m_steps.back()) / 1000 : 0;
    }

private:
    std::pair<std::size_t, std::size_t> Middle() const
    {
        return {m_steps.size() / 10, m_steps.size() - m_steps.size() / 10};
    }

    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_steps;
    std::atomic<bool> m_bDone{false};
};

std::vector<std::uint8_t> DspMcuFile()
{
    std::vector<std::uint8_t> file{'W', 'D', 'S', 'P'};
    file.resize(kFirmwareSecondTag, 0x3C);
    for (const char c : std::string("WMCU"))
        file.push_back(static_cast<std::uint8_t>(c));
    file.resize(file.size() + 4 + 48 * 200, 0x21);
    return file;
}

bool WaitFor(const std::function<bool()>& done, int limitMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// One exchange of the front packet over a transport: its block written, the
// reply fed to the parser until it leaves the queue. False on a failure.
using BareExchange = std::function<bool(CKTVCommand&, const Block&)>;

// Ms of data packets' exchanges with the armed loader, appended to trips;
// false when one failed.
bool AddDataRoundTrips(CAmpSimulator& amp, const BareExchange& exchange, std::vector<double>& trips)
{
    CKTVCommand command;
    CFirmwareTransfer transfer(command); // each acknowledgement is reported, as in the update
    transfer.SetDisplay(std::make_shared<CTimingDisplay>());
    std::array<std::uint8_t, 2 * kFirmwareWakeupRepeats> wakeup{};
    for (std::size_t i = 0; i < wakeup.size(); ++i)
        wakeup[i] = kFirmwareWakeupPattern[i % 2];
    amp.Observe(wakeup.data(), wakeup.size());
    std::array<std::uint8_t, 4 + kFirmwareDspBlock> payload{};
    for (int i = 0; i < kRoundTrips; ++i) {
        const auto start = Clock::now();
        Block block{};
        {
            IoLockGuard lock(g_ioLock);
            auto packet = BuildPacket({CMD_WRITE, 0, TYPE_SYSTEM, FW_DSP_DATA, 0, 0}, payload);
            packet->SetCommand(FW_DSP_DATA);
            packet->SetTransferStep(i + 1);
            std::copy_n(packet->GetBuffer(), std::min<int>(packet->GetLength(), 64), block.begin() + 1);
            command.PushPacket(std::move(packet));
        }
        if (!exchange(command, block))
            return false;
        trips.push_back(MsBetween(start, Clock::now()));
    }
    return true;
}

bool AddTcpDataRoundTrips(CAmpSimulator& amp, std::vector<double>& trips)
{
    CTcpSocket socket;
    if (!socket.Connect("127.0.0.1", amp.TcpPort(), 1000) || !socket.SetReceiveTimeout(2000))
        return false;
    return AddDataRoundTrips(amp, [&](CKTVCommand& command, const Block& block) {
        if (!socket.Send(block.data(), static_cast<int>(block.size())))
            return false;
        std::array<std::uint8_t, 16> reply{};
        while (command.FrontPacket()) {
            NetStatus status = NetStatus::Ok;
            const int n = socket.Receive(reply.data(), static_cast<int>(reply.size()), status);
            if (status != NetStatus::Ok)
                return false;
            IoLockGuard lock(g_ioLock);
            command.OnNetBytes(reply.data(), n);
        }
        return true;
    }, trips);
}

// Over the device as it is now, once it is present under a path other than
// `gone` (the path it had before a restart).
bool AddHidDataRoundTrips(CAmpSimulator& amp, const std::string& gone, std::vector<double>& trips)
{
    if (!WaitFor([&] { return amp.Hid().IsPlugged() && amp.Hid().DeviceInfo().path != gone; }, 5000))
        return false;
    const std::unique_ptr<CHidDevice> device = amp.Hid().Open(amp.Hid().DeviceInfo().path);
    if (!device)
        return false;
    return AddDataRoundTrips(amp, [&](CKTVCommand& command, const Block& block) {
        if (device->Write(block.data(), 5) < 0)
            return false;
        std::array<std::uint8_t, HID_REPORT_SIZE> report{};
        while (command.FrontPacket()) {
            if (device->Read(report.data() + 1, 100) <= 0)
                return false;
            IoLockGuard lock(g_ioLock);
            command.OnHidReport(report.data(), HID_REPORT_SIZE);
        }
        return true;
    }, trips);
}

void BM_FirmwareUpdate(benchmark::State& state)
{
    const bool usb = state.range(0) == LINK_USB;
    CAmpSimulator amp;
    amp.StartTcp(0);
    amp.WithLoader([](CAmpLoader& l) { l.SetRestartMs(100); });
    CScopedHidBackend hid(&amp.Hid());
    g_deviceIp = "127.0.0.1";
    g_tcpPort = amp.TcpPort();
    CMemoryClaimStore claims;
    std::atomic<int> connected{0};
    CDeviceLink link(claims, connected);
    CFirmwareLink firmware(link);
    // The wake-up as long as the program sends it; the wait for the restart
    // after HEXApply shortened to the fake device's 100 ms.
    firmware.SetTimings({1000, 1000, 2000}, {4000, 1000, 2000});
    CFirmwareImage image;
    image.Load(DspMcuFile());
    for (auto _ : state) {
        // Round trips before and after the update: the machine's load may change meanwhile.
        std::vector<double> trips;
        if (!(usb ? AddHidDataRoundTrips(amp, "", trips) : AddTcpDataRoundTrips(amp, trips))) {
            state.SkipWithError("a data packet's round trip could not be measured");
            break;
        }
        auto display = std::make_shared<CTimingDisplay>();
        firmware.m_transfer.SetDisplay(display);
        firmware.m_transfer.Begin(image);
        g_fwIoStop = 0;
        bool open = false;
        if (usb) {
            g_linkType = LINK_USB;
            link.m_usb.SetDevicePath("");
            open = WaitFor([&] { return link.m_usb.PickHidDevice() && link.m_usb.OpenHidDevice(); }, 5000);
        } else {
            link.m_netLink.StartPingTimer();
            WaitFor([&] { return link.m_netLink.IsReachable() == 1; }, 20000);
            link.m_netLink.StopPingThread(1);
            g_linkType = LINK_TCP;
            open = (g_tcpConnected = link.m_netLink.Connect()) == 1;
        }
        if (!open) {
            state.SkipWithError("the amplifier cannot be reached");
            break;
        }
        g_fwUpdateMode = 1;
        const auto start = Clock::now();
        link.m_io.StartIo();
        const bool done = WaitFor([&] { return display->Done(); }, 300000);
        const double seconds = MsBetween(start, Clock::now()) / 1000;
        const std::string pathAtEnd = amp.Hid().DeviceInfo().path;
        link.m_io.StopIo(1);
        link.m_netLink.StopPingThread(1); // restarted by the stop: no ping during the round trips
        g_fwUpdateMode = 0;
        g_fwIoStop = 0;
        link.m_usb.CloseHidDevice();
        link.m_usb.ReleaseHidPath();
        link.m_netLink.Close();
        firmware.m_transfer.SetDisplay(nullptr);
        if (!done) {
            state.SkipWithError("the update did not finish");
            break;
        }
        state.SetIterationTime(seconds);
        if (!(usb ? AddHidDataRoundTrips(amp, pathAtEnd, trips) : AddTcpDataRoundTrips(amp, trips))) {
            state.SkipWithError("a data packet's round trip could not be measured");
            break;
        }
        const double rttMs = Median(std::move(trips));
        const double stepMs = display->MedianStepMs();
        state.counters["update_s"] = seconds;
        state.counters["data_phase_s"] = display->DataPhaseSeconds();
        state.counters["data_packets_per_s"] = display->DataRate();
        state.counters["step_ms"] = stepMs;
        state.counters["round_trip_ms"] = rttMs;
        state.counters["ratio_to_round_trip"] = (rttMs + kFixedWaitPerDataPacketMs) / stepMs;
    }
    g_linkType = LINK_NONE;
    g_tcpConnected = 0;
}
BENCHMARK(BM_FirmwareUpdate)->Arg(LINK_TCP)->Arg(LINK_USB)->ArgName("link")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
