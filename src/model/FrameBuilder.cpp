/*
 * Request builders first write a header and payload into the shared g_frame. BuildFrame then
 * copies that into a buffer sized for it, and SealFrame appends the XOR check byte and 0xAA; the
 * result is wrapped in a CSendData packet. Every request takes this path through BuildPacket, so
 * two builds must not interleave on g_frame. The item, block and system builders differ only in
 * the header fields and in where the payload comes from: the current image, a slot's image, or
 * global settings.
 */
#include "model/FrameBuilder.h"

#include <algorithm>

// Only the first four bytes are given here; the rest start at zero. FrameHeaderBytes rewrites all
// 14 header bytes on every packet.
std::array<BYTE, FRAME_HEADER_SIZE + FRAME_PAYLOAD_CAPACITY> g_frame = {FRAME_SYNC, FRAME_SYNC, FRAME_SYNC,
                                                                       FRAME_START};
const BYTE g_deviceAddress = 1;

namespace {
constexpr int READ_PAYLOAD_SIZE = 8;
// Each read request carries these 8 zero bytes as its payload.
constexpr std::array<BYTE, READ_PAYLOAD_SIZE> kZeroPayload{};
constexpr int OUTPUT_BASIC_ITEM = 31;
constexpr int OUTPUT_LINKED_LAST_ITEM = 33;

bool IsByte(int value)
{
    return value >= 0 && value <= 0xFF;
}

bool IsSlot(int slot)
{
    return slot >= 0 && slot <= PRESET_SLOT_COUNT;
}

BYTE ToByte(int value)
{
    return static_cast<BYTE>(value);
}

// Output items carry the link flag, except the basic settings item and the
// items behind the crossover pair.
BYTE ItemLinkFlag(int type, int channel, int item)
{
    // Example: output item 32 of a linked channel gets flag 1. Item 31, item 34, and any item of
    // another type get 0.
    if (type != TYPE_OUTPUT || item == OUTPUT_BASIC_ITEM || item > OUTPUT_LINKED_LAST_ITEM)
        return 0;
    return ToByte(IsChannelLinked(channel));
}

std::unique_ptr<CSendData> BuildStatusPoll()
{
    return BuildPacket({CMD_READ, 0, TYPE_SYSTEM, SYS_STATUS, 0, 0}, kZeroPayload);
}

// Bytes of a block that a whole-block write sends.
int BlockSentSize(int type)
{
    // FindBlockLayout's result is dereferenced without a check, so the type must be one it knows.
    return type == TYPE_EFFECT ? EFFECT_SENT_SIZE : FindBlockLayout(type)->size;
}

bool IsReadableSystemValue(int index)
{
    // Load-defaults and factory-reset are write-only, and a negative SystemValueSize marks an
    // index with no known size.
    return index != SYS_LOAD_DEFAULTS && index != SYS_FACTORY_RESET && SystemValueSize(index) >= 0;
}

// The payload of a system value write; empty for an index that is not built.
std::vector<BYTE> SystemWritePayload(int index, int slot)
{
    switch (index) {
    case SYS_PRESET_NAME: {
        // The slot's name field is sent as NAME_SENT_CHARS bytes plus a terminating 0.
        const BYTE* name = ImageAt(slot) + NAME_OFFSET;
        std::vector<BYTE> payload(name, name + NAME_SENT_CHARS);
        payload.push_back(0);
        return payload;
    }
    case SYS_SETTINGS:
        return {g_inputSettings.begin(), g_inputSettings.end()};
    case SYS_ADVANCED: {
        std::vector<BYTE> payload(g_masterSettings.begin(), g_masterSettings.end());
        // Only the copy is changed: the advanced byte goes out as 0 while the agreed byte is 0,
        // and g_masterSettings keeps its value.
        if (payload[MASTER_ADVANCED_AGREED] == 0)
            payload[MASTER_ADVANCED] = 0;
        return payload;
    }
    case SYS_OUTPUT_MAP:
        return {g_savedSpeakerTypes.begin(), g_savedSpeakerTypes.end()};
    case SYS_PRESET_NUMBER:
        return {ToByte(g_curPresetNo.load())};
    case SYS_MODE_TABLE:
        return {g_modeTable.begin(), g_modeTable.end()};
    case SYS_FACTORY_RESET: {
        std::vector<BYTE> payload{0};
        // A leading 0, then every input-settings byte except the last, so the payload is as long
        // as the input settings.
        payload.insert(payload.end(), g_inputSettings.begin(), g_inputSettings.end() - 1);
        return payload;
    }
    default:
        return {};
    }
}
} // namespace

BYTE XorBytes(std::span<const BYTE> bytes)
{
    BYTE check = 0;
    for (BYTE b : bytes)
        check ^= b;
    return check;
}

BYTE FrameCheckByte(std::span<const BYTE> frame)
{
    if (frame.size() < FRAME_OVERHEAD)
        return 0;
    // The XOR runs from the command byte to the byte before the check byte. For a 20-byte frame
    // that is bytes 4..17; sync, start, check and end bytes are excluded.
    return XorBytes(frame.subspan(FRAME_COMMAND, frame.size() - FRAME_COMMAND - 2));
}

