/*
 * Checks the preset file commands: saving one preset or all presets to files picked in a file
 * dialog, loading them back, the view calls made during a load, and the message shown for each
 * failure. The fixture starts from default data with a private folder and its own settings store.
 * It adds a document whose image matches its records and a recording host that stands in for the
 * view. File dialogs answer through Choose, and message boxes are recorded and answered with OK.
 * The all-presets file is picked in one step and written in a later one through g_allPresetsPath.
 * The host notes at each call whether g_ioLock was free.
 */
#include "support/PresetState.h"
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "shell/PresetFileCommands.h"
#include "shell/QRV410Doc.h"
#include "shell/ViewSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Whether g_ioLock is free; the lock is re-entrant, so another thread asks.
bool IoLockIsFree()
{
    // get() waits until the other thread has tried the lock and released it again, so the probe
    // never leaves the lock held.
    return std::async(std::launch::async, [] {
               const bool got = g_ioLock.try_lock();
               if (got)
                   g_ioLock.unlock();
               return got;
           }).get();
}

// Records the view's steps; each notes whether g_ioLock was held.
class CRecordingHost : public CPresetFileHost {
public:
    void RefreshOutputStrips() override { Note("RefreshOutputStrips"); }
    void ShowLoadedPresetName(const std::string& name) override { Note("ShowLoadedPresetName " + name); }
    void WritePresetImage(int slot, int withNames) override
    {
        Note("WritePresetImage " + std::to_string(slot) + " " + std::to_string(withNames));
    }
    void WriteAllPresets() override { Note("WriteAllPresets"); }
    void RestoreSpeakerTypes(int keepPending) override { Note("RestoreSpeakerTypes " + std::to_string(keepPending)); }
    void ReloadOutputMix() override { Note("ReloadOutputMix"); }
    void CheckSpeakerTypeSelection() override { Note("CheckSpeakerTypeSelection"); }
    void ResetChannelSet() override { Note("ResetChannelSet"); }
    void ShowPresetNameFromImage(int sendRequest) override
    {
        Note("ShowPresetNameFromImage " + std::to_string(sendRequest));
    }
    void ShowPresetNameButton() override { Note("ShowPresetNameButton"); }

    void Note(const std::string& call)
    {
        // A call made while anyone holds the lock keeps its plain name, and a call made with the
        // lock free gets " (unlocked)". An expected list with no suffixes therefore proves every
        // step ran under the lock.
        calls.push_back(IoLockIsFree() ? call + " (unlocked)" : call);
        // The input source is kept from the first recorded call only; later calls copy the old
        // value back unchanged.
        inputAtFirstCall = calls.size() == 1 ? g_curInput.load() : inputAtFirstCall;
    }
    std::vector<std::string> calls;
    int inputAtFirstCall = -1;
};

class PresetFileCommandsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_online = 0;
        g_languageRussian = 0;
        InitAllData();
        m_folder = MakePrivateTestDir("file-commands");
        fs::create_directories(m_folder / "files");
        m_settings = std::make_unique<CViewSettings>(CSettingsStore(m_folder / "store"));
        m_doc = std::make_unique<CQRV410Doc>();
        {
            // The image is built under g_ioLock, like other work on it in these tests.
            IoLockGuard lock(g_ioLock);
            m_doc->m_ktvData.StoreToImage(); // image and records agree, as after a load
        }
        // The commands are given references to the document, settings and host. They are declared
        // after those members, so they are destroyed first.
        m_commands = std::make_unique<CPresetFileCommands>(*m_doc, *m_settings, m_host, nullptr);
        // Every message box is recorded and answered with IDOK unless a test installs its own
        // responder.
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override
    {
        g_languageRussian = 0;
        fs::remove_all(m_folder);
        UiTest::TearDown();
    }
    // The next file dialog answers with this path (nothing: Cancel) and is kept.
    void Choose(std::optional<fs::path> path)
    {
        // Records the settings of the dialog being opened; each new dialog overwrites m_dialog.
        CFileDialog::SetResponder([this, path](const CFileDialog& dialog) -> std::optional<std::string> {
            m_dialog = {dialog.IsOpenDialog() != FALSE, dialog.GetDefaultExt(), dialog.GetFilter(),
                        dialog.GetInitialDir(), dialog.GetFlags()};
            return path ? std::optional<std::string>(path->string()) : std::nullopt;
        });
    }
    std::string Setting(const char* name) const
    {
        // Reads the value back through a new store over the same folder, so the test sees what
        // reached the store; a missing value reads as "<missing>".
        return CSettingsStore(m_folder / "store").ReadString(g_regKeyPcFile, name, 1000).value_or("<missing>");
    }
    fs::path Files() const { return m_folder / "files"; }

    struct DialogSeen {
        bool open = false;
        std::string defExt, filter, initialDir;
        DWORD flags = 0;
    };

    fs::path m_folder;
    std::unique_ptr<CQRV410Doc> m_doc;
    CRecordingHost m_host;
    std::unique_ptr<CViewSettings> m_settings;
    std::unique_ptr<CPresetFileCommands> m_commands;
    std::vector<MessageBoxRequest> m_messages;
    DialogSeen m_dialog;
};

