/*
 * Checks saving and loading of preset files through CQRV410Doc for both file kinds, a single
 * preset and all presets, which the test parameter selects. Each test starts offline, with all
 * data reset, a fresh document, an empty private folder and the preset-modified flag at 1, and the
 * folder is removed afterwards. Run picks SerializePreset or SerializeAllPresets and passes an
 * optional callback; a successful load runs it and a failed one does not. State captures the
 * document's data so it can be compared before and after.
 */
#include "support/FifoFile.h"
#include "support/PresetState.h"
#include "support/TestEnvironment.h"

#include "model/BlockLayouts.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "shell/QRV410Doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Archive = CQRV410Doc::Archive;
using Status = CQRV410Doc::Status;
using Bytes = std::vector<BYTE>;

Bytes ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes in binary mode and replaces any earlier content.
void WriteAll(const fs::path& file, const Bytes& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class QRV410DocTest : public ::testing::TestWithParam<PresetFileKind> {
protected:
    void SetUp() override
    {
        g_online = 0;
        InitAllData();
        m_doc = std::make_unique<CQRV410Doc>();
        m_folder = MakePrivateTestDir("doc");
        // Starts at 1 so each test can see whether a save or load clears it.
        g_presetModified = 1;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // True for the single-preset kind; both the expected modified flag and the file layout depend
    // on it.
    bool Single() const { return GetParam() == PresetFileKind::Preset; }
    CQRV410Doc::Result Run(Archive archive, const fs::path& file, const std::function<void()>& whileLocked = {})
    {
        return Single() ? m_doc->SerializePreset(archive, file, whileLocked)
                        : m_doc->SerializeAllPresets(archive, file, whileLocked);
    }
    // Names of the entries of the test folder.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    PresetState State() { return CapturePresetState(m_doc->m_ktvData); }

    std::unique_ptr<CQRV410Doc> m_doc;
    fs::path m_folder;
};

// Runs every test twice, once named Single and once named All.
INSTANTIATE_TEST_SUITE_P(Kinds, QRV410DocTest, ::testing::Values(PresetFileKind::Preset, PresetFileKind::AllPresets),
                         [](const ::testing::TestParamInfo<PresetFileKind>& kind) {
                             return kind.param == PresetFileKind::Preset ? "Single" : "All";
                         });

TEST_P(QRV410DocTest, SaveWritesTheFileAndLoadReadsItBack)
{
    const fs::path file = m_folder / "a.vnqs";
    WriteAll(file, Bytes(70000, 0xAB)); // an older, longer file is replaced whole
    g_curImage[40] = 0x11;
    // Loads one changed byte into the document, so the saved data differs from the reset state.
    m_doc->m_ktvData.LoadFromImage(g_curImage, -1);
    ASSERT_EQ(Run(Archive::Store, file).status, Status::Done);
    // The file is compared byte for byte with the layout that StorePresetFileBytes builds for the
    // same data and kind.
    EXPECT_EQ(ReadAll(file), StorePresetFileBytes(m_doc->m_ktvData, GetParam()).bytes);
    // Saving a single preset clears the modified flag, while saving all presets leaves it at 1.
    EXPECT_EQ(g_presetModified, Single() ? 0 : 1);
    // No temporary file remains beside the saved one.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.vnqs"});

    const PresetState saved = State();
    g_curImage.fill(0);
    g_presetModified = 1;
    bool ran = false;
    ASSERT_EQ(Run(Archive::Load, file, [&ran] { ran = true; }).status, Status::Done);
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_presetModified, 0);
    EXPECT_EQ(State().current, saved.current);
}

TEST_P(QRV410DocTest, FailedLoadsChangeNothingButTheModifiedFlag)
{
    const fs::path good = m_folder / "good";
    ASSERT_EQ(Run(Archive::Store, good).status, Status::Done);
    Bytes file = ReadAll(good);
    // One byte short of a valid file.
    WriteAll(m_folder / "short", Bytes(file.begin(), file.end() - 1));
    // Changing the third byte gives a full-length file that the document refuses.
    file[2] = 'r';
    WriteAll(m_folder / "wrong", file);
    fs::create_directory(m_folder / "folder");

    // Files that cannot be opened leave the flag at 1, and files that open but are refused clear
    // it to 0. In every case the data and the callback stay untouched.
    const struct {
        const char* name;
        Status status;
        int modified; // g_presetModified afterwards
    } cases[] = {
        {"missing", Status::CannotOpen, 1},
        {"folder", Status::CannotOpen, 1},
        {"wrong", Status::Refused, 0},
        {"short", Status::Refused, 0},
    };
    g_curImage[100] = 0x5A;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_presetModified = 1;
        const PresetState before = State();
        bool ran = false;
        EXPECT_EQ(Run(Archive::Load, m_folder / c.name, [&ran] { ran = true; }).status, c.status);
        EXPECT_FALSE(ran);
        EXPECT_EQ(g_presetModified, c.modified);
        EXPECT_EQ(PresetStateDifferences(State(), before), "");
    }
}

