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
    // attempt and copies the packet into m_block, under one hold of g_ioLock;
    // null when there is nothing to write or the attempts are used up (the
    // link is then reported lost).
    CSendData* TakePacket(const CStopSignal& stop, int maxAttempts58, int maxAttempts);
    // True, with the wake-up packet dropped, once it has been sent long enough.
    bool WakeupDone();
    void LinkLost(const CStopSignal& stop);
    // The link was reported lost, or the dialog is aborting: no more packets.
    bool IsIdle() const;

    CKTVCommand& m_command;
    CFirmwareTransfer& m_transfer;
    SFirmwareTimings m_timings;
    // The packet in flight as written: a 65-byte block, report id or lead
    // byte 0 and then the frame (the wake-up block is its buffer as it is).
    using Block = std::array<std::uint8_t, 65>;
    Block m_block{};
    CSendData* m_packet = nullptr; // the packet in flight
    int m_nKind = 0;             // kind of the packet in flight
    std::int64_t m_startMs = 0;  // start of the cycle

private:
    // The packet's buffer into m_block from block byte `at` on.
    void CopyBlock(const CSendData& packet, int at);

    std::atomic<bool> m_bLost{false};
};
