// Arbitrary bytes through both preset-file readers: as they come, behind the
// right magic (the input repeated to fill the file), and written over a file
// saved at start-up (the first two bytes choose where, so single fields take
// any value). A file is either refused with nothing changed, or loaded; a file
// of the whole format behind its magic always loads, whatever its values. A
// save of what was loaded loads back to the same images, system values and
// records, and saves again to the same bytes.
#include "../tests/support/PresetState.h"
#include "FuzzCheck.h"

#include "model/PresetFile.h"
#include "model/StartupDefaults.h"

#include <algorithm>
#include <array>
#include <string_view>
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
    const std::string_view magic = PresetFileMagic(kind);
    std::vector<BYTE> file{static_cast<BYTE>(magic.size())};
    file.insert(file.end(), magic.begin(), magic.end());
    for (std::size_t i = 0; file.size() < PresetFileSize(kind); ++i)
        file.push_back(data[i % size]);
    return file;
}

// Saved before any load changed the model.
const std::vector<BYTE>& StartupFile(PresetFileKind kind)
{
    static const std::array<std::vector<BYTE>, 2> files = {
        StorePresetFileBytes(Model(), PresetFileKind::Preset).bytes,
        StorePresetFileBytes(Model(), PresetFileKind::AllPresets).bytes,
    };
    return files[kind == PresetFileKind::Preset ? 0 : 1];
}

std::vector<BYTE> OverStartupFile(PresetFileKind kind, const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> file = StartupFile(kind);
    const std::size_t at = (data[0] | std::size_t{data[1]} << 8) % file.size();
    std::copy_n(data + 2, std::min(size - 2, file.size() - at), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

// The magic in its stored form, then the whole content.
bool IsWellFormed(PresetFileKind kind, std::span<const BYTE> file)
{
    const std::string_view magic = PresetFileMagic(kind);
    return file.size() >= PresetFileSize(kind) && file[0] == static_cast<BYTE>(magic.size()) &&
           std::equal(magic.begin(), magic.end(), file.begin() + 1);
}

void LoadSaveLoad(PresetFileKind kind, std::span<const BYTE> file)
{
    CKTV_Data& model = Model();
    const PresetState before = CapturePresetState(model);
    if (!LoadPresetFileBytes(model, kind, file)) {
        CHECK(!IsWellFormed(kind, file));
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
        StartupFile(kind);
        LoadSaveLoad(kind, {data, size});
        if (size > 0)
            LoadSaveLoad(kind, BehindMagic(kind, data, size));
        if (size > 2)
            LoadSaveLoad(kind, OverStartupFile(kind, data, size));
    }
    return 0;
}
