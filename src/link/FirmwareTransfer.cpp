/*
 * Holds one update's shared state: the steps builder, the progress count and total, and the
 * attached display. The parser reports each acknowledged packet's kind through the callback set in
 * the constructor. OnPacketProgress turns that kind into status text and a bar position, and
 * HEXEnd leads to Succeeded.
 */
#include "link/FirmwareTransfer.h"

#include "link/FirmwareProtocol.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "app/WindowMessages.h"

CFirmwareTransfer::CFirmwareTransfer(CKTVCommand& command) : m_command(command)
{
    m_command.SetFirmwareProgress([this](int kind) { OnPacketProgress(kind); });
}

CFirmwareTransfer::~CFirmwareTransfer()
{
    // The callback is cleared so the parser cannot call back into a destroyed transfer.
    m_command.SetFirmwareProgress(nullptr);
}

void CFirmwareTransfer::Begin(const CFirmwareImage& image)
{
    g_fwIoStop = 0;
    m_steps.Reset(image);
    m_packetTotal = image.PacketTotal();
    m_progress = 0;
    m_bProgrammingShown = false;
}

void CFirmwareTransfer::SetDisplay(std::shared_ptr<CFirmwareDisplay> display)
{
    std::lock_guard lock(m_displayMutex);
    m_display = std::move(display);
}

void CFirmwareTransfer::ShowStatus(EFirmwareText text)
{
    if (g_fwAbort == 1)
        return;
    std::lock_guard lock(m_displayMutex);
    if (m_display)
        m_display->ShowStatus(text);
}

void CFirmwareTransfer::ResetProgress()
{
    // Unlike SetProgress, this is not suppressed during an abort.
    m_progress = 0;
    std::lock_guard lock(m_displayMutex);
    if (m_display)
        m_display->SetProgress(0, m_packetTotal);
}

void CFirmwareTransfer::SetProgress(int pos)
{
    if (g_fwAbort == 1)
        return;
    m_progress = pos;
    std::lock_guard lock(m_displayMutex);
    if (m_display)
        m_display->SetProgress(pos, m_packetTotal);
}

void CFirmwareTransfer::QueueNextFirmwareStep()
{
    m_steps.QueueNextFirmwareStep(m_command);
}

void CFirmwareTransfer::OnPacketProgress(int kind)
{
    int p = m_progress + 1;
    const int upper = m_packetTotal;
    switch (kind) {
    case FW_HEX_APPLY:
        m_bProgrammingShown = false;
        ShowStatus(EFirmwareText::Begins);
        break;
    // The flag is cleared so Programming is shown again on the first MCU block.
    case FW_HEX_START: m_bProgrammingShown = false; break;
    case FW_HEX_DATA:
    case FW_DSP_DATA:
    case FW_DSP_REQUEST_INFO:
        // The erase request always shows Programming again, replacing the Erasing text shown while
        // waiting for it.
        if (!m_bProgrammingShown || kind == FW_DSP_REQUEST_INFO)
            ShowStatus(EFirmwareText::Programming);
        // Data packets stop one short of the total, so only success fills the bar. A total of 26
        // with progress 25 gives 25, not 26.
        if (kind != FW_DSP_REQUEST_INFO && p == upper)
            p = upper - 1;
        m_bProgrammingShown = true;
        break;
    case FW_HEX_END:
        Succeeded();
        return;
    default: return;
    }
    SetProgress(p);
}

void CFirmwareTransfer::FinishFirmwareUpdate()
{
    Succeeded();
    m_command.PopPacket();
}

void CFirmwareTransfer::Succeeded()
{
    ShowStatus(EFirmwareText::Success);
    SetProgress(m_packetTotal);
    m_bProgrammingShown = false;
    g_fwIoStop = 1;
    m_command.Post(WM_FIRMWARE_FINISHED, 0, FW_HEX_END);
}

void CFirmwareTransfer::PostLinkLost() const
{
    m_command.Post(WM_LINK_LOST, 0, 0);
}
