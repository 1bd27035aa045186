/*
 * Holds the amplifier's memory, a current image plus one image per preset slot and the
 * system-value arrays, and turns each request frame into one reply frame. Answer dispatches on the
 * command byte. Reads go through SystemValue or copy a block out of an image, writes go through
 * WriteSystemValue or WriteBlockOrItem, and anything unknown or out of range becomes a refusal.
 * FillImage generates the factory images from the constants below, and slot 0 is a copy of the
 * recalled preset. Once KeepMemoryIn has set a state file, every answer is followed by a save.
 */
#include "amp-sim/AmpModel.h"

#include "amp-sim/AmpFrame.h"
#include "link/FrameAssembler.h"
#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The amplifier's own factory presets: one name per slot; the current image
// starts as a copy of slot 1, which is the recalled preset.
constexpr std::array<const char*, PRESET_SLOT_COUNT> kPresetNames = {"Rock", "Pop", "Jazz", "Club", "Vocal", "Bass"};
// LoadFactoryDefaults copies this slot's image into slot 0 and reports this slot as the preset
// number.
constexpr int kRecalledPreset = 1;

// 31 bands at the third-octave centres, 0 dB, a third of an octave wide.
constexpr std::array<std::uint16_t, 31> kBandFrequencies = {
    20,  25,  31,  40,  50,  63,  80,  100,  125,  160,  200,  250,  315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
constexpr std::uint16_t kGainCodeFlat = 600;
constexpr std::uint16_t kThirdOctaveBandwidth = 28;
constexpr std::uint16_t kLowestFrequency = 20;
constexpr std::uint16_t kHighestFrequency = 20000;

// Status bytes: power on, no protection, 45 °C, 14.4 V; byte 14 is always
// the input source of the input settings.
constexpr std::array<BYTE, CAmpModel::STATUS_BYTES> kStatusDefaults = {1, 0, 95, 144};

// LoadFactoryDefaults copies this array whole. Its byte 0 also shows up as status byte 14 on every
// status read.
constexpr std::array<BYTE, SETTINGS_SIZE> kInputSettingsDefaults = {0, 0, 3, 0, 255, 55, 108, 3};
constexpr std::array<BYTE, SETTINGS_SIZE> kMasterSettingsDefaults = {60, 0, 0, 0, 0, 0, 1, 0};

constexpr int kFullMix = 100;
constexpr int kLevelStepPerSlot = 20; // each preset plays a little quieter: its blocks differ

// Inclusive range of system-type write indexes that AnswerWrite hands to AnswerFirmwareStep.
constexpr int kFirstFirmwareKind = 54;
constexpr int kLastFirmwareKind = 59;

// Zero-fills the field, then copies at most size - 1 characters, so the text always ends in a zero
// byte; with size 4, "Rock" is stored as "Roc".
void PutText(BYTE* at, const char* text, std::size_t size)
{
    std::memset(at, 0, size);
    std::memcpy(at, text, std::min(std::strlen(text), size - 1));
}

// Writes count ITEM_SIZE items from the block start: centre frequency, flat gain code and
// third-octave width as 16-bit values. count must not exceed the 31 table entries.
void PutBands(BYTE* block, int count)
{
    for (int band = 0; band < count; ++band) {
        BYTE* item = block + ITEM_SIZE * band;
        PutInt16(item, kBandFrequencies[static_cast<std::size_t>(band)]);
        PutInt16(item + 2, kGainCodeFlat);
        PutInt16(item + 4, kThirdOctaveBandwidth);
    }
}

// The crossover item at `crossover`: the whole band passes.
void PutPassBand(BYTE* crossover)
{
    // Only the two frequency fields are set; every other crossover byte keeps the 0 left by
    // FillImage's fill.
    PutInt16(crossover + CrossoverItem::kHighPass + CrossoverItem::kFreq, kLowestFrequency);
    PutInt16(crossover + CrossoverItem::kLowPass + CrossoverItem::kFreq, kHighestFrequency);
}

// slot must be 1..PRESET_SLOT_COUNT: it indexes kPresetNames at slot - 1 and sets the out level.
void FillImage(CImage& image, int slot)
{
    image.fill(0);
    PutText(image.data() + NAME_OFFSET, kPresetNames[static_cast<std::size_t>(slot - 1)], NAME_SIZE);
    // Effect and mic blocks get 8 and 9 flat bands; music and out blocks get all 31.
    PutBands(image.data() + EFFECT_OFFSET, 8);
    PutBands(image.data() + MIC_OFFSET, 9);
    char name[16];
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        BYTE* block = image.data() + MUSIC_OFFSET + MUSIC_SIZE * i;
        PutBands(block, 31);
        block[MusicBlock::kOn] = 1;
        PutPassBand(block + MusicBlock::kCrossover);
        std::snprintf(name, sizeof name, "IN%d", i + 1);
        PutText(block + MusicBlock::kName, name, MusicBlock::kNameSize);
    }
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* block = image.data() + OUT_OFFSET + OUT_SIZE * i;
        PutBands(block, 31);
        block[OutBlock::kOn] = 1;
        // The level is 600 - 20 × slot: slot 1 gives 580 and slot 6 gives 480, so each preset's
        // out blocks differ.
        PutInt16(block + OutBlock::kLevel, 600 - kLevelStepPerSlot * slot);
        PutPassBand(block + OutBlock::kCrossover);
        // Outputs 1..8 play high-level inputs 1..8, output 9 BLE-L, output 10 AUX1.
        const int mixByte = i < 8 ? OutBlock::kHiMix + i : (i == 8 ? OutBlock::kMixBleL : OutBlock::kMixAux1);
        // i 0..7 sets high-level mix byte i, i 8 sets the BLE-L byte, and every later i sets the
        // AUX1 byte, each to full mix.
        block[mixByte] = kFullMix;
        PutInt16(block + OutBlock::kThreshold, 420);
        PutInt16(block + OutBlock::kAttack, 56);
        PutInt16(block + OutBlock::kRelease, 100);
        std::snprintf(name, sizeof name, "OUT%d", i + 1);
        PutText(block + OutBlock::kName, name, OutBlock::kNameSize);
    }
}

