// The preset files of the PC, end to end in a temporary folder: loading (read,
// checks, record load) and saving (records written back, atomic write) of the
// single-preset and the all-presets file, every element of the images active.
#include "../BusyImage.h"

#include "shell/QRV410Doc.h"
#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using Archive = CQRV410Doc::Archive;

struct PresetFileSetUp {
    PresetFileSetUp()
    {
        const CImage image = BusyImage();
        for (CImage& slot : g_presetSlots)
            slot = image;
        g_curImage = image;
        doc.m_ktvData.LoadFromImage(g_curImage, -1);
    }
    ~PresetFileSetUp() { std::filesystem::remove_all(folder); }

    CQRV410Doc doc;
    std::filesystem::path folder = MakePrivateTestDir("bench");
};

CQRV410Doc::Result Serialize(CQRV410Doc& doc, PresetFileKind kind, Archive archive, const std::filesystem::path& file)
{
    return kind == PresetFileKind::Preset ? doc.SerializePreset(archive, file) : doc.SerializeAllPresets(archive, file);
}

void BM_SavePresetFile(benchmark::State& state)
{
    const auto kind = static_cast<PresetFileKind>(state.range(0));
    PresetFileSetUp setUp;
    for (auto _ : state)
        if (Serialize(setUp.doc, kind, Archive::Store, setUp.folder / "a").status != CQRV410Doc::Status::Done)
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SavePresetFile)->ArgName("all")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadPresetFile(benchmark::State& state)
{
    const auto kind = static_cast<PresetFileKind>(state.range(0));
    PresetFileSetUp setUp;
    Serialize(setUp.doc, kind, Archive::Store, setUp.folder / "a");
    for (auto _ : state)
        if (Serialize(setUp.doc, kind, Archive::Load, setUp.folder / "a").status != CQRV410Doc::Status::Done)
            state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadPresetFile)->ArgName("all")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
