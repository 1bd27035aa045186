/*
 * Builds a reply frame in a new vector: header fields first, payload from FRAME_HEADER_SIZE on,
 * then SealFrame finishes it in place.
 */
#include "amp-sim/AmpFrame.h"

#include <algorithm>

std::vector<BYTE> EncodeFrame(const FrameHeader& header, std::span<const BYTE> payload)
{
    const auto fields = FrameHeaderBytes(header, static_cast<int>(payload.size()));
    std::vector<BYTE> frame(FRAME_OVERHEAD + payload.size());
    std::copy(fields.begin(), fields.end(), frame.begin());
    std::copy(payload.begin(), payload.end(), frame.begin() + FRAME_HEADER_SIZE);
    SealFrame(frame);
    return frame;
}
