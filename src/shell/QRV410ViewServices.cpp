// Edits the view sends for the pages where one pending item does not fit: a
// system value at once, a whole output block (with the output muted around
// it), copies between outputs, an equaliser reset, a deleted preset. Each
// queues under g_ioLock, so its packets go out together and in order, and
// queues nothing while no link is open; the model side of a copy or reset is
// done either way.
#include "shell/QRV410View.h"

#include "model/FrameBuilder.h"
#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "platform/core/IoLock.h"
#include "platform/ui/SystemParameters.h"

void CQRV410View::SendSystemValue(int index, int slot)
{
    if (!m_bConnected)
        return;
    IoLockGuard lock(g_ioLock);
    m_command.PushPacket(BuildSystemWritePacket(index, slot));
}

void CQRV410View::RequestMasterSettingsSend(int request)
{
    g_sendMasterPending = request != 0 && m_bConnected ? 1 : 0;
}

void CQRV410View::SendOutputBlockLocked(int channel)
{
    SendOutputBlock(channel);
}

void CQRV410View::SendOutputBlock(int channel)
{
    MuteOutput(channel, true);
}

void CQRV410View::MuteOutputOnDevice(int channel)
{
    MuteOutput(channel, false);
}

void CQRV410View::CopyOutputEqAndLimiter(int source, int target)
{
    CKTV_OutData* from = m_pModel->GetOutData(source);
    CKTV_OutData* to = m_pModel->GetOutData(target);
    if (!from || !to)
        return;
    to->CopyEqAndLimiterFrom(*from);
    QueueOutputBlock(target);
}

void CQRV410View::CopyOutputSettings(int source, int target)
{
    CKTV_OutData* from = m_pModel->GetOutData(source);
    CKTV_OutData* to = m_pModel->GetOutData(target);
    if (!from || !to)
        return;
    to->CopySettingsFrom(*from);
    QueueOutputBlock(target);
}

// The current output first, then the other members of its link group in
// channel order; the master is off on the amplifier while the blocks go.
void CQRV410View::ResetOutputEqFrequencies()
{
    {
        IoLockGuard lock(g_ioLock);
        if (m_bConnected)
            HoldMaster(0);
        const int current = g_curOutput;
        const int group = g_outLinkGroup[static_cast<std::size_t>(current)];
        ResetOutputEqBands(current);
        for (int i = 0; i < kOutputs; ++i)
            if (i != current && group != 0 && g_outLinkGroup[static_cast<std::size_t>(i)] == group)
                ResetOutputEqBands(i);
        if (m_bConnected)
            HoldMaster(1);
    }
    m_pageOutput->RefreshEqBands();
}

void CQRV410View::ResetOutputEqBands(int channel)
{
    m_pScratchOut1 = m_pModel->GetOutData(channel);
    if (!m_pScratchOut1)
        return;
    for (int band = 0; band < CKTV_OutData::kBandCount; ++band)
        m_pScratchOut1->EditBand(band)->ResetBand(g_isoFreqs[static_cast<std::size_t>(band)]);
    m_pScratchOut1->UpdateResponseCurve();
    QueueOutputBlock(channel);
}

void CQRV410View::SendPresetDeleted(int slot)
{
    if (!m_bConnected)
        return;
    IoLockGuard lock(g_ioLock);
    m_command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NAME, slot));
    g_curPresetNo = 0;
    m_command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NUMBER, 0));
}

// Item 31 with the output off; with rewrite then the whole block and item 31
// with the on flag as it was, else the on flag is only restored in the record.
void CQRV410View::MuteOutput(int channel, bool rewrite)
{
    if (!m_bConnected)
        return;
    IoLockGuard lock(g_ioLock);
    CKTV_OutData* out = m_pModel->GetOutData(channel);
    if (!out)
        return;
    m_savedChannelOn = out->GetChannelOn();
    out->SetChannelOn(0);
    out->SetBasicPending(0);
    m_command.PushPacket(out->SendBasic(1));
    if (rewrite)
        QueueOutputBlock(channel);
    out->SetChannelOn(m_savedChannelOn);
    out->SetBasicPending(0);
    if (rewrite)
        m_command.PushPacket(out->SendBasic(1));
}

// While a link is open: the output's record into its block of the current
// image and the write of that block.
void CQRV410View::QueueOutputBlock(int channel)
{
    if (!m_bConnected)
        return;
    IoLockGuard lock(g_ioLock);
    m_pModel->GetOutData(channel)->StoreToImage();
    m_command.PushPacket(BuildBlockWritePacket(0, TYPE_OUTPUT, channel, 1));
}

// A change of the screen's work area, or of every setting: the title again
// and the main frame repainted at once.
LRESULT CQRV410View::OnSettingChange(WPARAM flags, LPARAM)
{
    if (flags != SPI_SETWORKAREA && flags != 0)
        return 0;
    ApplyViewMode();
    if (CWnd* frame = AfxGetMainWnd())
        frame->UpdateWindow();
    return 0;
}
