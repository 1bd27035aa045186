// Firmware files through the loader and the step builder: the packets each
// file yields, or its refusal with nothing changed.
#include "link/FirmwareImage.h"
#include "link/FirmwareProtocol.h"
#include "link/FirmwareSteps.h"
#include "model/FrameBuilder.h"
#include "support/FifoFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file: the first tag, then `dsp` bytes of a counting DSP image (to the
// full size when given), then optionally "WMCU" and an MCU part of `mcu` bytes.
Bytes MakeFile(const std::string& tag, std::size_t body, const std::string& secondTag = "", std::size_t mcu = 0)
{
    // The tag comes first and `secondTag` follows the DSP bytes. Both bodies use counting
    // patterns, so a block taken from the wrong place would not match.
    Bytes file(tag.begin(), tag.end());
    for (std::size_t i = 0; i < body; ++i)
        file.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    file.insert(file.end(), secondTag.begin(), secondTag.end());
    for (std::size_t i = 0; i < mcu; ++i)
        file.push_back(static_cast<std::uint8_t>(i * 13 + 1));
    return file;
}

constexpr std::size_t kDspBody = kFirmwareSecondTag - 4; // DSP image and the unused byte

struct Stream {
    std::vector<int> kinds;
    std::vector<Bytes> payloads;
};

// Drains the step builder batch by batch until it returns an empty batch. It checks each frame's
// header and keeps each command and payload at the same index.
Stream AllPackets(CFirmwareSteps& steps)
{
    Stream s;
    for (;;) {
        auto packets = steps.NextPackets();
        if (packets.empty())
            return s;
        for (const auto& p : packets) {
            s.kinds.push_back(p->GetCommand());
            if (p->GetCommand() == FW_WAKEUP) {
                // A wake-up has no frame to check; the empty payload keeps kinds and payloads
                // aligned by index.
                s.payloads.emplace_back();
                continue;
            }
            const std::uint8_t* f = p->GetBuffer();
            EXPECT_EQ(f[FRAME_COMMAND], CMD_WRITE);
            EXPECT_EQ(f[FRAME_ADDRESS], 1);
            EXPECT_EQ(f[FRAME_TYPE], TYPE_SYSTEM);
            EXPECT_EQ(f[FRAME_INDEX], p->GetCommand());
            // The payload length is little-endian over two bytes, and the whole packet is that
            // length plus the frame overhead.
            const int n = f[FRAME_LENGTH] | f[FRAME_LENGTH + 1] << 8;
            EXPECT_EQ(p->GetLength(), FRAME_OVERHEAD + n);
            s.payloads.emplace_back(f + FRAME_HEADER_SIZE, f + FRAME_HEADER_SIZE + n);
        }
    }
}

std::uint8_t McuCheck(const Bytes& file, std::size_t mcuStart)
{
    // Starts at kFirmwareCheckStart and XORs every byte after the MCU header up to the end of the
    // file; HEX_END carries the result as its only payload byte.
    std::uint8_t check = kFirmwareCheckStart;
    for (std::size_t i = mcuStart + kFirmwareMcuHeader; i < file.size(); ++i)
        check ^= file[i];
    return check;
}

struct FileCase {
    const char* name;
    Bytes file;
    bool loads;
    int packetTotal;  // bar range
    // The number of DSP_DATA and HEX_DATA packets the file must yield.
    int dspBlocks;
    int mcuBlocks;
};

