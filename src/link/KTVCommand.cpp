#include "link/KTVCommand.h"

#include "model/KTV_OutData.h"

#include "platform/core/Clock.h"
#include "app/WindowMessages.h"

#include <algorithm>
#include <optional>

std::atomic<int> g_ioPaused{0};

namespace {
constexpr int kLastOutput = OUT_COUNT - 1;
constexpr BYTE kHandshakeAnswer = 0;

// Copies what the payload has, at most the destination's size.
template <std::size_t N>
void CopyReply(std::array<BYTE, N>& to, std::span<const BYTE> payload)
{
    std::copy_n(payload.begin(), std::min(payload.size(), N), to.begin());
}
} // namespace

void CKTVCommand::PushPacket(std::unique_ptr<CSendData> packet)
{
    m_queue.Push(std::move(packet));
}

CSendData* CKTVCommand::FrontPacket() const
{
    return m_queue.Front();
}

int CKTVCommand::GetQueueCount() const
{
    return m_queue.Count();
}

void CKTVCommand::PopPacket()
{
    m_queue.PopFront();
}

void CKTVCommand::ClearQueue()
{
    m_queue.Clear();
    ResetParser();
}

void CKTVCommand::RewindFrontPacket()
{
    if (CSendData* front = m_queue.Front())
        front->ResetChunks();
}

void CKTVCommand::RestartFrontPacket()
{
    if (CSendData* front = m_queue.Front()) {
        front->ResetChunks();
        front->SetRetryCount(0);
    }
}

void CKTVCommand::MarkFrontRefused()
{
    if (CSendData* front = m_queue.Front())
        front->SetRefused(1);
}

bool CKTVCommand::IsFrontRefused() const
{
    const CSendData* front = m_queue.Front();
    return front && front->IsRefused();
}

int CKTVCommand::OnHidReport(const BYTE* report, int n)
{
    if (n <= 0)
        return 1;
    return OnReplyBytes(report + 1, n - 1);
}

int CKTVCommand::OnNetBytes(const BYTE* bytes, int n)
{
    return OnReplyBytes(bytes, n);
}

int CKTVCommand::OnReplyBytes(const BYTE* bytes, int n)
{
    if (m_assembler.IsIncompleteFor(MonotonicMs(), REPLY_WAIT_MS))
        m_assembler.DropIncomplete();
    return Parse(bytes, static_cast<std::size_t>(std::max(n, 0)));
}

// Every frame still incomplete is now older than the wait, also one that
// starts among the bytes of a dropped one.
int CKTVCommand::OnReplyWaitOver()
{
    while (m_assembler.IsSynchronised()) {
        m_assembler.DropIncomplete();
        if (Parse(nullptr, 0))
            return 1;
    }
    return 0;
}

// Every frame that passes its check is dispatched once and the assembler hunts
// again behind it; the bytes after a frame that ends the read are dropped.
int CKTVCommand::Parse(const BYTE* bytes, std::size_t n)
{
    std::size_t used = 0;
    for (;;) {
        used += m_assembler.Feed(bytes ? bytes + used : bytes, n - used);
        if (!m_assembler.Ready())
            return 0;
        if (Dispatch()) {
            m_assembler.Reset();
            return 1;
        }
    }
}

void CKTVCommand::ResetParser()
{
    m_assembler.Reset();
}

int CKTVCommand::Dispatch()
{
    switch (m_assembler.Code()) {
    case REPLY_OK: {
        const CSendData* front = FrontPacket();
        Consume({true, front ? front->GetDoneMessage() : 0u});
        return 1;
    }
    case REPLY_ERROR:
        RewindFrontPacket();
        MarkFrontRefused();
        return 0;
    case REPLY_DATA:
        OnDataReply();
        return 1;
    default:
        return 1;
    }
}

void CKTVCommand::OnDataReply()
{
    const std::span<const BYTE> payload(m_assembler.Payload(), static_cast<std::size_t>(m_assembler.PayloadLength()));
    if (g_versionHandshake) {
        if (m_assembler.Type() != TYPE_SYSTEM || m_assembler.Index() != SYS_HANDSHAKE)
            return;
        if (payload.empty())
            RefuseFirmware();
        else if (payload.size() == 1 && payload[0] == kHandshakeAnswer) {
            g_versionHandshake = 0;
            Consume({true});
        }
        return;
    }
    if (payload.empty())
        RefuseFirmware();
    else
        Consume(StoreData(payload));
}

// A data reply without data: the amplifier's firmware does not fit.
void CKTVCommand::RefuseFirmware()
{
    g_ioPaused = 1;
    Post(WM_FIRMWARE_OUTDATED, 0, 0);
}

