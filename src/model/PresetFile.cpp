#include "model/PresetFile.h"

#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "platform/core/IoLock.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using Settings = std::array<BYTE, SETTINGS_SIZE>;

// The system values of the all-presets file, byte by byte in file order. The
// input source comes twice; on loading the second one counts.
struct SystemByte {
    Settings* values;
    int index;
};

const SystemByte kSystemBytes[ALL_PRESETS_SYSTEM_SIZE] = {
    {&g_inputSettings, 0},     {&g_masterSettings, 2},    {&g_masterSettings, 0},    {&g_masterSettings, 1},
    {&g_inputSettings, 1},     {&g_masterSettings, 3},    {&g_inputSettings, 0},     {&g_inputSettings, 3},
    {&g_inputSettings, 4},     {&g_inputSettings, 5},     {&g_inputSettings, 6},     {&g_inputSettings, 7},
    {&g_masterSettings, 4},    {&g_masterSettings, 5},    {&g_masterSettings, 6},    {&g_savedSpeakerTypes, 0},
    {&g_savedSpeakerTypes, 1}, {&g_savedSpeakerTypes, 2}, {&g_savedSpeakerTypes, 3}, {&g_savedSpeakerTypes, 4},
    {&g_savedSpeakerTypes, 5}, {&g_savedSpeakerTypes, 6}, {&g_savedSpeakerTypes, 7},
};
constexpr int kSourceCount = 4;

// Bit s set: the amplifier variant has no input source s (0 Optical, 2 Bluetooth),
// so a loaded source s gives way to the input currently selected.
constexpr unsigned kSourcesMissing[] = {0b0101, 0b0001, 0b0100};

// The archived magic's length field: at most 0xFF 0xFFFE 0xFF 0xFFFF and 32 bits.
constexpr std::size_t kLongestPrefix = 10;
constexpr int kWideCharSize = 2;

std::size_t ContentSize(PresetFileKind kind)
{
    return PresetFileSize(kind) - 1 - PresetFileMagic(kind).size();
}

// Reads little-endian fields from the front of a byte span.
class CByteCursor {
public:
    explicit CByteCursor(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> Take(std::size_t size)
    {
        if (m_bytes.size() - m_at < size)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint32_t{m_bytes[m_at + i]} << (8 * i);
        m_at += size;
        return value;
    }
    std::size_t Position() const { return m_at; }

private:
    std::span<const BYTE> m_bytes;
    std::size_t m_at = 0;
};

struct ArchivedLength {
    std::uint32_t length;
    int charSize;
    std::size_t textAt;
};

// The length of the string at the start of the file; nothing when the file
// ends inside the length field. A 32-bit length of 0xFFFFFFFF (a longer form
// still) is returned as it stands and so matches no magic.
std::optional<ArchivedLength> ReadArchivedLength(std::span<const BYTE> file)
{
    CByteCursor cursor(file);
    int charSize = 1;
    auto length = cursor.Take(1);
    if (length == 0xFFu) {
        length = cursor.Take(2);
        if (length == 0xFFFEu) {
            charSize = kWideCharSize;
            length = cursor.Take(1);
            if (length == 0xFFu)
                length = cursor.Take(2);
        }
        if (length == 0xFFFFu)
            length = cursor.Take(4);
    }
    if (!length)
        return std::nullopt;
    return ArchivedLength{*length, charSize, cursor.Position()};
}

// Where the content starts after a matching magic; nothing when the magic is
// wrong in length or in any character, or the file ends inside it.
std::optional<std::size_t> MatchMagic(std::span<const BYTE> file, std::string_view magic)
{
    const auto form = ReadArchivedLength(file);
    if (!form || form->length != magic.size())
        return std::nullopt;
    const std::size_t textSize = magic.size() * form->charSize;
    if (file.size() - form->textAt < textSize)
        return std::nullopt;
    CByteCursor cursor(file.subspan(form->textAt, textSize));
    for (char c : magic)
        if (*cursor.Take(form->charSize) != static_cast<BYTE>(c))
            return std::nullopt;
    return form->textAt + textSize;
}

void FitInputSourceToVariant()
{
    const int variant = g_inputSettings[2];
    const int source = g_inputSettings[0];
    if (variant < static_cast<int>(std::size(kSourcesMissing)) && source < kSourceCount &&
        (kSourcesMissing[variant] >> source & 1))
        g_inputSettings[0] = static_cast<BYTE>(g_curInput.load() & 0xFF);
}

// The slots 1..6, then the current image.
std::array<CImage*, PRESET_SLOT_COUNT + 1> ImagesInFileOrder()
{
    std::array<CImage*, PRESET_SLOT_COUNT + 1> images;
    for (int i = 0; i < PRESET_SLOT_COUNT; ++i)
        images[i] = &g_presetSlots[i];
    images[PRESET_SLOT_COUNT] = &g_curImage;
    return images;
}

void ApplyPreset(CKTV_Data& model, std::span<const BYTE> content)
{
    std::copy_n(content.begin(), IMAGE_SIZE, g_curImage.begin());
    FixTweeterHighPass();
    model.LoadFromImage(g_curImage, -1);
}

void ApplyAllPresets(CKTV_Data& model, std::span<const BYTE> content)
{
    const BYTE* at = content.data();
    for (CImage* image : ImagesInFileOrder()) {
        std::copy_n(at, IMAGE_SIZE, image->begin());
        at += IMAGE_SIZE;
    }
    for (const SystemByte& entry : kSystemBytes)
        (*entry.values)[entry.index] = *at++;
    g_masterSettings[MASTER_ADVANCED_AGREED] = g_masterSettings[MASTER_ADVANCED];
    model.LoadFromImage(g_curImage, -1);
    FitInputSourceToVariant();
}

} // namespace

