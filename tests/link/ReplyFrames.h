#pragma once
// Reply frames for the parser tests, framed by the request builder's own
// framing (the command byte carries the reply code).
#include "model/FrameBuilder.h"

#include <vector>

inline std::vector<BYTE> Frame(BYTE code, int slot, int type, int index, int subCode,
                               const std::vector<BYTE>& payload = {})
{
    const FrameHeader header = {code, static_cast<BYTE>(slot), static_cast<BYTE>(type), static_cast<BYTE>(index),
                                static_cast<BYTE>(subCode), 0};
    const auto packet = BuildPacket(header, payload);
    return {packet->GetBuffer(), packet->GetBuffer() + packet->GetLength()};
}

inline std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
