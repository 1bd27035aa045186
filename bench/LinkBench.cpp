// The write cycle against the simulated amplifier: CPU time of one idle cycle,
// edit-to-amplifier latency while polling, the item rate that the 5 ms pause
// between cycles allows, and the recovery from a reply cut short. Loopback only.
#include "amp-sim/AmpSimulator.h"
#include "link/DeviceLink.h"
#include "link/LinkState.h"
#include "app/DeviceAddress.h"
#include "link/UsbClaimStore.h"
#include "model/DataDefine.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/StopSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr double kCyclePauseMs = 5.0;

class CNoClaims : public CUsbClaimStore {
public:
    bool OpenKey() override { return true; }
    void CreateKey() override {}
    void ClearKey() override {}
    std::optional<std::string> ReadValue(const std::string&) override { return std::nullopt; }
    EClaim ClaimValue(const std::string&, const std::string&, const ClaimIsFree&) override { return EClaim::Claimed; }
    void ReleaseValue(const std::string&, const std::string&) override {}
};

// The amplifier on loopback TCP and its fake HID device, the command layer,
// both transports and the I/O thread, wired as the main view wires them. The
// pending-item scan hands out the settings writes the benchmark asks for.
class CBenchLink {
public:
    CBenchLink()
    {
        m_amp.StartTcp(0);
        g_deviceIp = "127.0.0.1";
        g_tcpPort = m_amp.TcpPort();
        g_ioPaused = 0;
        g_fwUpdateMode = 0;
        g_versionHandshake = 0;
        PendingSource scan = [this]() -> std::unique_ptr<CSendData> {
            if (m_editsLeft == 0)
                return BuildItemWritePacket(ITEM_STATUS_POLL, 0, 0);
            g_inputSettings[0] = static_cast<BYTE>(--m_editsLeft == 0 ? m_lastValue : 0);
            return BuildSystemWritePacket(SYS_SETTINGS, 0);
        };
        m_link.SetPendingSource(scan);
    }
    ~CBenchLink()
    {
        m_link.m_io.StopIo(1);
        m_link.m_netLink.StopPingThread(0);
        m_link.m_usb.CloseHidDevice();
        g_linkType = LINK_NONE;
        g_tcpConnected = 0;
    }

