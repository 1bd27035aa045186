#include "amp-sim/AmpFrame.h"

#include <algorithm>

std::vector<BYTE> EncodeFrame(const FrameHeader& header, std::span<const BYTE> payload)
{
    const auto n = static_cast<int>(payload.size());
    const BYTE fields[FRAME_HEADER_SIZE] = {FRAME_SYNC,     FRAME_SYNC,      FRAME_SYNC,   FRAME_START,
                                            header.command, g_deviceAddress, header.slot,  header.type,
                                            header.index,   header.subCode,  header.linkFlag, 0,
                                            static_cast<BYTE>(n & 0xFF), static_cast<BYTE>(n >> 8)};
    std::vector<BYTE> frame(FRAME_OVERHEAD + payload.size());
    std::copy(std::begin(fields), std::end(fields), frame.begin());
    std::copy(payload.begin(), payload.end(), frame.begin() + FRAME_HEADER_SIZE);
    frame[frame.size() - 2] = FrameCheckByte(frame);
    frame[frame.size() - 1] = FRAME_END;
    return frame;
}
