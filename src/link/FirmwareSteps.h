#pragma once
// Cuts a loaded firmware image into the packets of the update, a step at a
// time: wake-up, HEXApply, IAP_DSP_REQUEST_INFO and the DSP blocks, HEXStart
// and the MCU blocks, HEXEnd. The images are read at an offset and never
// beyond their end. Runs on the I/O thread under g_ioLock (the frames are
// built in the shared header buffer).
#include "link/FirmwareImage.h"
#include "model/SendData.h"

#include <memory>
#include <vector>

class CKTVCommand;

class CFirmwareSteps {
public:
    using Packets = std::vector<std::unique_ptr<CSendData>>;

    // The transfer starts again over this image, with the wake-up step first.
    void Reset(const CFirmwareImage& image);

    // The packets of the next step; empty when the transfer is complete.
    Packets NextPackets();
    // Appends the next step's packets to the queue.
    void QueueNextFirmwareStep(CKTVCommand& command);

    int DspStep() const { return m_dspStep; }
    int McuStep() const { return m_mcuStep; }
    int DspOffset() const { return static_cast<int>(m_dspOffset); }

private:
    void AddNextStep(Packets& out);
    void AddDspStep(Packets& out);
    void AddMcuStep(Packets& out);
    void Add(Packets& out, int kind, std::span<const std::uint8_t> payload);
    void AddWakeup(Packets& out);

    CFirmwareImage::Bytes m_dsp;
    CFirmwareImage::Bytes m_mcu;
    std::uint8_t m_checkByte = 0;
    int m_dspStep = 0;           // 0 start, 1 DSP data, 2 end due, 3 DSP done and MCU follows, 4 done
    int m_mcuStep = 0;           // 0 start, 1 header due, 2 MCU data, 3 end due, 4 done
    std::size_t m_dspOffset = 0; // next DSP block
    std::size_t m_mcuOffset = 0; // next MCU data block
    bool m_wakeupPending = false;
    int m_packetCount = 0;       // transfer step of the next packet
    Packets m_scratch;           // QueueNextFirmwareStep's list, emptied after each step
};
