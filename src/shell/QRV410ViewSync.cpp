// The main view's counted transfers: the start-up reads, the read and write
// of a preset image, the write of all presets and the read of all presets
// into a file. Each queues its packets under g_ioLock and numbers them with
// m_transferStep; the command layer moves the progress bar as their replies
// arrive and ends the transfer after the end-marked one.
#include "shell/QRV410View.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/FrameBuilder.h"
#include "model/KTV_Data.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/SharedTexts.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/DisplayDlg.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

enum class ETransferEnd { None, Read, Write };

// The blocks of one preset in the order a whole preset travels: the six music
// inputs, then the ten outputs (the microphone and effect blocks stay home).
constexpr std::array<std::pair<int, int>, 2> kPresetBlocks = {{{TYPE_MUSIC, MUSIC_COUNT}, {TYPE_OUTPUT, OUT_COUNT}}};

// The system values read after the version check, current setting (slot 0).
constexpr std::array<int, 5> kStartupSystemValues = {SYS_PRESET_NAME, SYS_PRESET_NUMBER, SYS_SETTINGS, SYS_ADVANCED,
                                                     SYS_OUTPUT_MAP};

constexpr int kMessageCaptionPrompt = 2000;

// Queues a packet as the next step of a counted transfer. An end-marked packet
// takes the current step without advancing it, so the last step is the bar's
// upper end.
void PushCounted(CKTVCommand& command, int& step, std::unique_ptr<CSendData> packet,
                 ETransferEnd end = ETransferEnd::None)
{
    if (!packet)
        return;
    packet->SetInTransfer(1);
    packet->SetTransferStep(step);
    if (end == ETransferEnd::Read)
        packet->SetReadTransferEnd(1);
    else if (end == ETransferEnd::Write)
        packet->SetWriteTransferEnd(1);
    else
        ++step;
    command.PushPacket(std::move(packet));
}

// The sixteen blocks of one preset, counted; `end` marks the last output.
template <class Build>
void PushPresetBlocks(CKTVCommand& command, int& step, Build build, ETransferEnd end)
{
    for (const auto& [type, count] : kPresetBlocks)
        for (int channel = 0; channel < count; ++channel) {
            const bool last = type == TYPE_OUTPUT && channel == count - 1;
            PushCounted(command, step, build(type, channel), last ? end : ETransferEnd::None);
        }
}

bool IsPresetSlot(int slot) { return slot >= 0 && slot <= PRESET_SLOT_COUNT; }

// A device preset (slot 1..6) becomes the current setting: the current image
// takes its name. Callers do it in the hold of g_ioLock that also clears the
// modified mark and queues the name: a scan in between would find the new
// name still marked modified and rename it "Custom".
void TakeSlotName(int slot)
{
    std::memcpy(ImageAt(0) + NAME_OFFSET, ImageAt(slot) + NAME_OFFSET, NAME_SIZE);
}

} // namespace

void CQRV410View::QueueStartupReads(int full)
{
    IoLockGuard lock(g_ioLock);
    if (!full) {
        g_versionHandshake = 1;
        m_command.PushPacket(BuildSystemReadPacket(SYS_HANDSHAKE, 0));
        m_command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));
        return;
    }
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        PushCounted(m_command, m_transferStep, BuildSystemReadPacket(SYS_PRESET_NAME, slot));
    for (int index : kStartupSystemValues)
        PushCounted(m_command, m_transferStep, BuildSystemReadPacket(index, 0));
}

void CQRV410View::ReadPresetImage(int slot)
{
    if (!IsPresetSlot(slot))
        return;
    g_online = 0;
    if (!m_bConnected) {
        ShowConnectionFailure();
        return;
    }
    {
        IoLockGuard lock(g_ioLock);
        g_presetModified = 0;
        g_curPresetNo = slot;
        if (slot != 0) {
            TakeSlotName(slot);
            m_transferStep = 0;
            HoldMaster(0);
        }
        PushPresetBlocks(
            m_command, m_transferStep,
            [slot](int type, int channel) { return BuildBlockReadPacket(slot, type, channel, 1); },
            ETransferEnd::Read);
        ResetTransferProgress();
        g_transferBusy = 1;
        if (slot != 0) {
            // The current name, now the slot's: counted with the last step.
            int step = m_transferStep;
            PushCounted(m_command, step, BuildSystemWritePacket(SYS_PRESET_NAME, 0));
            HoldMaster(1);
        }
    }
    StartTransferWindow(slot != 0 ? 1 : 0);
    g_presetModified = 0;
}

void CQRV410View::WritePresetImage(int slot, int withNames)
{
    if (!IsPresetSlot(slot))
        return;
    if (!QueuePresetImageWrite(slot, withNames)) {
        if (slot != 0) // a file loaded while disconnected stays local
            ShowConnectionFailure();
        return;
    }
    StartTransferWindow(1);
}

