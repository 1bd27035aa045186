#pragma once
// The amplifier's firmware loader. The wake-up pattern arms it (no reply);
// then HEXApply, IAP_DSP_REQUEST_INFO (answered after the erase time), the
// DSP blocks (stored by their offset), HEXStart and the MCU blocks (appended)
// are acknowledged with their kind in frame byte 8. HEXEnd is acknowledged
// over USB only when its check byte matches, and never answered over TCP.
// Over USB the device restarts after HEXApply and after the end, over TCP
// the amplifier after the end. A normal
// request leaves the loader: the amplifier answers as usual again.
#include "amp-sim/AmpSimulator.h"

#include <cstddef>
#include <vector>

class CFrameAssembler;

enum class EAmpLink { Tcp, Hid };

class CAmpLoader {
public:
    enum class ECheck { None, Matched, Mismatched };

    // Bytes as a transport received them, before framing.
    void Observe(const BYTE* bytes, std::size_t n);
    bool IsArmed() const { return m_bArmed; }
    // A firmware step while armed: the loader answers it.
    bool Takes(const CFrameAssembler& request) const;
    SAmpResponse Answer(const CFrameAssembler& request, EAmpLink link);
    // A normal request arrived.
    void Leave() { m_bArmed = false; }

    void SetEraseMs(int ms) { m_nEraseMs = ms; }
    void SetRestartMs(int ms) { m_nRestartMs = ms; }
    // The images received by the last update: the DSP image at its full size
    // (bytes never written are 0), the MCU header and the data blocks as sent.
    const std::vector<BYTE>& Dsp() const { return m_dsp; }
    std::vector<BYTE> Mcu() const;
    ECheck CheckOutcome() const { return m_check; }
    int Ends() const { return m_nEnds; }

private:
    void Arm();
    BYTE ExpectedCheck() const;
    SAmpResponse End(const CFrameAssembler& request, BYTE check, EAmpLink link);

    bool m_bArmed = false;
    std::size_t m_nRun = 0; // consecutive bytes of the wake-up pattern
    int m_nEraseMs = 0;
    int m_nRestartMs = 1000;
    std::vector<BYTE> m_dsp;
    std::vector<BYTE> m_mcuHeader;
    std::vector<BYTE> m_mcuData;
    ECheck m_check = ECheck::None;
    int m_nEnds = 0;
};
