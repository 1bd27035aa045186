#pragma once
// What loading a preset file may change: the images, the system values, and
// the records as they write themselves back. Shared by the preset-file tests
// and the fuzz target.
#include "model/KTV_Data.h"
#include "platform/core/IoLock.h"

#include <array>
#include <string>

struct PresetState {
    CImage current;
    std::array<CImage, PRESET_SLOT_COUNT> slots;
    std::array<BYTE, SETTINGS_SIZE> input, master;
    std::array<BYTE, SPEAKER_TYPE_BYTES> speakerTypes;
    CImage records;
};

inline PresetState CapturePresetState(CKTV_Data& model)
{
    IoLockGuard lock(g_ioLock);
    PresetState state{g_curImage, g_presetSlots, g_inputSettings, g_masterSettings, g_savedSpeakerTypes, {}};
    model.StoreToImage();
    state.records = g_curImage;
    g_curImage = state.current;
    return state;
}

// The parts in which two states differ, by name; empty when they agree.
inline std::string PresetStateDifferences(const PresetState& a, const PresetState& b)
{
    std::string parts;
    auto check = [&parts](bool same, const char* name) {
        if (!same)
            parts += std::string(parts.empty() ? "" : ", ") + name;
    };
    check(a.current == b.current, "current image");
    check(a.slots == b.slots, "slots");
    check(a.input == b.input, "input settings");
    check(a.master == b.master, "master settings");
    check(a.speakerTypes == b.speakerTypes, "speaker types");
    check(a.records == b.records, "records");
    return parts;
}
