#pragma once
// One outgoing frame with its bookkeeping, from its builder until the
// amplifier answered it. Owned by its creator, then by the command queue.
#include <array>
#include <cstdint>
#include <vector>

constexpr int HID_REPORT_SIZE = 65; // report id 0, then 64 data bytes
constexpr int HID_REPORT_DATA = HID_REPORT_SIZE - 1;

// The USB output report that CSendData::NextHidReport fills.
extern std::array<std::uint8_t, HID_REPORT_SIZE> g_hidOutReport;

class CSendData {
public:
    using Buffer = std::vector<std::uint8_t>;

    // Takes the frame; the length becomes the frame's size.
    void SetBuffer(Buffer buffer);
    const std::uint8_t* GetBuffer() const { return m_buffer.data(); }
    // Limited to the bytes the buffer holds.
    void SetLength(int length);
    int GetLength() const { return m_nLength; }

    void SetRetryCount(int count) { m_nRetryCount = count; }
    int GetRetryCount() const { return m_nRetryCount; }
    void SetInTransfer(int flag) { m_nInTransfer = flag; }
    int IsInTransfer() const { return m_nInTransfer; }
    void SetTransferStep(int step) { m_nTransferStep = step; }
    int GetTransferStep() const { return m_nTransferStep; }
    void SetReadTransferEnd(int flag) { m_nReadTransferEnd = flag; }
    int IsReadTransferEnd() const { return m_nReadTransferEnd; }
    void SetWriteTransferEnd(int flag) { m_nWriteTransferEnd = flag; }
    int IsWriteTransferEnd() const { return m_nWriteTransferEnd; }
    void SetCommand(int command) { m_nCommand = command; }
    int GetCommand() const { return m_nCommand; }
    void SetRefused(int flag) { m_nRefused = flag; }
    int IsRefused() const { return m_nRefused; }
    // Posted to the command layer's owner once the amplifier accepted this
    // write; 0 for none.
    void SetDoneMessage(unsigned message) { m_doneMessage = message; }
    unsigned GetDoneMessage() const { return m_doneMessage; }

    // The next NextHidReport starts again with frame byte 0.
    void ResetChunks() { m_nChunkPos = 0; }
    // The next NextHidReport starts with frame byte 0.
    bool IsAtFrameStart() const { return m_nChunkPos == 0; }
    // Fills g_hidOutReport with the next (up to) 64 frame bytes behind a zero
    // report id, zeros after the frame's end. Returns 1 when it filled a
    // report, 0 when the whole frame was already put into reports.
    int NextHidReport();

private:
    Buffer m_buffer;
    int m_nLength = 0;
    int m_nRetryCount = 0;
    int m_nInTransfer = 0;
    int m_nTransferStep = 0;
    int m_nReadTransferEnd = 0;
    int m_nWriteTransferEnd = 0;
    int m_nChunkPos = 0;
    int m_nCommand = 0;
    int m_nRefused = 0;
    unsigned m_doneMessage = 0;
};