std::string_view PresetFileMagic(PresetFileKind kind)
{
    return kind == PresetFileKind::Preset ? g_magicPreset : g_magicAllPresets;
}

std::size_t PresetFileSize(PresetFileKind kind)
{
    return kind == PresetFileKind::Preset ? PRESET_FILE_SIZE : ALL_PRESETS_FILE_SIZE;
}

std::size_t PresetFileReadLimit(PresetFileKind kind)
{
    return kLongestPrefix + kWideCharSize * PresetFileMagic(kind).size() + ContentSize(kind);
}

CPresetFileBytes StorePresetFileBytes(CKTV_Data& model, PresetFileKind kind)
{
    const std::string_view magic = PresetFileMagic(kind);
    CPresetFileBytes file;
    file.bytes.reserve(PresetFileSize(kind));
    file.bytes.push_back(static_cast<BYTE>(magic.size()));
    file.bytes.insert(file.bytes.end(), magic.begin(), magic.end());
    auto append = [&file](const CImage& image) { file.bytes.insert(file.bytes.end(), image.begin(), image.end()); };

    IoLockGuard lock(g_ioLock);
    file.namesStored = model.StoreToImage();
    if (kind == PresetFileKind::Preset) {
        append(g_curImage);
        return file;
    }
    for (const CImage* image : ImagesInFileOrder())
        append(*image);
    for (const SystemByte& entry : kSystemBytes)
        file.bytes.push_back((*entry.values)[entry.index]);
    return file;
}

bool LoadPresetFileBytes(CKTV_Data& model, PresetFileKind kind, std::span<const BYTE> file,
                         const std::function<void()>& whileLocked)
{
    const auto contentAt = MatchMagic(file, PresetFileMagic(kind));
    if (!contentAt || file.size() - *contentAt < ContentSize(kind))
        return false;
    const auto content = file.subspan(*contentAt, ContentSize(kind));

    IoLockGuard lock(g_ioLock);
    if (kind == PresetFileKind::Preset)
        ApplyPreset(model, content);
    else
        ApplyAllPresets(model, content);
    if (whileLocked)
        whileLocked();
    return true;
}
