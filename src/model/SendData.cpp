/*
 * Holds one frame and hands it out in 64-byte pieces through the shared output report; m_nChunkPos
 * marks how far NextHidReport has got.
 */
#include "model/SendData.h"

#include <algorithm>

std::array<std::uint8_t, HID_REPORT_SIZE> g_hidOutReport{};

void CSendData::SetBuffer(Buffer buffer)
{
    m_buffer = std::move(buffer);
    m_nLength = static_cast<int>(m_buffer.size());
}

void CSendData::SetLength(int length)
{
    m_nLength = std::clamp(length, 0, static_cast<int>(m_buffer.size()));
}

int CSendData::NextHidReport()
{
    if (m_nChunkPos >= m_nLength)
        return 0;
    g_hidOutReport.fill(0);
    // A 150-byte frame gives reports of 64, 64 and 22 bytes; the next call returns 0.
    const int count = std::min(HID_REPORT_DATA, m_nLength - m_nChunkPos);
    std::copy_n(m_buffer.begin() + m_nChunkPos, count, g_hidOutReport.begin() + 1);
    m_nChunkPos += count;
    return 1;
}
