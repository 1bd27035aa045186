#pragma once
// Little-endian 16-bit fields of the parameter image and of 8-byte items.
#include <cstdint>

inline std::int16_t GetInt16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(p[0] | p[1] << 8);
}

inline void PutInt16(std::uint8_t* p, int v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
