// A firmware update (DSP and MCU images) against the simulated amplifier's
// loader over loopback TCP and its fake HID device: the whole update's
// duration, the data phase's packet rate, and that rate as a ratio to one
// packet per round trip of a data packet (the cycle adds no fixed wait per
// data packet on either transport). Loopback only.
#include "../tests/e2e/TestLinks.h"
#include "../tests/link/MemoryClaimStore.h"
#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpSimulator.h"
#include "link/DeviceLink.h"
#include "link/FirmwareLink.h"
#include "link/FirmwareProtocol.h"
#include "link/LinkState.h"
#include "model/FrameBuilder.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceAddress.h"
#include "platform/core/IoLock.h"
#include "platform/core/WindowMessages.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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
    // Packets per second between the first and the last tenth of the steps.
    double DataRate() const
    {
        std::lock_guard lock(m_mutex);
        const std::size_t from = m_steps.size() / 10;
        const std::size_t to = m_steps.size() - m_steps.size() / 10;
        const double s = std::chrono::duration<double>(m_steps[to - 1] - m_steps[from]).count();
        return double(to - 1 - from) / s;
    }

private:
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

// Mean round trip of one data packet to the armed loader, over a bare link.
double DataRoundTripMs(CAmpSimulator& amp, CTestLink& link, int count)
{
    CKTVCommand command;
    std::array<std::uint8_t, 64> wakeup{};
    for (std::size_t i = 0; i < wakeup.size(); ++i)
        wakeup[i] = kFirmwareWakeupPattern[i % 2];
    amp.Observe(wakeup.data(), wakeup.size());
    const std::array<std::uint8_t, 48> payload{};
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        {
            IoLockGuard lock(g_ioLock);
            auto packet = BuildPacket({CMD_WRITE, 0, TYPE_SYSTEM, FW_DSP_DATA, 0, 0}, payload);
            packet->SetCommand(FW_DSP_DATA);
            command.PushPacket(std::move(packet));
        }
        link.Exchange(command, 2000);
        command.ClearQueue();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count;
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
    firmware.SetTimings({1000, 1000, 2000}, {4000, 1000, 2000});
    CFirmwareImage image;
    image.Load(DspMcuFile());
    for (auto _ : state) {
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
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        link.m_io.StopIo(1);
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
        const double rate = display->DataRate();
        double rttMs = 0;
        if (usb) {
            WaitFor([&] { return amp.Hid().IsPlugged(); }, 5000);
            CHidTestLink bare;
            rttMs = DataRoundTripMs(amp, bare, 500);
        } else {
            CTcpTestLink bare(amp.TcpPort());
            rttMs = DataRoundTripMs(amp, bare, 500);
        }
        state.counters["update_s"] = seconds;
        state.counters["data_packets_per_s"] = rate;
        state.counters["round_trip_ms"] = rttMs;
        state.counters["ratio_to_round_trip"] = rate * rttMs / 1000.0;
    }
    g_linkType = LINK_NONE;
    g_tcpConnected = 0;
}
BENCHMARK(BM_FirmwareUpdate)->Arg(LINK_TCP)->Arg(LINK_USB)->ArgName("link")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
