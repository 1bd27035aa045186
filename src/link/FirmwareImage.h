#pragma once
// A firmware file, checked whole and cut into its DSP and MCU images. A file
// that fails a check leaves the image as it was.
//
// Layout: "WMCU" + MCU image (files shorter than 0x40004 bytes); or "WDSP",
// 262143 DSP bytes, one unused byte, then optionally "WMCU" + MCU image at
// 0x40004. An MCU image is a 4-byte header followed by its data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CFirmwareImage {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Checks and takes the file's bytes. False (nothing changed) when the file
    // holds no valid part.
    bool Load(std::span<const std::uint8_t> file);
    // Reads the file and loads it. False when it is not a regular file (a FIFO
    // is never opened), cannot be read, is longer than 16 MiB or fails the checks.
    bool LoadFile(const std::string& path);

    const Bytes& Dsp() const { return m_dsp; }
    // The whole MCU image, header included.
    const Bytes& Mcu() const { return m_mcu; }
    std::uint8_t CheckByte() const { return m_checkByte; }
    // Range of the update progress bar.
    int PacketTotal() const { return m_packetTotal; }

private:
    Bytes m_dsp;
    Bytes m_mcu;
    std::uint8_t m_checkByte = 0;
    int m_packetTotal = 0;
};