bool BuildFrame(std::span<BYTE> frame)
{
    // The length is read little-endian from g_frame itself, so g_frame's header must already
    // describe the payload being framed.
    const int payloadLength = g_frame[FRAME_LENGTH] | g_frame[FRAME_LENGTH + 1] << 8;
    if (payloadLength > FRAME_PAYLOAD_CAPACITY || frame.size() != std::size_t(FRAME_OVERHEAD + payloadLength))
        return false;
    // Header and payload are copied together, and SealFrame fills the two bytes left after them.
    std::copy_n(g_frame.begin(), FRAME_HEADER_SIZE + payloadLength, frame.begin());
    SealFrame(frame);
    return true;
}

std::array<BYTE, FRAME_HEADER_SIZE> FrameHeaderBytes(const FrameHeader& header, int payloadLength)
{
    return {FRAME_SYNC,     FRAME_SYNC,      FRAME_SYNC,  FRAME_START,
            header.command, g_deviceAddress, header.slot, header.type,
            header.index,   header.subCode,  header.linkFlag, 0,
            ToByte(payloadLength & 0xFF), ToByte(payloadLength >> 8)};
}

void SealFrame(std::span<BYTE> frame)
{
    frame[frame.size() - 2] = FrameCheckByte(frame);
    frame[frame.size() - 1] = FRAME_END;
}

std::unique_ptr<CSendData> BuildPacket(const FrameHeader& header, std::span<const BYTE> payload)
{
    // The size is checked before anything is written, so an oversized payload leaves g_frame
    // unchanged.
    if (payload.size() > std::size_t(FRAME_PAYLOAD_CAPACITY))
        return nullptr;
    const int n = static_cast<int>(payload.size());
    const auto fields = FrameHeaderBytes(header, n);
    std::copy(fields.begin(), fields.end(), g_frame.begin());
    std::copy(payload.begin(), payload.end(), g_frame.begin() + FRAME_HEADER_SIZE);

    // The buffer is sized exactly as BuildFrame requires, so its size check passes and its result
    // can be ignored.
    CSendData::Buffer buffer(FRAME_OVERHEAD + n);
    BuildFrame(buffer);
    auto packet = std::make_unique<CSendData>();
    packet->SetBuffer(std::move(buffer));
    return packet;
}

std::unique_ptr<CSendData> BuildItemWritePacket(int type, int channel, int item)
{
    if (type == ITEM_STATUS_POLL)
        return BuildStatusPoll();
    // The microphone and effect blocks exist once; their channel byte is sent
    // as given but does not select the source.
    const int sourceChannel = type == TYPE_MIC || type == TYPE_EFFECT ? 0 : channel;
    // Items always come from the current image (slot 0). The channel is range-checked only after
    // the lookup, because it also goes into a header byte.
    const BYTE* source = ItemAt(0, type, sourceChannel, item);
    if (!source || !IsByte(channel))
        return nullptr;
    return BuildPacket({CMD_WRITE, 0, ToByte(type), ToByte(channel), ToByte(item), ItemLinkFlag(type, channel, item)},
                       {source, ITEM_SIZE});
}

std::unique_ptr<CSendData> BuildBlockWritePacket(int slot, int type, int channel, int fromCurrent, int)
{
    // With fromCurrent the data comes from the current image, but `slot` is still sent in the
    // header, so it must be a valid slot either way.
    const BYTE* source = BlockAt(fromCurrent ? 0 : slot, type, channel);
    if (!source || !IsSlot(slot))
        return nullptr;
    const BYTE linkFlag = type == TYPE_OUTPUT ? ToByte(IsChannelLinked(channel)) : 0;
    auto packet = BuildPacket({CMD_WRITE, ToByte(slot), ToByte(type), ToByte(channel), 0, linkFlag},
                              {source, std::size_t(BlockSentSize(type))});
    // Sending music or output settings from the current image sets g_presetModified, which makes
    // the preset-name step run in later cycles.
    if (fromCurrent && (type == TYPE_MUSIC || type == TYPE_OUTPUT))
        g_presetModified = 1;
    return packet;
}

std::unique_ptr<CSendData> BuildBlockReadPacket(int slot, int type, int channel, int intoCurrent, int)
{
    if (!BlockAt(slot, type, channel))
        return nullptr;
    // Example: slot 3 with intoCurrent gives sub-code 0. Slot 0, or intoCurrent 0, gives
    // READ_TO_SLOT.
    const BYTE subCode = intoCurrent && slot != 0 ? 0 : READ_TO_SLOT;
    return BuildPacket({CMD_READ, ToByte(slot), ToByte(type), ToByte(channel), subCode, 0}, kZeroPayload);
}

std::unique_ptr<CSendData> BuildSystemReadPacket(int index, int slot)
{
    if (!IsReadableSystemValue(index) || !IsSlot(slot))
        return nullptr;
    return BuildPacket({CMD_READ, ToByte(slot), TYPE_SYSTEM, ToByte(index), 0, 0}, kZeroPayload);
}

std::unique_ptr<CSendData> BuildSystemWritePacket(int index, int slot)
{
    if (!IsSlot(slot))
        return nullptr;
    // An empty payload means SystemWritePayload does not build this index.
    const std::vector<BYTE> payload = SystemWritePayload(index, slot);
    if (payload.empty())
        return nullptr;
    return BuildPacket({CMD_WRITE, ToByte(slot), TYPE_SYSTEM, ToByte(index), 0, 0}, payload);
}
