/*
 * Defines the model storage declared in the header: the current image, the six preset slot images,
 * the system value arrays and the selection and flag atomics. The address helpers map a slot,
 * block type, channel and item to a byte inside one of those images, using the fixed BlockLayout
 * constants of each type. The reply store functions write received payloads into this storage
 * after checking their size and range. InitImageDefaults puts every table back to its start-up
 * value.
 */
#include "model/DataDefine.h"

#include <algorithm>
#include <cstring>

namespace {
// Start-up values of the two settings arrays, which InitImageDefaults copies back.
constexpr std::array<BYTE, SETTINGS_SIZE> kInputSettingsDefaults = {0, 0, 3, 0, 255, 55, 108, 3};
constexpr std::array<BYTE, SETTINGS_SIZE> kMasterSettingsDefaults = {60, 0, 0, 0, 0, 0, 1, 0};

// The microphone and effect blocks have one channel each, while music has six and output has ten.
constexpr BlockLayout kMicLayout{MIC_OFFSET, MIC_SIZE, 1, MIC_ITEMS};
constexpr BlockLayout kEffectLayout{EFFECT_OFFSET, EFFECT_SIZE, 1, EFFECT_ITEMS};
constexpr BlockLayout kMusicLayout{MUSIC_OFFSET, MUSIC_SIZE, MUSIC_COUNT, MUSIC_ITEMS};
constexpr BlockLayout kOutputLayout{OUT_OFFSET, OUT_SIZE, OUT_COUNT, OUT_ITEMS};

struct SystemValueEntry {
    int index;
    int size;
};
// The payload size of each system index, scanned linearly by SystemValueSize. The handshake
// carries no bytes.
constexpr std::array<SystemValueEntry, 11> kSystemValues = {{
    {SYS_PRESET_NAME, NAME_SIZE},
    {SYS_SETTINGS, SETTINGS_SIZE},
    {SYS_STATUS, STATUS_COUNT},
    {SYS_VERSION, VERSION_SIZE},
    {SYS_ADVANCED, SETTINGS_SIZE},
    {SYS_OUTPUT_MAP, SPEAKER_TYPE_BYTES},
    {SYS_PRESET_NUMBER, 1},
    {SYS_MODE_TABLE, MODE_TABLE_SIZE},
    {SYS_LOAD_DEFAULTS, 8},
    {SYS_FACTORY_RESET, 8},
    {SYS_HANDSHAKE, 0},
}};
} // namespace

CImage g_curImage{};
std::array<CImage, PRESET_SLOT_COUNT> g_presetSlots{};

std::array<BYTE, SETTINGS_SIZE> g_inputSettings = kInputSettingsDefaults;
std::array<int, STATUS_COUNT> g_deviceStatus{};
std::array<BYTE, VERSION_SIZE + 1> g_deviceVersion{};
std::array<BYTE, SETTINGS_SIZE> g_masterSettings = kMasterSettingsDefaults;
std::array<BYTE, SPEAKER_TYPE_BYTES> g_savedSpeakerTypes{};
std::atomic<int> g_curPresetNo{0};
std::array<BYTE, MODE_TABLE_SIZE> g_modeTable{};
// A reference into g_modeTable, so filling the table on reset also zeroes the mode index.
BYTE& g_modeIndex = g_modeTable[MODE_INDEX_OFFSET];

std::array<std::atomic<int>, OUT_COUNT> g_outLinkGroup{};
std::atomic<int> g_linkChanged{0};
std::array<CKTV_OutData*, OUT_COUNT> g_outChannels{};
CInputRouteTables g_inputRouteTables;
std::array<int, CURVE_CHANNELS> g_curveShown{};

// Out-of-range indexes read as 0 rather than touching the array.
int GetCurveShowFlag(int i)
{
    return i >= 0 && i < CURVE_CHANNELS ? g_curveShown[static_cast<size_t>(i)] : 0;
}

std::array<std::uint32_t, OUT_COUNT> g_outColors = OUTPUT_PALETTE;

std::atomic<int> g_curPage{1};
std::atomic<int> g_curOutput{0};
std::atomic<int> g_curInput{0};
std::atomic<int> g_curInputMode{0};

const char* const g_customPresetName = "Custom";
std::string g_lastSentPresetName;

std::array<std::atomic<int>, LINK_STATUS_COUNT> g_linkStatus{};
// An alias of status entry 3, so ClearNetStatus also clears it.
std::atomic<int>& g_tcpConnected = g_linkStatus[LINK_STATUS_TCP_CONNECTED];

std::atomic<int> g_presetModified{0};
std::atomic<int> g_transferBusy{0};
std::atomic<int> g_sendMasterPending{0};
std::atomic<int> g_sendInputPending{0};
std::atomic<int> g_sendNamePending{0};
std::atomic<int> g_versionHandshake{0};

const BlockLayout* FindBlockLayout(int type)
{
    // Only the four block types have layouts. TYPE_SYSTEM and every other value give null.
    switch (type) {
    case TYPE_MIC: return &kMicLayout;
    case TYPE_EFFECT: return &kEffectLayout;
    case TYPE_MUSIC: return &kMusicLayout;
    case TYPE_OUTPUT: return &kOutputLayout;
    default: return nullptr;
    }
}

BYTE* ImageAt(int slot)
{
    // Slot 0 is the current image, and slots 1..6 map to g_presetSlots[0..5].
    if (slot == 0)
        return g_curImage.data();
    if (slot < 1 || slot > PRESET_SLOT_COUNT)
        return nullptr;
    return g_presetSlots[slot - 1].data();
}