    bool OpenTcp()
    {
        CNet_Socket& net = m_link.m_netLink;
        net.StartPingTimer();
        const std::int64_t end = MonotonicMs() + 5000;
        while (!net.IsReachable() && MonotonicMs() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        net.StopPingThread(1);
        g_linkType = LINK_TCP;
        g_tcpConnected = net.Connect();
        return g_tcpConnected == 1;
    }

    bool OpenHid()
    {
        g_linkType = LINK_USB;
        return m_link.m_usb.PickHidDevice() && m_link.m_usb.OpenHidDevice();
    }

    CIoCycle& Cycle() { return g_linkType == LINK_TCP ? static_cast<CIoCycle&>(m_link.m_netCycle) : m_link.m_usb; }

    // Queues `count` settings writes through the scan; the last one carries value.
    void Edit(int count, BYTE value)
    {
        IoLockGuard lock(g_ioLock);
        m_lastValue = value;
        m_editsLeft = count;
    }
    BYTE AmpSetting() { return m_amp.WithModel([](CAmpModel& m) { return m.InputSettings()[0]; }); }
    void WaitForAmpSetting(BYTE value)
    {
        while (AmpSetting() != value)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }

    // Mean time of a write cycle without the pause, in milliseconds.
    double RoundTripMs(int cycles = 200)
    {
        CStopwatch watch;
        for (int i = 0; i < cycles; ++i)
            Cycle().RunCycle(m_stop);
        return watch.ElapsedMs() / cycles;
    }

    void StartIo() { m_link.m_io.StartIo(); }

    // Cuts the amplifier's next status reply in half; its status byte 0 is
    // marker from now on.
    void CutNextStatusReply(BYTE marker)
    {
        m_amp.WithModel([marker](CAmpModel& m) { m.Status()[0] = marker; });
        m_amp.Inject({EAmpFault::Cut, 0, {CMD_READ, TYPE_SYSTEM, SYS_STATUS, -1}, 1});
    }
    // Until a status reply carrying the marker is parsed, bounded.
    bool WaitForStatus(BYTE marker, int limitMs)
    {
        for (const std::int64_t end = MonotonicMs() + limitMs; MonotonicMs() < end;) {
            {
                IoLockGuard lock(g_ioLock);
                if (g_deviceStatus[0] == marker)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    CAmpSimulator m_amp;
    CScopedHidBackend m_hid{&m_amp.Hid()};
    CNoClaims m_claims;
    std::atomic<int> m_connected{0};
    CDeviceLink m_link{m_claims, m_connected};
    CStopSignal m_stop;
    int m_editsLeft = 0; // guarded by g_ioLock
    BYTE m_lastValue = 0;
};

// Opens the transport; false (the benchmark skipped) when it cannot.
bool Open(CBenchLink& link, benchmark::State& state, int transport)
{
    if (transport == LINK_TCP ? link.OpenTcp() : link.OpenHid())
        return true;
    state.SkipWithError("the simulated amplifier cannot be reached");
    return false;
}

} // namespace

// One write cycle with nothing pending: the status poll is framed, written,
// answered, read and parsed. CPU time of the I/O thread's side only.
static void BM_IdleWriteCycle(benchmark::State& state)
{
    CBenchLink link;
    if (!Open(link, state, static_cast<int>(state.range(0))))
        return;
    CStopSignal stop;
    for (auto _ : state)
        link.Cycle().RunCycle(stop);
}
BENCHMARK(BM_IdleWriteCycle)->Arg(LINK_TCP)->Arg(LINK_USB)->ArgName("link");

// From an edit (a setting changed and marked for sending) until the amplifier
// holds it, while the I/O thread polls. Reports the median and the cycle the
// 5 ms pause sets (pause plus round trip).
static void BM_EditLatencyTcp(benchmark::State& state)
{
    CBenchLink link;
    if (!Open(link, state, LINK_TCP))
        return;
    const double roundTripMs = link.RoundTripMs();
    link.StartIo();
    std::vector<double> samples;
    BYTE value = 1;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 731 * (samples.size() % 7))); // any phase
        value = static_cast<BYTE>(value % 200 + 1);
        CStopwatch watch;
        link.Edit(1, value);
        link.WaitForAmpSetting(value);
        samples.push_back(watch.ElapsedMs());
        state.SetIterationTime(samples.back() / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    const double cycleMs = kCyclePauseMs + roundTripMs;
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["cycle_ms"] = cycleMs;
    state.counters["median_in_cycles"] = samples[samples.size() / 2] / cycleMs;
}
BENCHMARK(BM_EditLatencyTcp)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Items written per second while a batch of edits is pending, as a ratio to
// the limit 1 / (5 ms + round trip).
static void BM_ItemRateTcp(benchmark::State& state)
{
    CBenchLink link;
    if (!Open(link, state, LINK_TCP))
        return;
    const double roundTripMs = link.RoundTripMs();
    link.StartIo();
    constexpr int kItems = 200;
    BYTE value = 1;
    double items = 0, seconds = 0;
    for (auto _ : state) {
        value = static_cast<BYTE>(value % 200 + 1);
        CStopwatch watch;
        link.Edit(kItems, value);
        link.WaitForAmpSetting(value);
        state.SetIterationTime(watch.ElapsedMs() / 1000.0);
        items += kItems;
        seconds += watch.ElapsedMs() / 1000.0;
    }
    const double limit = 1000.0 / (kCyclePauseMs + roundTripMs);
    state.counters["items_per_s"] = items / seconds;
    state.counters["ratio_to_limit"] = items / seconds / limit;
}
BENCHMARK(BM_ItemRateTcp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// From a status reply cut in half over TCP to the next answered poll: the
// reply wait (1000 ms) drops the half frame, the transport closes, pauses
// 2000 ms and connects again, and the poll is sent once more. Target: within
// the cycle's 4 s reply limit plus two cycles.
static void BM_RecoveryAfterCutReplyTcp(benchmark::State& state)
{
    CBenchLink link;
    if (!Open(link, state, LINK_TCP))
        return;
    const double roundTripMs = link.RoundTripMs(20);
    link.StartIo();
    BYTE marker = 1;
    double longestMs = 0;
    for (auto _ : state) {
        marker = static_cast<BYTE>(marker % 200 + 1);
        CStopwatch watch;
        link.CutNextStatusReply(marker);
        if (!link.WaitForStatus(marker, 10000)) {
            state.SkipWithError("no poll was answered after the cut reply");
            return;
        }
        longestMs = std::max(longestMs, watch.ElapsedMs());
        state.SetIterationTime(watch.ElapsedMs() / 1000.0);
    }
    state.counters["longest_ms"] = longestMs;
    state.counters["cycle_ms"] = kCyclePauseMs + roundTripMs;
}
BENCHMARK(BM_RecoveryAfterCutReplyTcp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