// The request was answered: the progress step, the notice, then the request
// leaves the queue.
void CKTVCommand::Consume(const SOutcome& outcome)
{
    if (!outcome.consumed)
        return;
    OnPacketProgress();
    if (outcome.message)
        Post(outcome.message, outcome.wParam, outcome.lParam);
    PopPacket();
}

CKTVCommand::SOutcome CKTVCommand::StoreData(std::span<const BYTE> payload) const
{
    switch (m_assembler.Type()) {
    case TYPE_MIC:
    case TYPE_EFFECT: return {true};
    case TYPE_MUSIC:
    case TYPE_OUTPUT: return StoreBlock(payload);
    case TYPE_SYSTEM: return StoreSystemValue(payload);
    default: return {};
    }
}

// A block goes into the slot's image for a slot read (sub-code 0x77, slot
// 1..6), else into the current image; output 9 ends a preset read.
CKTVCommand::SOutcome CKTVCommand::StoreBlock(std::span<const BYTE> payload) const
{
    const int slot = m_assembler.Slot();
    const int type = m_assembler.Type();
    const int channel = m_assembler.Index();
    const bool slotRead = m_assembler.SubCode() == READ_TO_SLOT;
    BYTE* block = ReplyBlockAt(slot, type, channel, m_assembler.SubCode());
    if (!block)
        return {};
    // An output record writes its mix bytes straight into the current image
    // from the user-interface thread: hold its lock while the reply lands.
    std::optional<CChannelRecord::CEditLock> recordLock;
    if (type == TYPE_OUTPUT && block == BlockAt(0, type, channel) && g_outChannels[channel])
        recordLock.emplace(*g_outChannels[channel]);
    const auto size = static_cast<std::size_t>(FindBlockLayout(type)->size);
    std::copy_n(payload.begin(), std::min(payload.size(), size), block);
    if (type != TYPE_OUTPUT || channel != kLastOutput)
        return {true};
    if (!slotRead)
        return {true, WM_PRESET_IMAGE_LOADED, static_cast<WPARAM>(slot)};
    if (slot == PRESET_SLOT_COUNT)
        return {true, WM_ALL_PRESETS_LOADED, static_cast<WPARAM>(slot)};
    if (slot == 0)
        return {true, WM_PRESET_IMAGE_LOADED, 0};
    return {true};
}

CKTVCommand::SOutcome CKTVCommand::StoreSystemValue(std::span<const BYTE> payload) const
{
    switch (m_assembler.Index()) {
    case SYS_PRESET_NAME: return {StorePresetNameReply(m_assembler.Slot(), payload)};
    case SYS_SETTINGS: CopyReply(g_inputSettings, payload); return {true};
    case SYS_STATUS: {
        const std::size_t count = std::min(payload.size(), g_deviceStatus.size());
        std::copy_n(payload.begin(), count, g_deviceStatus.begin());
        return {true, WM_DEVICE_STATUS, 0, static_cast<LPARAM>(payload.size())};
    }
    case SYS_VERSION:
        std::fill_n(g_deviceVersion.begin(), VERSION_SIZE, BYTE{0});
        std::copy_n(payload.begin(), std::min(payload.size(), std::size_t{VERSION_SIZE}), g_deviceVersion.begin());
        return {true, WM_DEVICE_VERSION};
    case SYS_ADVANCED: {
        auto settings = g_masterSettings;
        CopyReply(settings, payload);
        return {StoreMasterSettingsReply(settings)};
    }
    case SYS_OUTPUT_MAP: CopyReply(g_savedSpeakerTypes, payload); return {true, WM_SYSTEM_DATA_LOADED};
    case SYS_PRESET_NUMBER: return {StorePresetNumberReply(payload[0])};
    case SYS_MODE_TABLE: CopyReply(g_modeTable, payload); return {true, WM_SYSTEM_DATA_LOADED};
    default: return {true};
    }
}

// A counted packet of the normal protocol moves the transfer progress bar to
// its step; the last one of a transfer tells the view the transfer ended.
// Firmware steps report their progress through the update transfer.
void CKTVCommand::OnPacketProgress()
{
    const CSendData* front = FrontPacket();
    if (!front || front->GetTransferStep() == 0)
        return;
    if (front->GetCommand() != 0) {
        if (m_firmwareProgress)
            m_firmwareProgress(front->GetCommand());
        return;
    }
    if (m_progress)
        m_progress(front->GetTransferStep());
    if (front->IsWriteTransferEnd())
        Post(WM_TRANSFER_END, 0, 1);
    if (front->IsReadTransferEnd())
        Post(WM_TRANSFER_END, 0, 0);
}

void CKTVCommand::Post(unsigned message, WPARAM wParam, LPARAM lParam) const
{
    if (CMessageTarget* owner = m_pOwner.load())
        owner->PostMessage(message, wParam, lParam);
    else
        PostToView(message, wParam, lParam);
}