bool CQRV410View::QueuePresetImageWrite(int slot, int withNames)
{
    IoLockGuard lock(g_ioLock);
    if (withNames && slot != 0)
        TakeSlotName(slot); // without a link too: the names change locally
    if (!m_bConnected)
        return false;
    m_transferStep = 0;
    if (withNames)
        m_pModel->StoreToImage();
    else
        HoldMaster(0);
    g_curPresetNo = slot;
    PushCounted(m_command, m_transferStep, BuildSystemWritePacket(SYS_PRESET_NAME, slot));
    if (withNames) {
        PushCounted(m_command, m_transferStep, BuildSystemWritePacket(SYS_PRESET_NAME, 0));
        PushCounted(m_command, m_transferStep, BuildSystemWritePacket(SYS_PRESET_NUMBER, 0));
    }
    PushPresetBlocks(
        m_command, m_transferStep,
        [slot](int type, int channel) { return BuildBlockWritePacket(slot, type, channel, 1); },
        ETransferEnd::Write);
    if (!withNames)
        HoldMaster(1);
    g_presetModified = 0;
    BeginCountedTransfer();
    return true;
}

void CQRV410View::WriteAllPresets()
{
    if (!m_bConnected)
        return;
    {
        IoLockGuard lock(g_ioLock);
        m_transferStep = 0;
        HoldMaster(0);
        m_command.PushPacket(BuildSystemWritePacket(SYS_OUTPUT_MAP, 0));
        PushPresetBlocks(
            m_command, m_transferStep,
            [](int type, int channel) { return BuildBlockWritePacket(0, type, channel, 1); }, ETransferEnd::None);
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot) {
            PushCounted(m_command, m_transferStep, BuildSystemWritePacket(SYS_PRESET_NAME, slot));
            PushPresetBlocks(
                m_command, m_transferStep,
                [slot](int type, int channel) { return BuildBlockWritePacket(slot, type, channel, 0); },
                slot == PRESET_SLOT_COUNT ? ETransferEnd::Write : ETransferEnd::None);
        }
        m_command.PushPacket(BuildSystemWritePacket(SYS_SETTINGS, 0));
        HoldMaster(1);
        g_presetModified = 0;
        BeginCountedTransfer();
    }
    StartTransferWindow(1);
}

int CQRV410View::ReadAllPresetsToFile()
{
    if (!m_bConnected) {
        ShowConnectionFailure();
        return 0;
    }
    if (!m_pFileCommands->ChooseAllPresetsFile())
        return 0;
    if (!m_bConnected) { // the link went while the file dialog was open
        ShowConnectionFailure();
        return 0;
    }
    {
        IoLockGuard lock(g_ioLock);
        m_transferStep = 0;
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
            PushPresetBlocks(
                m_command, m_transferStep,
                [slot](int type, int channel) { return BuildBlockReadPacket(slot, type, channel, 0); },
                slot == PRESET_SLOT_COUNT ? ETransferEnd::Read : ETransferEnd::None);
        BeginCountedTransfer();
    }
    StartTransferWindow(1);
    return 1;
}

LRESULT CQRV410View::OnAllPresetsLoaded(WPARAM, LPARAM)
{
    m_pFileCommands->SaveAllPresetsFile();
    g_transferBusy = 0;
    return 0;
}

// The view's own bar and the progress window's bar from 0 to the last step;
// the transfer runs.
void CQRV410View::BeginCountedTransfer()
{
    m_progress.SetRange(0, m_transferStep);
    m_progress.SetPos(0);
    ResetTransferProgress();
    g_transferBusy = 1;
}

void CQRV410View::HoldMaster(int release)
{
    IoLockGuard lock(g_ioLock);
    if (release) {
        g_masterSettings[MASTER_OUTPUT_ON] = static_cast<BYTE>(m_savedMasterOn);
    } else {
        m_savedMasterOn = g_masterSettings[MASTER_OUTPUT_ON];
        g_masterSettings[MASTER_OUTPUT_ON] = 0;
    }
    m_command.PushPacket(BuildSystemWritePacket(SYS_ADVANCED, 0));
}

// Shown for every transfer asked for without an open link, whatever the link
// type; the pair follows the link that was open last.
void CQRV410View::ShowConnectionFailure()
{
    const bool russian = g_languageRussian == 1;
    const char* text = g_linkType == LINK_TCP ? (russian ? g_strNetConnectFailRu : g_strNetConnectFailEn)
                                              : (russian ? g_strConnectFailRu : g_strConnectFailEn);
    AppMessageBox(this, text, g_appCaption, MB_OK, 0, kMessageCaptionPrompt);
}

void CQRV410View::ShowUsbConnectFailure()
{
    if (g_fwUpdateMode == 1)
        return;
    const char* text = g_languageRussian == 1 ? g_strConnectFailRu : g_strConnectFailEn;
    AppMessageBox(this, text, g_appCaption, MB_OK, 0, kMessageCaptionPrompt);
}

void CQRV410View::ResetTransferProgress()
{
    if (g_pTransferProgress)
        g_pTransferProgress->SetRange(0, m_transferStep);
}

void CQRV410View::StartTransferWindow(int overDialog)
{
    if (g_pProgressDlg)
        g_pProgressDlg->Start(overDialog);
}