TEST(FirmwareFile, TableOfFiles)
{
    // The DSP image is 262143 bytes sent 44 per block, so 5957 full blocks carry 262108 bytes and
    // a 5958th carries the last 35. MCU data follows a 4-byte header and goes 48 per block: 96
    // bytes give 2 blocks, 100 give 3 and 1 gives 1. MCU parts of 0 or 4 bytes have no data and
    // are refused, and 2 bytes after the DSP body are too few for a tag.
    const FileCase cases[] = {
        {"DSP only, exactly 0x40004 bytes", MakeFile("WDSP", kDspBody), true, 5963, 5958, 0},
        {"MCU only, 4+4+96", MakeFile("WMCU", 100), true, 104 / 48 + 6, 0, 2},
        {"MCU only, 4+4+100", MakeFile("WMCU", 104), true, 108 / 48 + 6, 0, 3},
        {"MCU only, one data byte", MakeFile("WMCU", 5), true, 9 / 48 + 6, 0, 1},
        {"DSP and MCU", MakeFile("WDSP", kDspBody, "WMCU", 4 + 100), true, (0x40008 + 104 - 5 - 262143) / 48 + 5957 + 6, 5958, 3},
        {"DSP, short second tag ignored", MakeFile("WDSP", kDspBody + 2), true, 5963, 5958, 0},
        {"wrong tag, small", MakeFile("WXYZ", 100), false, 0, 0, 0},
        {"large without WDSP", MakeFile("WMCU", kDspBody + 100), false, 0, 0, 0},
        {"MCU part of 0 bytes", MakeFile("WMCU", 0), false, 0, 0, 0},
        {"MCU part of 4 bytes", MakeFile("WMCU", 4), false, 0, 0, 0},
        {"DSP with MCU part of 0 bytes", MakeFile("WDSP", kDspBody, "WMCU", 0), false, 0, 0, 0},
        {"DSP with MCU part of 4 bytes", MakeFile("WDSP", kDspBody, "WMCU", 4), false, 0, 0, 0},
        {"empty file", Bytes{}, false, 0, 0, 0},
        {"tag only partly", Bytes{'W', 'M'}, false, 0, 0, 0},
        {"over 16 MiB", MakeFile("WDSP", kFirmwareMaxFileSize), false, 0, 0, 0},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFirmwareImage image;
        // A small MCU-only image is loaded first, so a refused file can be seen to leave that MCU
        // part and the empty DSP part untouched.
        ASSERT_TRUE(image.Load(MakeFile("WMCU", 10))); // what a refusal must leave
        const Bytes before = image.Mcu();
        ASSERT_EQ(image.Load(c.file), c.loads);
        if (!c.loads) {
            EXPECT_EQ(image.Mcu(), before);
            EXPECT_TRUE(image.Dsp().empty());
            continue;
        }
        EXPECT_EQ(image.PacketTotal(), c.packetTotal);
        CFirmwareSteps steps;
        steps.Reset(image);
        const Stream s = AllPackets(steps);
        // Every loaded file yields a wake-up and HEX_APPLY, then the DSP request and blocks if
        // there are any, then the MCU start and blocks if there are any, and HEX_END last.
        std::vector<int> expected{FW_WAKEUP, FW_HEX_APPLY};
        if (c.dspBlocks) {
            expected.push_back(FW_DSP_REQUEST_INFO);
            expected.insert(expected.end(), std::size_t(c.dspBlocks), FW_DSP_DATA);
        }
        if (c.mcuBlocks) {
            expected.push_back(FW_HEX_START);
            expected.insert(expected.end(), std::size_t(c.mcuBlocks), FW_HEX_DATA);
        }
        expected.push_back(FW_HEX_END);
        EXPECT_EQ(s.kinds, expected);
        // The MCU part starts after its WMCU tag: at kFirmwareSecondTag + 4 behind a DSP image,
        // otherwise at 4, right after the first tag.
        const std::size_t mcuStart = c.dspBlocks ? kFirmwareSecondTag + 4 : 4;
        const std::uint8_t check = c.mcuBlocks ? McuCheck(c.file, mcuStart) : kFirmwareCheckStart;
        EXPECT_EQ(s.payloads.back(), Bytes{check});
    }
}

