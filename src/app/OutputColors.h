#pragma once
// The colours of the ten output channels (ARGB), which the output records copy
// when the model is built; the response graph draws an output's curve in it.
#include <array>
#include <cstdint>

inline constexpr std::uint32_t g_colorOut1 = 0xFF4D66FF;
inline constexpr std::uint32_t g_colorOut2 = 0xFFB4D31F;
inline constexpr std::uint32_t g_colorOut3 = 0xFF0125FF;
inline constexpr std::uint32_t g_colorOut4 = 0xFF01C0FF;
inline constexpr std::uint32_t g_colorOut5 = 0xFFE4FF01;
inline constexpr std::uint32_t g_colorOut6 = 0xFFFF9601;
inline constexpr std::uint32_t g_colorOut7 = 0xFF8401FF;
inline constexpr std::uint32_t g_colorOut8 = 0xFFFF4301;
inline constexpr std::uint32_t g_colorOut9 = 0xFF348AFF;
inline constexpr std::uint32_t g_colorOut10 = 0xFFFF42E7;

// Output channel i (0..9) gets g_colorOutChannel[i].
inline constexpr std::array<std::uint32_t, 10> g_colorOutChannel = {
    g_colorOut1, g_colorOut2, g_colorOut3, g_colorOut4, g_colorOut5,
    g_colorOut6, g_colorOut7, g_colorOut8, g_colorOut9, g_colorOut10,
};
