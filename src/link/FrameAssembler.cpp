/*
 * Turns a byte stream into checked frames kept from their start byte on. Feed drives Scan, which
 * passes single bytes to Hunt until the sync and start bytes are seen, then passes runs of bytes
 * to Collect, which fills the header, then the whole frame, and checks it. A failed or dropped
 * frame goes through ScanAgain, and Feed rescans those bytes before it takes more input.
 */
#include "link/FrameAssembler.h"

#include "model/FrameBuilder.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {
constexpr int START_OFFSET = 3;                                        // frame offset of the start byte
constexpr int HEADER_FROM_START = FRAME_HEADER_SIZE - START_OFFSET;    // 11: up to the length field
constexpr int SYNC_BYTES = 3;

// Maps a frame offset to an index of m_frame: the start byte, offset 3, is index 0.
constexpr std::size_t At(int frameOffset) { return static_cast<std::size_t>(frameOffset - START_OFFSET); }
} // namespace

std::size_t CFrameAssembler::Feed(const std::uint8_t* data, std::size_t n)
{
    if (m_bReady)
        ForgetFrame();
    std::size_t used = 0;
    while (!m_bReady) {
        // Bytes to rescan always go before new input; used counts only bytes of data, so a frame
        // found among the rescanned bytes returns 0.
        if (m_againAt < m_againEnd)
            m_againAt += Scan(m_again.data() + m_againAt, m_againEnd - m_againAt);
        else if (used < n)
            used += Scan(data + used, n - used);
        else
            break;
        if (m_bFailed)
            ScanAgain();
    }
    return used;
}

void CFrameAssembler::Reset()
{
    ForgetFrame();
    m_againAt = m_againEnd = 0;
}

void CFrameAssembler::ForgetFrame()
{
    m_nAssembled = 0;
    m_nSyncCount = 0;
    m_bSynchronised = false;
    m_bReady = false;
    m_bFailed = false;
}

void CFrameAssembler::DropIncomplete()
{
    if (m_bSynchronised && !m_bReady)
        ScanAgain();
}

bool CFrameAssembler::IsIncompleteFor(std::int64_t nowMs, int ms) const
{
    return m_bSynchronised && !m_bReady && nowMs - m_frameStartMs >= ms;
}

std::size_t CFrameAssembler::Scan(const std::uint8_t* data, std::size_t n)
{
    std::size_t used = 0;
    while (used < n && !m_bReady && !m_bFailed) {
        if (m_bSynchronised)
            used += Collect(data + used, n - used);
        else
            Hunt(data[used++]);
    }
    return used;
}

// 0x6A counts; 0xEE after exactly three of them starts a frame; any other byte
// (also 0xEE after fewer or more) starts the count again.
void CFrameAssembler::Hunt(std::uint8_t byte)
{
    if (byte == FRAME_SYNC) {
        ++m_nSyncCount;
        return;
    }
    if (byte == FRAME_START && m_nSyncCount == SYNC_BYTES) {
        m_bSynchronised = true;
        m_frame[0] = byte;
        m_nAssembled = 1;
        m_frameStartMs = MonotonicMs();
    }
    m_nSyncCount = 0;
}

// Takes bytes up to the end of the frame being collected; checks it when it
// is complete.
std::size_t CFrameAssembler::Collect(const std::uint8_t* data, std::size_t n)
{
    // Works in two stages: first the 11 header bytes up to and including the length field, then
    // the whole frame. A payload of 387 (MAX_PAYLOAD) gives a target of 400, the whole buffer.
    const int target = m_nAssembled < HEADER_FROM_START ? HEADER_FROM_START : ExpectedLength();
    const std::size_t take = std::min(n, static_cast<std::size_t>(target - m_nAssembled));
    std::memcpy(m_frame.data() + m_nAssembled, data, take);
    m_nAssembled += static_cast<int>(take);
    if (m_nAssembled < target)
        return take;
    // The header has just been completed. Refusing an announced length above MAX_PAYLOAD keeps
    // ExpectedLength within m_frame; otherwise m_bFailed stays false and the next call collects
    // the rest.
    if (target == HEADER_FROM_START)
        m_bFailed = PayloadLength() > MAX_PAYLOAD;
    else if (CheckFrame())
        m_bReady = true;
    else
        m_bFailed = true;
    return take;
}

void CFrameAssembler::ScanAgain()
{
    std::array<std::uint8_t, BUFFER_SIZE> bytes{};
    // Only the bytes after the start byte are rescanned, so a sync run inside a false frame can
    // still start a real one. m_nAssembled is at least 1 here, because only a synchronised frame
    // fails or is dropped.
    const auto taken = static_cast<std::size_t>(m_nAssembled - 1);
    std::copy_n(m_frame.begin() + 1, taken, bytes.begin());
    const std::size_t rest = m_againEnd - m_againAt;
    std::copy_n(m_again.begin() + static_cast<std::ptrdiff_t>(m_againAt), rest, bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    m_again = bytes;
    m_againAt = 0;
    m_againEnd = taken + rest;
    ForgetFrame();
}

int CFrameAssembler::ExpectedLength() const { return PayloadLength() + FRAME_TAIL_OVERHEAD; }

bool CFrameAssembler::CheckFrame() const
{
    const int length = ExpectedLength();
    if (m_frame[static_cast<std::size_t>(length - 1)] != FRAME_END)
        return false;
    // With an empty payload the frame is 13 bytes: the XOR over indices 1 to 10 must equal index
    // 11, and index 12 must be FRAME_END.
    const std::span<const std::uint8_t> checked(m_frame.data() + 1, static_cast<std::size_t>(length - 3));
    return XorBytes(checked) == m_frame[static_cast<std::size_t>(length - 2)];
}

int CFrameAssembler::Code() const { return m_frame[At(FRAME_COMMAND)]; }
int CFrameAssembler::Slot() const { return m_frame[At(FRAME_SLOT)]; }
int CFrameAssembler::Type() const { return m_frame[At(FRAME_TYPE)]; }
int CFrameAssembler::Index() const { return m_frame[At(FRAME_INDEX)]; }
int CFrameAssembler::SubCode() const { return m_frame[At(FRAME_SUB_CODE)]; }
int CFrameAssembler::LinkFlag() const { return m_frame[At(FRAME_LINK)]; }

int CFrameAssembler::PayloadLength() const
{
    return m_frame[At(FRAME_LENGTH)] | (m_frame[At(FRAME_LENGTH + 1)] << 8);
}

const std::uint8_t* CFrameAssembler::Payload() const { return m_frame.data() + At(FRAME_HEADER_SIZE); }
