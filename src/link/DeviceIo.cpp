/*
 * Owns one I/O thread that waits on a set of events and runs the cycle chosen by the event and by
 * g_linkType. Two route tables, indexed by link type, pair a cycle with an optional gate flag: the
 * write routes come from the constructor and the firmware routes from SetFirmwareCycles. StartIo
 * creates the thread suspended, sets the firmware or write event and resumes it. StopIo requests a
 * stop, raises the quit event, unblocks every cycle and joins. Events stay set after a cycle runs,
 * so each wait returns the same event again until it is reset.
 */
#include "link/DeviceIo.h"

#include "link/IoCycle.h"
#include "link/LinkState.h"

namespace {

constexpr int kIdleWaitMs = 5000;      // bounds every wait of an idle thread
constexpr int kCyclePauseMs = 5;       // between two write cycles
constexpr int kNotReadyPauseMs = 50;   // when the transport of the link type is not ready

} // namespace

// The USB write route has no gate; the network write route and both firmware routes run only while
// their flag is 1.
CDeviceIo::CDeviceIo(std::atomic<int>& connected, CIoCycle* usbCycle, CIoCycle* netCycle)
    : m_bConnected(connected),
      m_writeRoutes{{nullptr, nullptr}, {usbCycle, nullptr}, {netCycle, &g_tcpConnected}},
      m_firmwareRoutes{{nullptr, nullptr}, {nullptr, &g_hidActive}, {nullptr, &g_tcpConnected}}
{
}

CDeviceIo::~CDeviceIo()
{
    // With destroy 0, the thread is joined but the flags and cycles are left as they are.
    StopIo(0);
}

void CDeviceIo::SetFirmwareCycles(CIoCycle* usbCycle, CIoCycle* netCycle)
{
    m_firmwareRoutes[LINK_USB].cycle = usbCycle;
    m_firmwareRoutes[LINK_TCP].cycle = netCycle;
}

template <class F> void CDeviceIo::ForEachCycle(F f)
{
    for (const Route* routes : {m_writeRoutes, m_firmwareRoutes})
        for (int type : {LINK_USB, LINK_TCP})
            if (routes[type].cycle)
                f(*routes[type].cycle);
}

int CDeviceIo::CreateIoThread()
{
    m_events.ResetAll();
    m_stop.Clear();
    ForEachCycle([](CIoCycle& cycle) { cycle.OnIoStart(); });
    m_bIoThreadAlive = 1;
    m_bIoThreadRunning = 0;
    // The thread first waits for a resume, so events set before ResumeIoThread are seen on its
    // first wait.
    m_thread = std::thread(&CDeviceIo::DeviceIoThreadProc, this);
    return 1;
}

void CDeviceIo::ResumeIoThread()
{
    if (m_bIoThreadRunning == 0)
        m_events.Resume();
}

int CDeviceIo::StartIo(int)
{
    g_ioPaused = 0;
    g_hidActive = 1;
    m_bConnected = 1;
    if (!HasThread()) {
        CreateIoThread();
        m_events.Set(g_fwUpdateMode == 1 ? IO_FIRMWARE : IO_WRITE);
        ResumeIoThread();
    }
    return 1;
}

int CDeviceIo::StopIo(int destroy)
{
    if (HasThread()) {
        m_stop.Request();
        m_events.Set(IO_QUIT);
        // Unblocking the cycles before joining cuts short a transport call that would otherwise
        // hold up the join.
        ForEachCycle([](CIoCycle& cycle) { cycle.Unblock(); });
        m_events.Resume();
        m_thread.join();
    }
    if (!destroy)
        return 0;
    m_bIoThreadAlive = 0;
    m_bIoThreadRunning = 1;
    m_events.ResetAll();
    g_hidActive = 0;
    m_bConnected = 0;
    ForEachCycle([](CIoCycle& cycle) { cycle.OnIoStopped(); });
    return 1;
}

// Set again only after a suspension: the flags are not written per cycle.
void CDeviceIo::MarkRunning()
{
    m_bIoThreadAlive = 1;
    m_bIoThreadRunning = 1;
}

void CDeviceIo::WaitWhileSuspended()
{
    while (!m_events.WaitForResume(IO_QUIT, kIdleWaitMs)) {
    }
}

void CDeviceIo::DeviceIoThreadProc()
{
    WaitWhileSuspended(); // created suspended
    MarkRunning();
    for (;;) {
        switch (m_events.Wait(kIdleWaitMs)) {
        case IO_QUIT:
            m_bIoThreadAlive = 0;
            return;
        case IO_SUSPEND:
            m_bIoThreadRunning = 0;
            WaitWhileSuspended();
            MarkRunning();
            break;
        case IO_FIRMWARE:
            RunFirmwareCycle();
            break;
        case IO_WRITE:
            RunWriteCycle();
            break;
        default: // idle time-out
            break;
        }
    }
}

void CDeviceIo::RunRoute(const Route* routes)
{
    const int type = g_linkType;
    if (type != LINK_USB && type != LINK_TCP)
        return;
    const Route& route = routes[type];
    if (!route.cycle)
        return;
    // A gate that is not 1 means the transport is not ready, so the thread pauses 50 ms and the
    // still-set event brings it back.
    if (route.gate && *route.gate != 1)
        m_stop.SleepFor(kNotReadyPauseMs);
    else
        route.cycle->RunCycle(m_stop);
}

void CDeviceIo::RunFirmwareCycle()
{
    if (g_fwIoStop == 1)
        m_events.Reset(IO_FIRMWARE);
    else
        RunRoute(m_firmwareRoutes);
}

void CDeviceIo::RunWriteCycle()
{
    if (g_fwAbort == 1 || g_ioPaused == 1)
        m_events.Reset(IO_FIRMWARE); // the write event stays set: the cycle resumes when both flags clear
    else
        RunRoute(m_writeRoutes);
    // This pause also runs while paused, so a paused loop polls every 5 ms.
    m_stop.SleepFor(kCyclePauseMs);
}
