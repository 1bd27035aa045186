// Arbitrary bytes through both preset-file readers, once as they come and once
// behind the right magic (the input repeated to fill the file): a file is
// either refused with nothing changed, or loaded; a save of what was loaded
// loads back to the same images, system values and records, and saves again
// to the same bytes.
#include "../tests/support/PresetState.h"
#include "FuzzCheck.h"

#include "model/PresetFile.h"
#include "model/StartupDefaults.h"

#include <vector>

namespace {

CKTV_Data& Model()
{
    static CKTV_Data* model = [] {
        InitAllData();
        return new CKTV_Data();
    }();
    return *model;
}

std::vector<BYTE> BehindMagic(PresetFileKind kind, const std::uint8_t* data, std::size_t size)
{
    const std::string_view magic = kind == PresetFileKind::Preset ? g_magicPreset : g_magicAllPresets;
    std::vector<BYTE> file{static_cast<BYTE>(magic.size())};
    file.insert(file.end(), magic.begin(), magic.end());
    for (std::size_t i = 0; file.size() < PresetFileSize(kind); ++i)
        file.push_back(data[i % size]);
    return file;
}

void LoadSaveLoad(PresetFileKind kind, std::span<const BYTE> file)
{
    CKTV_Data& model = Model();
    const PresetState before = CapturePresetState(model);
    if (!LoadPresetFileBytes(model, kind, file)) {
        CHECK(PresetStateDifferences(CapturePresetState(model), before).empty());
        return;
    }
    const std::vector<BYTE> saved = StorePresetFileBytes(model, kind).bytes;
    CHECK(saved.size() == PresetFileSize(kind));
    const PresetState afterSave = CapturePresetState(model);
    CHECK(LoadPresetFileBytes(model, kind, saved));
    CHECK(PresetStateDifferences(CapturePresetState(model), afterSave).empty());
    CHECK(StorePresetFileBytes(model, kind).bytes == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (PresetFileKind kind : {PresetFileKind::Preset, PresetFileKind::AllPresets}) {
        LoadSaveLoad(kind, {data, size});
        if (size > 0)
            LoadSaveLoad(kind, BehindMagic(kind, data, size));
    }
    return 0;
}