TEST_P(QRV410DocTest, AFifoIsRefusedWithoutBlocking)
{
    const CFifoFile fifo(m_folder / "pipe.vnqs");
    ASSERT_TRUE(fifo.Made());
    const PresetState before = State();
    CQRV410Doc::Result result;
    // The load must return within ten seconds, since opening a FIFO for reading with no writer
    // would otherwise wait.
    EXPECT_TRUE(fifo.ReturnsWithin(std::chrono::seconds(10), [&] { result = Run(Archive::Load, fifo.Path()); }));
    // The FIFO is reported as not openable and, like a missing file, leaves the flag at 1.
    EXPECT_EQ(result.status, Status::CannotOpen);
    EXPECT_EQ(g_presetModified, 1);
    EXPECT_EQ(PresetStateDifferences(State(), before), "");
}

TEST_P(QRV410DocTest, FailedSaveKeepsWhatWasThereAndLeavesNoTemporaryFile)
{
    const fs::path inTheWay = m_folder / "taken.vnqs"; // a folder where the file should go: the rename fails
    fs::create_directory(inTheWay);
    WriteAll(inTheWay / "inside", {1, 2, 3});

    // Storing onto a folder path fails, and the folder and its file stay as they were.
    EXPECT_EQ(Run(Archive::Store, inTheWay).status, Status::CannotWrite);
    // A parent folder that does not exist also makes the save fail, and nothing is created.
    EXPECT_EQ(Run(Archive::Store, m_folder / "missing" / "a.vnqs").status, Status::CannotWrite);
    EXPECT_EQ(g_presetModified, 1);
    // Only the folder remains, so neither failed save left a temporary file.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"taken.vnqs"});
    EXPECT_EQ(ReadAll(inTheWay / "inside"), (Bytes{1, 2, 3}));
}

TEST_P(QRV410DocTest, NameTooLongIsReportedAndTheFieldKeepsItsOldContent)
{
    const fs::path file = m_folder / "names";
    // Byte offset of output 3's name in the image: the start of the output area, plus three output
    // blocks, plus the place of the name within a block.
    const int field = OUT_OFFSET + OUT_SIZE * 3 + OutBlock::kName;
    // Four letters, padded with zeros to fill the 8 bytes copied.
    std::copy_n("Door\0\0\0\0", 8, g_curImage.begin() + field);
    m_doc->m_ktvData.LoadFromImage(g_curImage, -1);
    m_doc->m_ktvData.GetOutData(3)->SetName("NineChars");

    const CQRV410Doc::Result result = Run(Archive::Store, file);
    EXPECT_EQ(result.status, Status::Done);
    // The save still succeeds but reports that not every name was stored.
    EXPECT_FALSE(result.namesStored);
    const Bytes bytes = ReadAll(file);
    // The current image sits at the end of a single-preset file, while an all-presets file has
    // ALL_PRESETS_SYSTEM_SIZE more bytes after it. For a single file of size S, current is S minus
    // IMAGE_SIZE.
    const std::size_t current = bytes.size() - (Single() ? 0 : ALL_PRESETS_SYSTEM_SIZE) - IMAGE_SIZE;
    // The field still holds the old name, Door.
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(current) + field,
                          bytes.begin() + static_cast<long>(current) + field + 4),
              "Door");
}

} // namespace
