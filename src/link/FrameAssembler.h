#pragma once
// Reassembles device frames from whatever chunks a transport delivers (HID
// report payloads, TCP receive chunks). Hunts for 6A 6A 6A EE, collects the
// frame from its EE byte, and stops right behind a frame whose end byte and
// check byte are right. Used for the amplifier's replies and, by the
// simulated amplifier, for the requests.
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
    // MAX_PAYLOAD bytes, is dropped and the hunt goes on behind it. A ready
    // frame is forgotten by the next Feed or Reset.
    std::size_t Feed(const std::uint8_t* data, std::size_t n);
    // Back to hunting: forgets the sync count and the collected bytes.
    void Reset();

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
    void Hunt(std::uint8_t byte);
    std::size_t Collect(const std::uint8_t* data, std::size_t n);
    int ExpectedLength() const;
    bool CheckFrame() const;

    std::array<std::uint8_t, BUFFER_SIZE> m_frame{};
    int m_nAssembled = 0;
    int m_nSyncCount = 0;
    bool m_bSynchronised = false;
    bool m_bReady = false;
};