// A view into the request's own buffer, valid only while the request lives.
std::span<const BYTE> PayloadOf(const CFrameAssembler& request)
{
    return {request.Payload(), static_cast<std::size_t>(request.PayloadLength())};
}

// Slot 0 (the current image) counts here, so reads and writes may target it directly.
bool IsSlot(int slot) { return slot >= 0 && slot <= PRESET_SLOT_COUNT; }

// Bytes a whole-block write of this type carries.
int BlockWriteSize(const BlockLayout& layout, int type)
{
    // An effect block write carries EFFECT_SENT_SIZE bytes, not the layout size. WriteBlockOrItem
    // copies those from the block start and keeps the rest.
    return type == TYPE_EFFECT ? EFFECT_SENT_SIZE : layout.size;
}

template <std::size_t N>
bool CopyExact(std::array<BYTE, N>& to, std::span<const BYTE> payload)
{
    // A wrong size leaves the array untouched and the write is refused.
    if (payload.size() != N)
        return false;
    std::copy(payload.begin(), payload.end(), to.begin());
    return true;
}
} // namespace

std::vector<BYTE> CAmpModel::Answer(const CFrameAssembler& request)
{
    std::vector<BYTE> reply;
    switch (request.Code()) {
    case CMD_READ: reply = AnswerRead(request); break;
    case CMD_WRITE: reply = AnswerWrite(request); break;
    default: reply = Refusal(request); break;
    }
    // Saved after every answer, reads and refusals included; only KeepMemoryIn sets m_stateFile.
    if (m_stateFile)
        m_stateFile->Save(*this);
    return reply;
}

