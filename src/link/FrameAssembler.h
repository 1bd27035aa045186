#pragma once
// Reassembles device frames from whatever chunks a transport delivers (HID
// report payloads, TCP receive chunks). Hunts for 6A 6A 6A EE, collects the
// frame from its EE byte, and stops right behind a frame whose end byte and
// check byte are right. A frame that fails (a false start, a cut frame) never
// hides one that follows: the hunt resumes at the byte after the failed
// frame's start, over the bytes it had taken. Used for the amplifier's
// replies and, by the simulated amplifier, for the requests.
#include <array>
#include <cstddef>
#include <cstdint>

class CFrameAssembler {
public:
    // The frame is kept from its start byte (frame offset 3) on.
    static constexpr int BUFFER_SIZE = 400;
    // Bytes of a frame from its start byte, besides the payload.
    static constexpr int FRAME_TAIL_OVERHEAD = 13;
    // The longest payload a frame may announce; a longer one is refused.
    static constexpr int MAX_PAYLOAD = BUFFER_SIZE - FRAME_TAIL_OVERHEAD;

    // Scans `n` bytes and returns how many it used. Stops right behind a
    // frame that passed its check (Ready() is then true) or uses them all.
    // A frame with a bad end or check byte, or announcing more than
    // MAX_PAYLOAD bytes, is dropped, and its bytes after its start byte are
    // hunted over again before `data`; a frame found among them is ready with
    // none of `data` used. A ready frame is forgotten by the next Feed or Reset.
    std::size_t Feed(const std::uint8_t* data, std::size_t n);
    // Back to hunting, with nothing kept: for a new connection.
    void Reset();
    // Drops the frame being collected as a failed one; the next Feed hunts
    // over its bytes again. Nothing when no frame is being collected.
    void DropIncomplete();
    // True while a frame has been collected for ms or longer, counted from its
    // start byte (on the monotonic clock, see MonotonicMs).
    bool IsIncompleteFor(std::int64_t nowMs, int ms) const;

    bool Ready() const { return m_bReady; }
    bool IsSynchronised() const { return m_bSynchronised; }
    int SyncCount() const { return m_nSyncCount; }
    int AssembledCount() const { return m_nAssembled; }

    // Fields of the ready frame.
    int Code() const; // reply code, or command of a request
    int Slot() const;
    int Type() const;
    int Index() const;
    int SubCode() const;
    int LinkFlag() const;
    int PayloadLength() const;
    const std::uint8_t* Payload() const;

private:
    // Hunts and collects until a frame is ready or has failed, or the bytes
    // run out; returns how many it used.
    std::size_t Scan(const std::uint8_t* data, std::size_t n);
    void Hunt(std::uint8_t byte);
    std::size_t Collect(const std::uint8_t* data, std::size_t n);
    // The failed frame's bytes after its start byte, then the bytes still to
    // be scanned again, become the bytes to scan again.
    void ScanAgain();
    void ForgetFrame();
    int ExpectedLength() const;
    bool CheckFrame() const;

    std::array<std::uint8_t, BUFFER_SIZE> m_frame{};
    int m_nAssembled = 0;
    int m_nSyncCount = 0;
    bool m_bSynchronised = false;
    bool m_bReady = false;
    bool m_bFailed = false;
    std::int64_t m_frameStartMs = 0;
    // Bytes of failed frames, scanned again before new bytes. They are always
    // fewer than a frame buffer: the bytes of a frame that fails inside them
    // are a part of them.
    std::array<std::uint8_t, BUFFER_SIZE> m_again{};
    std::size_t m_againAt = 0;
    std::size_t m_againEnd = 0;
};
