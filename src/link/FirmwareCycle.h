#pragma once
// What the USB and the TCP firmware cycles share: one packet per cycle, its
// attempts counted, and a lost link reported once, after which the cycle
// idles until the view stops the I/O thread.
#include "link/IoCycle.h"

#include <array>
#include <atomic>
#include <cstdint>

class CFirmwareTransfer;
class CKTVCommand;
class CSendData;

// The fixed waits of an update; tests shorten them.
struct SFirmwareTimings {
    int wakeupMs;       // how long the wake-up pattern is sent
    int restartWaitMs = 5000; // USB: after HEXApply, before the device is opened again
    int reconnectMs = 2000;   // TCP: between a reset connection and the new one
};

// How long the reply to a packet of this kind may take: over USB (since the
// cycle started) and over TCP (the receive time-out; 0 keeps the previous).
int UsbReplyBudgetMs(int kind);
int NetReceiveTimeoutMs(int kind);

class CFirmwareCycle : public CIoCycle {
public:
    CFirmwareCycle(CKTVCommand& command, CFirmwareTransfer& transfer, SFirmwareTimings timings)
        : m_command(command), m_transfer(transfer), m_timings(timings)
    {
    }
    void SetTimings(const SFirmwareTimings& timings) { m_timings = timings; }
    void OnIoStart() override { m_bLost = false; }

protected:
    // The packet to write: the front, or the next step's first. Counts the
    // attempt; null when there is nothing to write or the attempts are used
    // up (the link is then reported lost). Takes g_ioLock.
    CSendData* TakePacket(const CStopSignal& stop, int maxAttempts58, int maxAttempts);
    // A 65-byte block (report id or lead byte 0, then 64 bytes) holding the
    // packet's buffer from block byte `at` on. Takes g_ioLock.
    using Block = std::array<std::uint8_t, 65>;
    Block PacketBlock(int at) const;
    // True, with the wake-up packet dropped, once it has been sent long enough.
    bool WakeupDone();
    // The front is still this packet (not acknowledged, not cleared).
    bool IsFront(const CSendData* packet) const;
    void LinkLost(const CStopSignal& stop);
    // The link was reported lost, or the dialog is aborting: no more packets.
    bool IsIdle() const;

    CKTVCommand& m_command;
    CFirmwareTransfer& m_transfer;
    SFirmwareTimings m_timings;
    CSendData* m_packet = nullptr; // the packet in flight
    int m_nKind = 0;             // kind of the packet in flight
    std::int64_t m_startMs = 0;  // start of the cycle

private:
    std::atomic<bool> m_bLost{false};
};