BYTE* BlockAt(int slot, int type, int channel)
{
    BYTE* image = ImageAt(slot);
    const BlockLayout* layout = FindBlockLayout(type);
    if (!image || !layout || channel < 0 || channel >= layout->channels)
        return nullptr;
    // The address is offset + size * channel. For example, output channel 2 of slot 0 is at 2024 +
    // 296 * 2 = 2616.
    return image + layout->offset + layout->size * channel;
}

BYTE* ItemAt(int slot, int type, int channel, int item)
{
    BYTE* block = BlockAt(slot, type, channel);
    if (!block || item < 0 || item >= FindBlockLayout(type)->items)
        return nullptr;
    // Items are 8 bytes apart, so music channel 1, item 3 is at 296 + 288 + 24 = 608.
    return block + ITEM_SIZE * item;
}

BYTE* ReplyBlockAt(int slot, int type, int channel, int subCode)
{
    if (type != TYPE_MUSIC && type != TYPE_OUTPUT)
        return nullptr;
    // The slot is checked before the target is chosen, so a bad slot fails even for a reply bound
    // for the current image.
    if (slot < 0 || slot > PRESET_SLOT_COUNT)
        return nullptr;
    // READ_TO_SLOT redirects only slots 1..6. Slot 0 and any other sub-code store into the current
    // image.
    const bool intoSlot = subCode == READ_TO_SLOT && slot >= 1;
    return BlockAt(intoSlot ? slot : 0, type, channel);
}

int SystemValueSize(int index)
{
    for (const auto& entry : kSystemValues)
        if (entry.index == index)
            return entry.size;
    return -1;
}

bool StorePresetNameReply(int slot, std::span<const BYTE> payload)
{
    BYTE* name = ImageAt(slot);
    if (!name)
        return false;
    // Exactly 15 name bytes are written. Of those, only the first 13 can come from the payload,
    // and each must be present and at least 0x20. Every other byte becomes 0, and byte 15 of the
    // field is left alone.
    for (int i = 0; i < NAME_SENT_CHARS; ++i) {
        const bool kept = i < NAME_RECEIVED_CHARS && i < static_cast<int>(payload.size());
        name[NAME_OFFSET + i] = kept && payload[i] >= 0x20 ? payload[i] : 0;
    }
    return true;
}

bool StoreMasterSettingsReply(std::span<const BYTE> payload)
{
    // Extra payload bytes are ignored.
    if (payload.size() < g_masterSettings.size())
        return false;
    std::copy_n(payload.begin(), g_masterSettings.size(), g_masterSettings.begin());
    // After each stored reply, the agreed copy in byte 7 matches the amplifier's byte 3.
    g_masterSettings[MASTER_ADVANCED_AGREED] = g_masterSettings[MASTER_ADVANCED];
    return true;
}

bool StorePresetNumberReply(int number)
{
    if (number < 0 || number > PRESET_SLOT_COUNT)
        return false;
    // A deleted slot has no name to give: the current name stays.
    const BYTE* slotName = number >= 1 ? ImageAt(number) + NAME_OFFSET : nullptr;
    // Copies the 15 sent characters only when the slot's first name byte is non-zero. Number 0 has
    // no slot and copies nothing.
    if (slotName && slotName[0] != 0)
        std::memcpy(g_curImage.data() + NAME_OFFSET, slotName, NAME_SENT_CHARS);
    // The number is stored even when no name was copied.
    g_curPresetNo = number;
    return true;
}

int IsChannelLinked(int ch)
{
    if (ch < 0 || ch >= OUT_COUNT)
        return 0;
    const int group = g_outLinkGroup[ch];
    // Group 0 is never a link, even when other outputs also have 0.
    if (group == 0)
        return 0;
    for (int other = 0; other < OUT_COUNT; ++other)
        if (other != ch && g_outLinkGroup[other] == group)
            return 1;
    return 0;
}

void ClearUsbStatus()
{
    // Entries 0..2 are the USB values.
    for (int i = 0; i < LINK_STATUS_TCP_CONNECTED; ++i)
        g_linkStatus[i] = 0;
}

void ClearNetStatus()
{
    // Entries 3..5 are the TCP values, g_tcpConnected among them.
    for (int i = LINK_STATUS_TCP_CONNECTED; i < LINK_STATUS_COUNT; ++i)
        g_linkStatus[i] = 0;
}

void ClearLinkStatus()
{
    ClearUsbStatus();
    ClearNetStatus();
}

void InitImageDefaults()
{
    // Zeroing the slot images also empties every slot name, so StorePresetNumberReply copies no
    // name until slots are read again.
    g_curImage.fill(0);
    for (auto& slot : g_presetSlots)
        slot.fill(0);

    g_inputSettings = kInputSettingsDefaults;
    g_masterSettings = kMasterSettingsDefaults;
    g_deviceStatus.fill(0);
    g_deviceVersion.fill(0);
    g_savedSpeakerTypes.fill(0);
    g_modeTable.fill(0);
    g_curPresetNo = 0;

    g_curPage = 1;
    g_curOutput = 0;
    g_curInput = 0;
    g_curInputMode = 0;
    g_lastSentPresetName.clear();

    for (auto& group : g_outLinkGroup)
        group = 0;
    g_linkChanged = 0;
    ClearLinkStatus();
    g_inputRouteTables.Reset();
    g_curveShown.fill(0);
    g_outColors = OUTPUT_PALETTE;

    // The pending and busy flags are cleared too, so no send or transfer stays requested across
    // the reset.
    for (auto* flag : {&g_presetModified, &g_transferBusy, &g_sendMasterPending, &g_sendInputPending,
                       &g_sendNamePending, &g_versionHandshake})
        *flag = 0;
}