std::vector<BYTE> CAmpModel::Reply(BYTE code, const CFrameAssembler& request, std::span<const BYTE> payload)
{
    // Slot, type, index and sub-code are cast to BYTE, so only their low 8 bits are echoed.
    const FrameHeader header = {code,
                                static_cast<BYTE>(request.Slot()),
                                static_cast<BYTE>(request.Type()),
                                static_cast<BYTE>(request.Index()),
                                static_cast<BYTE>(request.SubCode()),
                                0};
    return EncodeFrame(header, payload);
}

void CAmpModel::LoadFactoryDefaults()
{
    // The slots are filled before slot 0 is copied from the recalled one; copying first would take
    // the old image.
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        FillImage(Image(slot), slot);
    m_images[0] = m_images[kRecalledPreset];
    m_nPresetNumber = kRecalledPreset;
    m_inputSettings = kInputSettingsDefaults;
    m_masterSettings = kMasterSettingsDefaults;
    m_speakerTypes.fill(0);
    m_modeTable.fill(0);
    m_status = kStatusDefaults;
}

void CAmpModel::KeepMemoryIn(std::filesystem::path file)
{
    // Loading right after emplacing replaces the constructor's defaults with the file's contents.
    // A later call switches to the new file and loads from it.
    m_stateFile.emplace(std::move(file));
    m_stateFile->Load(*this);
}

void CAmpModel::SetVersion(std::string_view text)
{
    m_version.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), m_version.size()), m_version.begin());
}

std::vector<BYTE> CAmpModel::AnswerRead(const CFrameAssembler& request)
{
    std::vector<BYTE> payload;
    // System reads get no slot check here. A block read needs a known type, a slot
    // 0..PRESET_SLOT_COUNT and a channel index below layout->channels.
    if (request.Type() == TYPE_SYSTEM) {
        payload = SystemValue(request.Index(), request.Slot());
    } else if (const BlockLayout* layout = FindBlockLayout(request.Type());
               layout && IsSlot(request.Slot()) && request.Index() < layout->channels) {
        // A recall copies the block into slot 0 first; the reply still reads the requested slot,
        // which holds the same bytes.
        LoadPresetBlock(request, *layout);
        const BYTE* block = Image(request.Slot()).data() + layout->offset + layout->size * request.Index();
        payload.assign(block, block + layout->size);
    }
    if (payload.empty())
        return Refusal(request);
    return Reply(REPLY_DATA, request, payload);
}

void CAmpModel::LoadPresetBlock(const CFrameAssembler& request, const BlockLayout& layout)
{
    const int slot = request.Slot();
    // A slot-0 read, or one carrying the READ_TO_SLOT sub-code, only reads; nothing is recalled.
    if (slot == 0 || request.SubCode() == READ_TO_SLOT)
        return;
    const auto at = static_cast<std::ptrdiff_t>(layout.offset + layout.size * request.Index());
    // Only this one block reaches the current image, yet the preset number switches to slot at
    // once.
    std::copy_n(Image(slot).begin() + at, layout.size, Image(0).begin() + at);
    m_nPresetNumber = slot;
}

// The payload of a system value read; empty for one the amplifier does not have.
std::vector<BYTE> CAmpModel::SystemValue(int index, int slot)
{
    switch (index) {
    case SYS_HANDSHAKE: return {0};
    case SYS_VERSION: return {m_version.begin(), m_version.end()};
    case SYS_PRESET_NAME: {
        // Slot 0 is allowed here and returns the current image's name.
        if (!IsSlot(slot))
            return {};
        const BYTE* name = Image(slot).data() + NAME_OFFSET;
        return {name, name + NAME_SIZE};
    }
    case SYS_PRESET_NUMBER: return {static_cast<BYTE>(m_nPresetNumber)};
    case SYS_SETTINGS: return {m_inputSettings.begin(), m_inputSettings.end()};
    case SYS_STATUS: {
        std::vector<BYTE> status(m_status.begin(), m_status.end());
        // Byte 14 is not stored: it mirrors input settings byte 0, so a settings write changes the
        // next status read.
        status[STATUS_INPUT_SOURCE] = m_inputSettings[0];
        return status;
    }
    case SYS_ADVANCED: return {m_masterSettings.begin(), m_masterSettings.end()};
    case SYS_OUTPUT_MAP: return {m_speakerTypes.begin(), m_speakerTypes.end()};
    case SYS_MODE_TABLE: return {m_modeTable.begin(), m_modeTable.end()};
    default: return {};
    }
}

