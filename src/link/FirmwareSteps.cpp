/*
 * Hands out the update's packets one step per call, tracking each image by a step number and a
 * byte offset. AddNextStep picks the wake-up first, then DSP steps while DSP bytes remain, then
 * MCU steps. A step that finishes its stage falls through into the next, so one call can yield
 * several packets.
 */
#include "link/FirmwareSteps.h"

#include "link/FirmwareProtocol.h"
#include "link/KTVCommand.h"
#include "model/FrameBuilder.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint8_t, kFirmwareZeroPayload> kZeroPayload{};

std::span<const std::uint8_t> Remaining(const CFirmwareImage::Bytes& image, std::size_t offset, std::size_t most)
{
    // The offset is clamped to the size, so reading at or past the end gives an empty span. For
    // example, a 10-byte image at offset 8 with most 44 yields 2 bytes.
    const std::size_t from = std::min(offset, image.size());
    return std::span<const std::uint8_t>(image).subspan(from, std::min(most, image.size() - from));
}

} // namespace

void CFirmwareSteps::Reset(const CFirmwareImage& image)
{
    m_dsp = image.Dsp();
    m_mcu = image.Mcu();
    m_checkByte = image.CheckByte();
    m_dspStep = 0;
    // With a DSP image, the DSP stage's HEXApply serves the MCU image too, so the MCU stage starts
    // at its header step.
    m_mcuStep = m_dsp.empty() ? 0 : 1; // one HEXApply for both images
    m_dspOffset = 0;
    // MCU data starts after the 4-byte header, which goes alone in HEXStart.
    m_mcuOffset = kFirmwareMcuHeader;
    m_wakeupPending = true;
    m_packetCount = 0;
}

CFirmwareSteps::Packets CFirmwareSteps::NextPackets()
{
    Packets out;
    AddNextStep(out);
    return out;
}

// One packet per step most of the time: the scratch list keeps its room.
void CFirmwareSteps::QueueNextFirmwareStep(CKTVCommand& command)
{
    // clear keeps the capacity. The packets are moved out, leaving only empty pointers until the
    // next clear.
    m_scratch.clear();
    AddNextStep(m_scratch);
    for (auto& packet : m_scratch)
        command.PushPacket(std::move(packet));
}

void CFirmwareSteps::AddNextStep(Packets& out)
{
    // With both offsets at their image's end, nothing is added; that empty list marks the end.
    if (m_wakeupPending) {
        m_wakeupPending = false;
        AddWakeup(out);
    } else if (m_dspOffset < m_dsp.size()) {
        AddDspStep(out);
    } else if (m_mcuOffset < m_mcu.size()) {
        AddMcuStep(out);
    }
}

// Each step that reaches a later one goes on with it in the same call.
void CFirmwareSteps::AddDspStep(Packets& out)
{
    switch (m_dspStep) {
    case 0:
        Add(out, FW_HEX_APPLY, kZeroPayload);
        Add(out, FW_DSP_REQUEST_INFO, kZeroPayload);
        m_dspStep = 1;
        [[fallthrough]];
    case 1: {
        const auto block = Remaining(m_dsp, m_dspOffset, kFirmwareDspBlock);
        std::array<std::uint8_t, 4 + kFirmwareDspBlock> payload{};
        // The offset goes out little-endian, so 0x1234 becomes 34 12 00 00. The payload starts
        // zeroed, so the 35 bytes left after 5957 full blocks of 262143 are padded with zeros.
        for (int i = 0; i < 4; ++i)
            payload[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(m_dspOffset >> (8 * i));
        std::copy(block.begin(), block.end(), payload.begin() + 4);
        Add(out, FW_DSP_DATA, payload);
        m_dspOffset += block.size();
        if (m_dspOffset < m_dsp.size())
            return;
        // With an MCU image, HEXEnd is left to the MCU stage, so only one HEXEnd goes out.
        m_dspStep = m_mcu.empty() ? 2 : 3;
        if (m_dspStep == 3)
            return;
        [[fallthrough]];
    }
    case 2: {
        const std::uint8_t check = m_checkByte;
        Add(out, FW_HEX_END, {&check, 1});
        m_dspStep = 4;
        return;
    }
    default: return;
    }
}

void CFirmwareSteps::AddMcuStep(Packets& out)
{
    switch (m_mcuStep) {
    case 0:
        Add(out, FW_HEX_APPLY, kZeroPayload);
        m_mcuStep = 1;
        [[fallthrough]];
    case 1:
        Add(out, FW_HEX_START, Remaining(m_mcu, 0, kFirmwareMcuHeader));
        m_mcuStep = 2;
        [[fallthrough]];
    case 2: {
        const auto block = Remaining(m_mcu, m_mcuOffset, kFirmwareMcuBlock);
        std::array<std::uint8_t, kFirmwareMcuBlock> payload;
        // A short MCU block is padded with 0xFF. A 100-byte data part goes as 48, then 48, then 4
        // bytes plus 44 of 0xFF.
        payload.fill(0xFF);
        std::copy(block.begin(), block.end(), payload.begin());
        Add(out, FW_HEX_DATA, payload);
        m_mcuOffset += block.size();
        if (m_mcuOffset < m_mcu.size())
            return;
        m_mcuStep = 3;
        [[fallthrough]];
    }
    case 3: {
        const std::uint8_t check = m_checkByte;
        Add(out, FW_HEX_END, {&check, 1});
        m_mcuStep = 4;
        return;
    }
    default: return;
    }
}

void CFirmwareSteps::Add(Packets& out, int kind, std::span<const std::uint8_t> payload)
{
    auto packet = BuildPacket({CMD_WRITE, 0, TYPE_SYSTEM, static_cast<BYTE>(kind), 0, 0}, payload);
    packet->SetCommand(kind);
    // Pre-increment gives the first packet of a transfer, the wake-up, step 1.
    packet->SetTransferStep(++m_packetCount);
    out.push_back(std::move(packet));
}

// The wake-up block as its buffer: report id 0, then the pattern.
void CFirmwareSteps::AddWakeup(Packets& out)
{
    // Built without BuildPacket because the wake-up block is no frame: 65 bytes, the first 0 and
    // then 64 pattern bytes.
    CSendData::Buffer block(1 + 2 * kFirmwareWakeupRepeats, 0);
    for (std::size_t i = 0; i < 2 * kFirmwareWakeupRepeats; ++i)
        block[1 + i] = kFirmwareWakeupPattern[i % 2];
    auto packet = std::make_unique<CSendData>();
    packet->SetBuffer(std::move(block));
    packet->SetCommand(FW_WAKEUP);
    packet->SetTransferStep(++m_packetCount);
    out.push_back(std::move(packet));
}
