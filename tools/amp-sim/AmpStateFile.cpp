/*
 * Converts the amplifier model's memory to one flat byte string and back, and keeps that string in
 * a file. Encode and Decode both walk the memory through ForEachPart, so writing and reading
 * follow the same order. Load decodes the file and remembers the bytes it read. Save writes only
 * when the encoded memory differs from those remembered bytes, and it reports a run of failed
 * writes once.
 */
#include "amp-sim/AmpStateFile.h"

#include "amp-sim/AmpModel.h"
#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <utility>

namespace {

constexpr std::string_view kTag = "amp-sim memory 1\n";

// The parts of the memory in the order the file holds them, behind the tag
// and the preset number byte.
template <class Model, class Visit>
void ForEachPart(Model& model, Visit&& visit)
{
    // The bound is inclusive, so PRESET_SLOT_COUNT + 1 images are visited; this matches the
    // (PRESET_SLOT_COUNT + 1) * IMAGE_SIZE term in kStateSize.
    for (int slot = 0; slot <= PRESET_SLOT_COUNT; ++slot)
        visit(std::span(model.Image(slot)));
    visit(std::span(model.InputSettings()));
    visit(std::span(model.MasterSettings()));
    visit(std::span(model.SpeakerTypes()));
    visit(std::span(model.ModeTable()));
}

// Must stay in step with ForEachPart, because Decode rejects any other length and then copies
// exactly this many bytes. The two settings parts count SETTINGS_SIZE each.
constexpr std::size_t kStateSize = kTag.size() + 1 + (PRESET_SLOT_COUNT + 1) * IMAGE_SIZE + 2 * SETTINGS_SIZE +
                                   SPEAKER_TYPE_BYTES + MODE_TABLE_SIZE;

} // namespace

std::string CAmpStateFile::Encode(const CAmpModel& model)
{
    std::string bytes(kTag);
    bytes += static_cast<char>(model.PresetNumber());
    ForEachPart(model, [&](std::span<const BYTE> part) { bytes.append(part.begin(), part.end()); });
    return bytes;
}

bool CAmpStateFile::Decode(std::string_view bytes, CAmpModel& model)
{
    // Because of the exact size check, every copy_n below stays inside bytes.
    if (bytes.size() != kStateSize || !bytes.starts_with(kTag))
        return false;
    const auto presetNumber = static_cast<BYTE>(bytes[kTag.size()]);
    if (presetNumber > PRESET_SLOT_COUNT)
        return false;
    // Both checks run before this line, so a rejected input leaves model untouched.
    model.SetPresetNumber(presetNumber);
    std::size_t at = kTag.size() + 1;
    ForEachPart(model, [&](std::span<BYTE> part) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), part.size(), part.begin());
        at += part.size();
    });
    return true;
}

void CAmpStateFile::Load(CAmpModel& model)
{
    std::string bytes;
    const EFileRead read = ReadRegularFile(m_file, bytes, kStateSize);
    // On any failure m_saved stays as it was, so the first Save rewrites the file even if the
    // memory never changed.
    if (read == EFileRead::Read && Decode(bytes, model)) {
        m_saved = std::move(bytes);
        return;
    }
    if (read == EFileRead::Missing)
        std::cerr << "amp-sim: no memory in " << m_file << " yet; starting from the factory state\n";
    else
        std::cerr << "amp-sim: " << m_file << " is not amp-sim's memory; starting from the factory state\n";
}

void CAmpStateFile::Save(const CAmpModel& model)
{
    std::string bytes = Encode(model);
    if (bytes == m_saved)
        return;
    if (!WriteFileAtomically(m_file, bytes)) {
        // std::exchange returns the previous flag, so only the first failure in a run prints; a
        // later successful write clears the flag and re-arms the message.
        if (!std::exchange(m_bSaveFailed, true))
            std::cerr << "amp-sim: cannot write its memory to " << m_file << '\n';
        return;
    }
    m_bSaveFailed = false;
    m_saved = std::move(bytes);
}