std::vector<BYTE> CAmpModel::AnswerWrite(const CFrameAssembler& request)
{
    const bool system = request.Type() == TYPE_SYSTEM;
    // Firmware-index writes never change memory here; AnswerFirmwareStep refuses them.
    if (system && request.Index() >= kFirstFirmwareKind && request.Index() <= kLastFirmwareKind)
        return AnswerFirmwareStep(request);
    const bool applied = system ? WriteSystemValue(request) : WriteBlockOrItem(request);
    return applied ? Reply(REPLY_OK, request) : Refusal(request);
}

// An 8-byte payload is one item (its number in the sub-code byte); a payload
// of the block's size is the whole block.
bool CAmpModel::WriteBlockOrItem(const CFrameAssembler& request)
{
    const BlockLayout* layout = FindBlockLayout(request.Type());
    if (!layout || !IsSlot(request.Slot()) || request.Index() >= layout->channels)
        return false;
    BYTE* block = Image(request.Slot()).data() + layout->offset + layout->size * request.Index();
    const int n = request.PayloadLength();
    // The item case is tested before the whole-block size, with the sub-code as item number:
    // sub-code 3 writes bytes 24..31 of the block.
    if (n == ITEM_SIZE && request.SubCode() < layout->items) {
        std::memcpy(block + ITEM_SIZE * request.SubCode(), request.Payload(), ITEM_SIZE);
        return true;
    }
    if (n == BlockWriteSize(*layout, request.Type())) {
        std::memcpy(block, request.Payload(), static_cast<std::size_t>(n));
        return true;
    }
    // Any other length, or an item number at or past layout->items, is refused with the block
    // unchanged.
    return false;
}

bool CAmpModel::WriteSystemValue(const CFrameAssembler& request)
{
    const std::span<const BYTE> payload = PayloadOf(request);
    switch (request.Index()) {
    case SYS_PRESET_NAME: {
        // The payload must be NAME_SIZE bytes, yet only the first NAME_SENT_CHARS are kept, with a
        // zero put after them.
        if (!IsSlot(request.Slot()) || payload.size() != NAME_SIZE)
            return false;
        BYTE* name = Image(request.Slot()).data() + NAME_OFFSET;
        std::copy_n(payload.begin(), NAME_SENT_CHARS, name);
        name[NAME_SENT_CHARS] = 0;
        return true;
    }
    case SYS_SETTINGS:
        return CopyExact(m_inputSettings, payload);
    case SYS_ADVANCED: return CopyExact(m_masterSettings, payload);
    case SYS_OUTPUT_MAP: return CopyExact(m_speakerTypes, payload);
    case SYS_MODE_TABLE: return CopyExact(m_modeTable, payload);
    case SYS_PRESET_NUMBER:
        // 0..PRESET_SLOT_COUNT is accepted. Only the number changes; no block is copied into the
        // current image.
        if (payload.size() != 1 || payload[0] > PRESET_SLOT_COUNT)
            return false;
        m_nPresetNumber = payload[0];
        return true;
    case SYS_LOAD_DEFAULTS:
    case SYS_FACTORY_RESET:
        // Both indexes reset every image and system value, but only when the payload has the size
        // SystemValueSize gives for that index. The version stays.
        if (payload.size() != static_cast<std::size_t>(SystemValueSize(request.Index())))
            return false;
        LoadFactoryDefaults();
        return true;
    default: return false;
    }
}

// The firmware loader (wake-up, HEXApply, the image blocks, HEXEnd) answers
// here once it is simulated; until then every step is refused.
std::vector<BYTE> CAmpModel::AnswerFirmwareStep(const CFrameAssembler& request)
{
    return Refusal(request);
}
