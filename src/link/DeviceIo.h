#pragma once
// The device I/O thread. It sleeps on four manual-reset events and, when told,
// runs write cycles back to back (5 ms apart) or firmware cycles, over the
// transport chosen by g_linkType. The main view owns one and calls StartIo
// after every connect and StopIo on every disconnect.
#include "platform/core/EventSet.h"
#include "platform/core/StopSignal.h"

#include <atomic>
#include <thread>

class CIoCycle;

class CDeviceIo {
public:
    enum IoEvent : int { IO_QUIT, IO_SUSPEND, IO_FIRMWARE, IO_WRITE, IO_EVENT_COUNT };

    // connected is the view's connected flag: StartIo sets it, StopIo clears it.
    // The write cycles run usbCycle for LINK_USB and netCycle for LINK_TCP.
    CDeviceIo(std::atomic<int>& connected, CIoCycle* usbCycle, CIoCycle* netCycle);
    CDeviceIo(const CDeviceIo&) = delete;
    CDeviceIo& operator=(const CDeviceIo&) = delete;
    ~CDeviceIo();

    void SetFirmwareCycles(CIoCycle* usbCycle, CIoCycle* netCycle);

    // Creates the thread suspended, with all events reset.
    int CreateIoThread();
    // Resumes the thread when it is suspended.
    void ResumeIoThread();
    // Clears g_ioPaused; creates and starts the thread when there is none (with
    // the firmware event during an update, else the write event); sets
    // g_hidActive and the connected flag.
    int StartIo(int unused = 0);
    // Ends the thread (bounded: blocking transport calls are cut short). With
    // destroy 1 also resets the events, clears g_hidActive and the connected
    // flag and tells the cycles that the I/O has stopped; returns 1. With
    // destroy 0 (the exit path) returns 0 after the thread has ended.
    int StopIo(int destroy);

    void SetEvent(IoEvent event) { m_events.Set(event); }
    bool IsEventSet(IoEvent event) const { return m_events.IsSet(event); }
    bool HasThread() const { return m_thread.joinable(); }
    int IsAlive() const { return m_bIoThreadAlive.load(); }
    int IsRunning() const { return m_bIoThreadRunning.load(); }

private:
    struct Route {
        CIoCycle* cycle;
        const std::atomic<int>* gate; // the cycle runs only while this is 1 (null: always)
    };

    void DeviceIoThreadProc();
    void WaitWhileSuspended();
    void MarkRunning();
    void RunFirmwareCycle();
    void RunWriteCycle();
    void RunRoute(const Route* routes);
    template <class F> void ForEachCycle(F f);

    std::atomic<int>& m_bConnected;
    Route m_writeRoutes[3];
    Route m_firmwareRoutes[3];
    CEventSet m_events{IO_EVENT_COUNT};
    CStopSignal m_stop;
    std::thread m_thread;
    std::atomic<int> m_bIoThreadAlive{0};
    std::atomic<int> m_bIoThreadRunning{0};
};
