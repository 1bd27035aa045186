/*
 * Plays the amplifier's firmware loader. Observe arms it once raw bytes show the wake-up run.
 * While it is armed, Takes claims system writes in the firmware index range and Answer
 * acknowledges them, storing DSP blocks by offset and appending MCU blocks. End compares the sent
 * check with one computed over the MCU data and, unless a USB end is refused, disarms and asks for
 * a restart.
 */
#include "amp-sim/AmpLoader.h"

#include "amp-sim/AmpModel.h"
#include "link/FirmwareProtocol.h"
#include "link/FrameAssembler.h"

#include <algorithm>

void CAmpLoader::Observe(const BYTE* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // The run must alternate pattern bytes 0 and 1. A wrong byte restarts it at 1 when it can
        // begin a new run, so with kFirmwareWakeupRepeats of 3 the sixth alternating byte arms.
        if (bytes[i] == kFirmwareWakeupPattern[m_nRun % 2])
            ++m_nRun;
        else
            m_nRun = bytes[i] == kFirmwareWakeupPattern[0] ? 1 : 0;
        // While armed, a continuing run does not call Arm again, so it cannot wipe images already
        // received.
        if (m_nRun >= 2 * kFirmwareWakeupRepeats && !m_bArmed)
            Arm();
    }
}

void CAmpLoader::Arm()
{
    m_bArmed = true;
    m_dsp.assign(kFirmwareDspSize, 0);
    m_mcuHeader.clear();
    m_mcuData.clear();
    m_check = ECheck::None;
}

bool CAmpLoader::Takes(const CFrameAssembler& request) const
{
    const int kind = request.Index();
    return m_bArmed && request.Code() == CMD_WRITE && request.Type() == TYPE_SYSTEM && kind >= FW_HEX_APPLY &&
           kind <= FW_DSP_DATA;
}

std::vector<BYTE> CAmpLoader::Mcu() const
{
    std::vector<BYTE> image = m_mcuHeader;
    image.insert(image.end(), m_mcuData.begin(), m_mcuData.end());
    return image;
}

SAmpResponse CAmpLoader::Answer(const CFrameAssembler& request, EAmpLink link)
{
    const BYTE* payload = request.Payload();
    const auto n = static_cast<std::size_t>(request.PayloadLength());
    SAmpResponse response;
    response.reply = CAmpModel::Reply(REPLY_OK, request);
    switch (request.Index()) {
    case FW_HEX_APPLY:
        if (link == EAmpLink::Hid)
            response.restartMs = m_nRestartMs;
        break;
    case FW_DSP_REQUEST_INFO: response.delayMs = m_nEraseMs; break;
    case FW_DSP_DATA: {
        if (n < 4)
            return {CAmpModel::Refusal(request)};
        // Little-endian 32-bit offset: bytes 00 10 00 00 give 4096.
        const std::size_t offset = payload[0] | payload[1] << 8 | payload[2] << 16 | std::size_t(payload[3]) << 24;
        // An offset past the image is acknowledged but stored nowhere. A block running over the
        // end is clipped: with size 100, offset 96 and ten data bytes, four are kept.
        if (offset < m_dsp.size())
            std::copy_n(payload + 4, std::min(n - 4, m_dsp.size() - offset), m_dsp.begin() + std::ptrdiff_t(offset));
        break;
    }
    case FW_HEX_START:
        m_mcuHeader.assign(payload, payload + n);
        m_mcuData.clear();
        break;
    case FW_HEX_DATA: m_mcuData.insert(m_mcuData.end(), payload, payload + n); break;
    // Without a one-byte payload the check is the complement of the expected one, so it always
    // mismatches.
    case FW_HEX_END: return End(request, n == 1 ? payload[0] : BYTE(~ExpectedCheck()), link);
    default: return {CAmpModel::Refusal(request)};
    }
    return response;
}

// The start value and every MCU data byte; the 0xFF that fill up the last
// block are not image bytes.
BYTE CAmpLoader::ExpectedCheck() const
{
    std::size_t end = m_mcuData.size();
    // Only trailing 0xFF within the last kFirmwareMcuBlock - 1 bytes are dropped; with less data
    // than one block, all trailing 0xFF are.
    const std::size_t lastBlock = end >= kFirmwareMcuBlock ? end - kFirmwareMcuBlock + 1 : 0;
    while (end > lastBlock && m_mcuData[end - 1] == 0xFF)
        --end;
    BYTE check = kFirmwareCheckStart;
    for (std::size_t i = 0; i < end; ++i)
        check ^= m_mcuData[i];
    return check;
}

SAmpResponse CAmpLoader::End(const CFrameAssembler& request, BYTE check, EAmpLink link)
{
    m_check = check == ExpectedCheck() ? ECheck::Matched : ECheck::Mismatched;
    ++m_nEnds;
    // Over TCP the end gets no reply and disarms whether or not the check matched.
    if (link == EAmpLink::Tcp) {
        m_bArmed = false;
        SAmpResponse restart;
        restart.restartMs = m_nRestartMs;
        return restart;
    }
    // A mismatched USB end is refused and leaves the loader armed with its images.
    if (m_check == ECheck::Mismatched)
        return {CAmpModel::Refusal(request)};
    m_bArmed = false;
    SAmpResponse response{CAmpModel::Reply(REPLY_OK, request)};
    response.restartMs = m_nRestartMs;
    return response;
}
