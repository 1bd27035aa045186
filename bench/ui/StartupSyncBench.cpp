// The full start-up synchronisation of the running program against the
// simulated amplifier on this machine (fake HID device, or loopback TCP):
// from the session opened on the link (handshake queued) to the current
// image loaded and online.
// Reported: the time, the packets the amplifier received, the round trip of
// one packet measured alone, and the ratio packets x (5 ms + round trip) /
// elapsed, which tells how close the transfer runs to the I/O thread's pace
// (target 0.9 or more).
#include "amp-sim/AmpSimulator.h"

#include "e2e/TestLinks.h"
#include "e2e/gui/ViewHarness.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCyclePauseMs = 5; // the I/O thread's pause between write cycles
constexpr int kLimitMs = 20000;

enum class ETransport { Hid, Tcp };

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until pred holds; false after the limit.
template <class Pred> bool PumpUntil(Pred pred)
{
    const auto start = Clock::now();
    while (!pred()) {
        if (MsSince(start) > kLimitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The round trip of one status read over the transport, alone, in ms.
double MeasureRoundTrip(CAmpSimulator& amp, ETransport transport)
{
    std::unique_ptr<CTestLink> link;
    if (transport == ETransport::Tcp)
        link = std::make_unique<CTcpTestLink>(amp.TcpPort());
    else
        link = std::make_unique<CHidTestLink>();
    CKTVCommand command;
    constexpr int kRounds = 50;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        IoLockGuard lock(g_ioLock);
        command.PushPacket(BuildSystemReadPacket(SYS_STATUS, 0));
        if (!link->Exchange(command, 1000))
            return -1;
        command.ClearQueue();
    }
    return MsSince(start) / kRounds;
}

class CProgramRun {
public:
    explicit CProgramRun(ETransport transport)
        : m_transport(transport),
          m_harness({.usbPlugged = transport == ETransport::Hid, .startTcp = transport == ETransport::Tcp})
    {
        m_started = m_harness.Open() && WaitSynchronised();
    }

    bool Started() const { return m_started; }
    CAmpSimulator& Amp() { return m_harness.m_amp; }
    CQRV410View& View() { return m_harness.View(); }

    // Closes the link, then times a new connection up to the image loaded.
    // The elapsed ms, or -1 when it did not synchronise.
    double Resynchronise(int& packets)
    {
        View().CloseLink();
        PumpUntil([] { return g_linkType == LINK_NONE; });
        Amp().ClearRequests();
        // The clock starts with the session: the transport is open, the
        // handshake queued (over TCP the ping and the connect come first).
        auto start = Clock::now();
        if (m_transport == ETransport::Hid) {
            if (!View().ConnectUsb())
                return -1;
            start = Clock::now();
            View().OpenDeviceSession();
        } else {
            View().ConnectNetwork();
            if (!PumpUntil([&] { return View().m_bConnected == 1; }))
                return -1;
            start = Clock::now();
        }
        if (!WaitSynchronised())
            return -1;
        const double elapsed = MsSince(start);
        packets = static_cast<int>(Amp().Requests().size());
        return elapsed;
    }

private:
    static bool WaitSynchronised()
    {
        return PumpUntil([] { return g_online == 1 && g_transferBusy == 0 && g_curPresetNo != 0; });
    }

    ETransport m_transport;
    CViewHarness m_harness;
    bool m_started = false;
};

void BM_StartupSynchronisation(benchmark::State& state)
{
    const auto transport = static_cast<ETransport>(state.range(0));
    CProgramRun run(transport);
    if (!run.Started()) {
        state.SkipWithError("the program did not synchronise");
        return;
    }
    double total = 0;
    int packets = 0;
    for (auto _ : state) {
        const double elapsed = run.Resynchronise(packets);
        if (elapsed < 0) {
            state.SkipWithError("the program did not synchronise");
            return;
        }
        state.SetIterationTime(elapsed / 1000);
        total += elapsed;
    }
    const double elapsed = total / static_cast<double>(state.iterations());
    // The round trip alone, once the program's link is closed.
    run.View().CloseLink();
    const double roundTrip = MeasureRoundTrip(run.Amp(), transport);
    state.counters["packets"] = packets;
    state.counters["round_trip_ms"] = roundTrip;
    state.counters["ratio"] = packets * (kCyclePauseMs + roundTrip) / elapsed;
}
BENCHMARK(BM_StartupSynchronisation)
    ->ArgName("tcp")
    ->Arg(static_cast<int>(ETransport::Hid))
    ->Arg(static_cast<int>(ETransport::Tcp))
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
