// Preset files whose images and system values hold any bytes, as a backup of
// an amplifier may (erased slots, values the editors never write), load
// through the main view with the real output page into the simulated
// amplifier: no message, the amplifier gets the file's blocks, and every
// output is shown and drawn.
#include "e2e/gui/PageViewFixture.h"
#include "e2e/gui/SyncE2eSupport.h"

#include "model/PresetFile.h"
#include "pages/output/OutputDlg.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace {

class PresetFileValuesE2eTest : public PageViewTest {};

// A file stored from the model, its images and system values replaced.
std::vector<BYTE> FileOfBytes(CKTV_Data& model, PresetFileKind kind, const std::function<BYTE()>& next)
{
    std::vector<BYTE> file = StorePresetFileBytes(model, kind).bytes;
    const std::size_t magic = 1 + PresetFileMagic(kind).size(); // the length byte and the text
    std::generate(file.begin() + static_cast<long>(magic), file.end(), next);
    return file;
}

// Slot 1..6 of an all-presets file.
CImage SlotOf(const std::vector<BYTE>& file, int slot)
{
    CImage image;
    const std::size_t magic = 1 + PresetFileMagic(PresetFileKind::AllPresets).size();
    std::copy_n(file.begin() + static_cast<long>(magic + (slot - 1) * IMAGE_SIZE), IMAGE_SIZE, image.begin());
    return image;
}

} // namespace

TEST_F(PresetFileValuesE2eTest, ABackupOfAnyBytesLoadsIntoTheAmplifierAndEveryOutputIsDrawn)
{
    ModalWatchdog().SetLimit(kSyncLimitMs);
    CAmpSimulator amp;
    CViewHarness harness({.usbPlugged = true, .startTcp = false}, &amp);
    ASSERT_TRUE(harness.Open());
    ASSERT_TRUE(WaitSynchronised(amp));
    ASSERT_TRUE(WaitIdle(amp));
    CQRV410View& view = harness.View();
    auto* page = dynamic_cast<COutputDlg*>(view.m_pageOutput.get());
    ASSERT_NE(page, nullptr);
    const std::string folder = MakePrivateTestDir("preset-values");
    std::mt19937 rng(31);
    const std::pair<const char*, std::function<BYTE()>> fills[] = {
        {"erased", [] { return BYTE{0xFF}; }},
        {"random", [&rng] { return static_cast<BYTE>(rng()); }},
    };
    for (const auto& [name, next] : fills)
        for (PresetFileKind kind : {PresetFileKind::Preset, PresetFileKind::AllPresets}) {
            const bool single = kind == PresetFileKind::Preset;
            SCOPED_TRACE(testing::Message() << name << (single ? " single" : " all"));
            const std::vector<BYTE> bytes = FileOfBytes(*view.m_pModel, kind, next);
            const std::string path = folder + "/" + name + (single ? ".vnqs" : ".vnqa");
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            CFileDialog::SetResponder([&path](const CFileDialog&) { return std::optional<std::string>(path); });
            single ? view.OnMenuLoadPresetFile() : view.OnMenuLoadAllPresetsFile();
            ASSERT_TRUE(WaitTransferEnd());
            ASSERT_TRUE(WaitIdle(amp));

            EXPECT_EQ(harness.Boxes(), std::vector<std::string>{});
            EXPECT_TRUE(SamePresetBlocks(amp.WithModel([](CAmpModel& m) { return m.Image(0); }), CurrentImage()));
            for (int slot = 1; !single && slot <= PRESET_SLOT_COUNT; ++slot)
                EXPECT_TRUE(SamePresetBlocks(amp.WithModel([slot](CAmpModel& m) { return m.Image(slot); }),
                                             SlotOf(bytes, slot)))
                    << slot;
            for (int output = 0; output < OUT_COUNT; ++output) {
                page->SendMessage(WM_OUTSTRIP_SELECT, static_cast<WPARAM>(output), 0);
                EXPECT_FALSE(harness.m_frame.GetWidget()->grab().isNull()) << output;
            }
        }
    std::filesystem::remove_all(folder);
}