using SaveResult = CPresetFileCommands::SaveResult;

} // namespace

TEST_F(PresetFileCommandsTest, SaveAppendsTheExtensionAndRemembersTheChosenFolder)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"live", "live.vnqs"}, {"live.VNQS", "live.VNQS.vnqs"}, {"live.vnqs", "live.vnqs"}};
    for (const auto& c : cases) {
        Choose(Files() / c.chosen);
        // The modified flag is set before each save so every save has to clear it.
        g_presetModified = 1;
        EXPECT_EQ(m_commands->SavePresetFile(), SaveResult::Saved) << c.chosen;
        // Every single-preset file has the same size, whatever name it was saved under.
        EXPECT_EQ(fs::file_size(Files() / c.written), 5001u) << c.chosen;
        EXPECT_EQ(g_presetModified, 0);
        fs::remove(Files() / c.written);
    }
    EXPECT_FALSE(m_dialog.open);
    EXPECT_EQ(m_dialog.defExt, "vnqs");
    EXPECT_EQ(m_dialog.filter, ".vnqs|*.vnqs||");
    EXPECT_EQ(m_dialog.flags, 0x1802u);
    // The chosen file's folder is stored and then offered as the next dialog's starting folder.
    EXPECT_EQ(Setting(g_regValueFilePath), Files().string());
    EXPECT_EQ(m_dialog.initialDir, Files().string()) << "the next dialog opens in the remembered folder";
    EXPECT_TRUE(m_messages.empty());

    // The all-presets name is chosen the same way and written once the slots are read.
    Choose(Files() / "all.VNQA");
    ASSERT_EQ(m_commands->ChooseAllPresetsFile(), 1);
    // Same rule as the single save: ".VNQA" does not count as the extension, so ".vnqa" is added.
    EXPECT_EQ(g_allPresetsPath, (Files() / "all.VNQA.vnqa").string());
    EXPECT_EQ(m_dialog.flags, 0x1802u);
    EXPECT_EQ(m_dialog.filter, ".vnqa|*.vnqa||");
    EXPECT_EQ(Setting(g_regValueAllFilePath), Files().string());
    EXPECT_EQ(m_commands->SaveAllPresetsFile(), 1);
    EXPECT_EQ(fs::file_size(g_allPresetsPath), 34931u);
}