TEST(FirmwareFile, DspBlocksCarryOffsetsAndTheLast35Bytes)
{
    const Bytes file = MakeFile("WDSP", kDspBody);
    CFirmwareImage image;
    ASSERT_TRUE(image.Load(file));
    CFirmwareSteps steps;
    steps.Reset(image);
    const Stream s = AllPackets(steps);
    Bytes dsp;
    std::uint32_t expectedOffset = 0;
    for (std::size_t i = 0; i < s.kinds.size(); ++i) {
        // HEX_APPLY and the DSP request each carry 16 zero bytes.
        if (s.kinds[i] == FW_HEX_APPLY || s.kinds[i] == FW_DSP_REQUEST_INFO) {
            EXPECT_EQ(s.payloads[i], Bytes(16, 0));
        }
        if (s.kinds[i] != FW_DSP_DATA)
            continue;
        const Bytes& p = s.payloads[i];
        ASSERT_EQ(p.size(), 48u);
        // Each DSP block is 48 bytes: a little-endian offset into the image, then 44 image bytes,
        // so the offsets run 0, 44, 88 and so on.
        const std::uint32_t offset = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
        ASSERT_EQ(offset, expectedOffset);
        const std::size_t n = std::min<std::size_t>(44, kFirmwareDspSize - offset);
        dsp.insert(dsp.end(), p.begin() + 4, p.begin() + 4 + std::ptrdiff_t(n));
        // Only the last block is short: 262143 - 262108 = 35 image bytes, then 9 zero bytes to
        // fill 44.
        if (n < 44) {
            EXPECT_EQ(offset, 262108u);
            EXPECT_EQ(n, 35u);
            EXPECT_EQ(Bytes(p.begin() + 4 + 35, p.end()), Bytes(9, 0));
        }
        expectedOffset += 44;
    }
    // Together the blocks rebuild the image exactly from byte 4, just after the tag, leaving out
    // the byte that follows it.
    EXPECT_EQ(dsp, Bytes(file.begin() + 4, file.begin() + 4 + std::ptrdiff_t(kFirmwareDspSize)));
}

TEST(FirmwareFile, McuBlocksCarryHeaderDataAndPadding)
{
    const Bytes file = MakeFile("WMCU", 104);
    CFirmwareImage image;
    ASSERT_TRUE(image.Load(file));
    CFirmwareSteps steps;
    steps.Reset(image);
    const Stream s = AllPackets(steps);
    // Seven packets: wake-up, HEX_APPLY, HEX_START, three HEX_DATA and HEX_END.
    ASSERT_EQ(s.kinds.size(), 7u);
    // HEX_START carries the 4 bytes after the tag; the data blocks then take 48 bytes each from
    // byte 8.
    EXPECT_EQ(s.payloads[2], Bytes(file.begin() + 4, file.begin() + 8));
    EXPECT_EQ(s.payloads[3], Bytes(file.begin() + 8, file.begin() + 56));
    EXPECT_EQ(s.payloads[4], Bytes(file.begin() + 56, file.begin() + 104));
    Bytes last(file.begin() + 104, file.end());
    // The last block holds the 4 remaining bytes of the 108-byte file, padded to 48 with 0xFF,
    // whereas DSP blocks are padded with zeros.
    last.resize(48, 0xFF);
    EXPECT_EQ(s.payloads[5], last);
}

TEST(FirmwareFile, LoadFileRefusesMissingFileAndReadsARealOne)
{
    CFirmwareImage image;
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_FALSE(image.LoadFile((dir / "qrv-no-such-firmware.bin").string()));
    // The process id keeps test runs on the same machine from sharing the file.
    const std::string path = (dir / ("qrv-fw-" + std::to_string(::getpid()) + ".bin")).string();
    const Bytes file = MakeFile("WMCU", 50);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    EXPECT_TRUE(image.LoadFile(path));
    EXPECT_EQ(image.Mcu(), Bytes(file.begin() + 4, file.end()));

    // Longer than 16 MiB: refused, not cut to a valid length.
    const Bytes huge = MakeFile("WDSP", kFirmwareMaxFileSize);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(huge.data()), std::streamsize(huge.size()));
    EXPECT_FALSE(image.LoadFile(path));
    // The refused file leaves the previously loaded MCU part in place.
    EXPECT_EQ(image.Mcu(), Bytes(file.begin() + 4, file.end()));
    std::filesystem::remove(path);
}

TEST(FirmwareFile, LoadFileRefusesAFifoWithoutBlocking)
{
    // A named pipe: opening it for reading waits until a writer appears.
    const CFifoFile fifo(std::filesystem::temp_directory_path() / ("qrv-fw-fifo-" + std::to_string(::getpid()) + ".bin"));
    ASSERT_TRUE(fifo.Made());
    CFirmwareImage image;
    bool loaded = true;
    // The load must return within 10 seconds and refuse the pipe, leaving the image empty.
    EXPECT_TRUE(fifo.ReturnsWithin(std::chrono::seconds(10), [&] { loaded = image.LoadFile(fifo.Path().string()); }));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(image.Mcu().empty());
}

} // namespace
