#pragma once
// One kind of cycle that the device I/O thread runs: a write cycle or a
// firmware cycle over one transport.
class CStopSignal;

class CIoCycle {
public:
    virtual ~CIoCycle() = default;

    // One cycle on the I/O thread. A write cycle takes g_ioLock itself for the
    // part that touches the queue and the model. Every blocking call ends soon
    // after stop is requested, and a cycle that sees the request ends quietly.
    virtual void RunCycle(const CStopSignal& stop) = 0;

    // From the user-interface thread while the I/O thread is being stopped: ends
    // a blocking call of the transport at once.
    virtual void Unblock() {}

    // A new I/O thread is about to start (the previous one has ended).
    virtual void OnIoStart() {}

    // The I/O thread has ended and the link is about to be closed.
    virtual void OnIoStopped() {}
};