TEST_F(PresetFileCommandsTest, CancelChangesNothing)
{
    // A folder is stored first so the test can show that Cancel leaves it as it was.
    m_settings->SaveFolderSetting(0);
    const std::string folder = Setting(g_regValueFilePath);
    g_allPresetsPath = "unchanged";
    // The model is captured up front, so any change made by a cancelled command shows up as a
    // difference.
    const PresetState before = CapturePresetState(m_doc->m_ktvData);
    Choose(std::nullopt);
    EXPECT_EQ(m_commands->SavePresetFile(), SaveResult::Cancelled);
    EXPECT_EQ(m_commands->LoadPresetFile(), 0);
    EXPECT_EQ(m_commands->LoadAllPresetsFile(), 0);
    EXPECT_EQ(m_commands->ChooseAllPresetsFile(), 0);
    EXPECT_EQ(g_allPresetsPath, "unchanged");
    EXPECT_EQ(Setting(g_regValueFilePath), folder);
    EXPECT_TRUE(fs::is_empty(Files()));
    EXPECT_EQ(PresetStateDifferences(before, CapturePresetState(m_doc->m_ktvData)), "");
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PresetFileCommandsTest, LoadsCallTheViewInOrderUnderTheLock)
{
    g_inputSettings[0] = 3; // AUX
    Choose(Files() / "Club Night.vnqa");
    ASSERT_EQ(m_commands->ChooseAllPresetsFile(), 1);
    ASSERT_EQ(m_commands->SaveAllPresetsFile(), 1);
    Choose(Files() / "Club Night");
    ASSERT_EQ(m_commands->SavePresetFile(), SaveResult::Saved);
    // Input 0 is cleared after both files are written, so the all-presets load has to restore it;
    // the host sees 3 again by the view's first call.
    g_inputSettings[0] = 0;
    g_curInput = 0;

    Choose(Files() / "Club Night.vnqs");
    // A single-preset load opens the dialog in open mode, with flags that differ from the save
    // dialog's.
    EXPECT_EQ(m_commands->LoadPresetFile(), 1);
    EXPECT_TRUE(m_dialog.open);
    EXPECT_EQ(m_dialog.flags, 0x1806u);
    const std::vector<std::string> single = {
        "RefreshOutputStrips", "ShowLoadedPresetName Club Night", "WritePresetImage 0 0", "ReloadOutputMix",
        "CheckSpeakerTypeSelection", "ResetChannelSet",
    };
    // None of the recorded calls carries " (unlocked)", so the whole load ran with g_ioLock held.
    EXPECT_EQ(m_host.calls, single);

    m_host.calls.clear();
    Choose(Files() / "Club Night.vnqa");
    EXPECT_EQ(m_commands->LoadAllPresetsFile(), 1);
    const std::vector<std::string> all = {
        "RefreshOutputStrips", "ShowLoadedPresetName Club Night", "RestoreSpeakerTypes 0", "WriteAllPresets",
        "ReloadOutputMix", "CheckSpeakerTypeSelection", "ResetChannelSet", "ShowPresetNameFromImage 1",
        "ShowPresetNameButton",
    };
    EXPECT_EQ(m_host.calls, all);
    EXPECT_EQ(m_host.inputAtFirstCall, 3) << "the input source is taken before the strips refresh";
    EXPECT_EQ(m_dialog.defExt, "vnqa");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PresetFileCommandsTest, EveryFailureShowsItsMessageInEachLanguageAndCallsNothing)
{
    // The file's text starts like a preset file but is not one, so reading it has to fail.
    std::ofstream(Files() / "forged.vnqs") << "QRV4100_File_2.1 and more";
    // The path lies inside a folder that does not exist, so writing fails; the end of the test
    // checks the folder was not created.
    const fs::path nowhere = m_folder / "missing-folder" / "x";
    const struct {
        const char* name;
        std::function<bool(CPresetFileCommands&)> run;
        const char* english;
        const char* russian;
    } cases[] = {
        {"save", [&](auto& c) { Choose(nowhere); return c.SavePresetFile() == SaveResult::Failed; },
         "Save presets file error!", "Ошибка сохранения файла"},
        {"read forged", [&](auto& c) { Choose(Files() / "forged.vnqs"); return c.LoadPresetFile() == 0; },
         "Read presets file  error!", "Ошибка чтения файла"},
        {"save all", [&](auto& c) { g_allPresetsPath = nowhere.string(); return c.SaveAllPresetsFile() == 0; },
         "Save all presets file error!", "Ошибка! Не удаётся сохранить все настройки. "},
        {"read all missing", [&](auto& c) { Choose(Files() / "none.vnqa"); return c.LoadAllPresetsFile() == 0; },
         "Read all presets file error!", "Ошибка! Не удаётся прочитать все настройки."},
    };
    for (const auto& c : cases)
        for (int russian : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " russian " << russian);
            g_languageRussian = russian;
            m_messages.clear();
            const PresetState before = CapturePresetState(m_doc->m_ktvData);
            EXPECT_TRUE(c.run(*m_commands));
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_EQ(m_messages[0].text, russian ? c.russian : c.english);
            // English messages use kind -3 and Russian ones kind -2.
            EXPECT_EQ(static_cast<int>(m_messages[0].kind), russian ? -2 : -3);
            EXPECT_EQ(m_messages[0].type, static_cast<UINT>(MB_OK));
            // A failed command must leave the model exactly as it found it.
            EXPECT_EQ(PresetStateDifferences(before, CapturePresetState(m_doc->m_ktvData)), "");
        }
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(PresetFileCommandsTest, ANameTooLongIsReportedAfterTheLockIsReleasedAndTheFileStillWritten)
{
    // A nine-character output name brings up the length message when saving, yet the save still
    // returns Saved and writes the file.
    m_doc->m_ktvData.GetOutData(3)->SetName("NineChars");
    bool lockFree = false;
    SetMessageBoxResponder([&](const MessageBoxRequest& request) {
        m_messages.push_back(request);
        // The check runs inside the responder, so it shows the box appears only after the lock has
        // been released.
        lockFree = IoLockIsFree();
        return IDOK;
    });
    Choose(Files() / "named");
    EXPECT_EQ(m_commands->SavePresetFile(), SaveResult::Saved);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Char len error!");
    EXPECT_TRUE(lockFree);
    EXPECT_TRUE(fs::exists(Files() / "named.vnqs"));
}
