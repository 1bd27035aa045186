#pragma once
// What the program and the amplifier's loader agree on for a firmware update:
// the command kinds (frame byte 8 of a type-9 write), the wake-up pattern, the
// start value of the end check byte and the file layout. An amplifier whose
// loader expects another pattern or start value refuses the update.
#include <cstddef>
#include <cstdint>

enum EFirmwareKind : int {
    FW_HEX_APPLY = 54,           // HEXApply: 16 zero bytes; the amplifier restarts into its loader
    FW_HEX_START = 55,           // HEXStart: the 4-byte MCU image header
    FW_HEX_DATA = 56,            // HEXData: 48 MCU data bytes, the last block filled up with 0xFF
    FW_HEX_END = 57,             // HEXEnd: the end check byte
    FW_DSP_REQUEST_INFO = 58,    // IAP_DSP_REQUEST_INFO: 16 zero bytes; the amplifier erases
    FW_DSP_DATA = 59,            // IAP_DSP_DATA: 4-byte offset (LE) and 44 DSP bytes
    FW_WAKEUP = 255,             // IAP_WAKEUP: the wake-up pattern, not a frame
};

// The wake-up block: this two-byte pattern repeated over the 64 data bytes.
constexpr std::uint8_t kFirmwareWakeupPattern[2] = {0x5A, 0xA5};
constexpr std::size_t kFirmwareWakeupRepeats = 32;
// The end check byte starts at this value and takes the XOR of every MCU data byte.
constexpr std::uint8_t kFirmwareCheckStart = 0x5C;

constexpr std::size_t kFirmwareDspOffset = 4;          // DSP image behind the first tag
constexpr std::size_t kFirmwareDspSize = 0x3FFFF;      // 262143 bytes
constexpr std::size_t kFirmwareSecondTag = 0x40004;    // second tag; files this long or longer may hold a DSP image
constexpr std::size_t kFirmwareMaxFileSize = 16u << 20; // larger files are refused
constexpr std::size_t kFirmwareMcuHeader = 4;          // MCU image header, sent in HEXStart
constexpr std::size_t kFirmwareMcuBlock = 48;          // MCU data bytes per HEXData
constexpr std::size_t kFirmwareDspBlock = 44;          // DSP image bytes per IAP_DSP_DATA
constexpr std::size_t kFirmwareZeroPayload = 16;       // payload of HEXApply and IAP_DSP_REQUEST_INFO

// True when the 64 bytes are the wake-up block.
inline bool IsFirmwareWakeup(const std::uint8_t* data, std::size_t n)
{
    if (n < 2 * kFirmwareWakeupRepeats)
        return false;
    for (std::size_t i = 0; i < 2 * kFirmwareWakeupRepeats; ++i)
        if (data[i] != kFirmwareWakeupPattern[i % 2])
            return false;
    return true;
}
