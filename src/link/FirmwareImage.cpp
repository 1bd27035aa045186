/*
 * Checks a whole firmware file before taking anything from it. The leading tag picks either an
 * MCU-only layout or a DSP layout with an optional MCU image at the second tag. The members are
 * written together only after every check passes.
 */
#include "link/FirmwareImage.h"

#include "link/FirmwareProtocol.h"
#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kDspTag = "WDSP";
constexpr std::string_view kMcuTag = "WMCU";
constexpr std::size_t kTagSize = 4;
constexpr int kFixedPackets = 6;     // wake-up, start, request, end and spares of the bar
constexpr int kDspPackets = 5957;    // full DSP blocks

bool HasTag(std::span<const std::uint8_t> file, std::size_t at, std::string_view tag)
{
    // The size test comes first, so a file too short for the tag is refused rather than read past
    // its end.
    return file.size() >= at + kTagSize && std::equal(tag.begin(), tag.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

// An MCU image behind its tag: the header and at least one data byte.
bool TakeMcu(std::span<const std::uint8_t> image, CFirmwareImage::Bytes& mcu)
{
    // A 4-byte image is refused because it has no data byte after the header.
    if (image.size() <= kFirmwareMcuHeader)
        return false;
    mcu.assign(image.begin(), image.end());
    return true;
}

} // namespace

bool CFirmwareImage::Load(std::span<const std::uint8_t> file)
{
    const std::size_t length = file.size();
    if (length > kFirmwareMaxFileSize)
        return false;
    Bytes dsp;
    Bytes mcu;
    if (length < kFirmwareSecondTag) {
        if (!HasTag(file, 0, kMcuTag) || !TakeMcu(file.subspan(kTagSize), mcu))
            return false;
    } else {
        if (!HasTag(file, 0, kDspTag))
            return false;
        dsp.assign(file.begin() + kFirmwareDspOffset, file.begin() + kFirmwareDspOffset + kFirmwareDspSize);
        if (HasTag(file, kFirmwareSecondTag, kMcuTag) && !TakeMcu(file.subspan(kFirmwareSecondTag + kTagSize), mcu))
            return false;
    }
    // The XOR covers data bytes only, skipping the header. With no MCU image the loop never runs
    // and the byte keeps its start value.
    std::uint8_t check = kFirmwareCheckStart;
    for (std::size_t i = std::min(kFirmwareMcuHeader, mcu.size()); i < mcu.size(); ++i)
        check ^= mcu[i];
    const auto l = static_cast<int>(length);
    // The 5 is the first tag plus the unused byte, so this is length minus the second tag's
    // offset. A 262148-byte DSP file gives 0 + 5957 + 6 = 5963. A 1000-byte MCU file gives 1000/48
    // = 20, plus 6, so 26.
    const int total = dsp.empty() ? l / int(kFirmwareMcuBlock)
                                  : (l - 5 - int(kFirmwareDspSize)) / int(kFirmwareMcuBlock) + kDspPackets;
    m_dsp = std::move(dsp);
    m_mcu = std::move(mcu);
    m_checkByte = check;
    m_packetTotal = total + kFixedPackets;
    return true;
}

bool CFirmwareImage::LoadFile(const std::string& path)
{
    std::string file;
    if (ReadRegularFile(path, file, kFirmwareMaxFileSize) != EFileRead::Read)
        return false;
    return Load({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}
