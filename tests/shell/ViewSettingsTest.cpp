/*
 * Checks how CViewSettings reads and writes its keys in a store under a fresh private folder per
 * test: defaults on first start, a vanished folder replaced and written back, defaults for values
 * that cannot be read, saving only into an existing key, and what counts as a missing folder.
 * SetUp clears the firmware path and language globals and sets g_lineSet to 1, so every test
 * starts from the same state, and TearDown deletes the folder and with it the store.
 */
#include "support/TestEnvironment.h"

#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "platform/ui/DesktopServices.h"
#include "shell/ViewSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ViewSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakePrivateTestDir("view-settings");
        g_firmwarePath.clear();
        g_languageSetting.clear();
        g_lineSet = 1;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Each call opens a new store on the same path, so the tests rely on what one store writes
    // being read back by the next.
    CSettingsStore Store() const { return CSettingsStore(m_folder / "store"); }
    std::string Value(const char* key, const char* name) const
    {
        // A value the store gives nothing for reads as "<missing>", which keeps it apart from a
        // stored empty string.
        return Store().ReadString(key, name, 1000).value_or("<missing>");
    }
    void Put(const char* key, const char* name, const std::string& value) const
    {
        Store().CreateKey(key);
        Store().WriteString(key, name, value);
    }

    fs::path m_folder;
};

TEST_F(ViewSettingsTest, FirstStartCreatesEveryKeyWithItsDefaults)
{
    CViewSettings settings(Store());
    const std::string documents = GetDocumentsFolder();
    ASSERT_FALSE(documents.empty());

    // The start-up's order: the firmware settings, the language settled from
    // the system, the folders' key, the line setting.
    settings.LoadDspMcuSettings();
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValueName), "");
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValuePath), documents);
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValueLanguage), "");
    g_languageSetting = "Russian";
    // The save returns 1 here because the load above has already created the firmware key.
    EXPECT_EQ(settings.SaveDspMcuSettings(), 1);
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValueLanguage), "Russian");

    // With 0, all four values of the PC-file key and both folder members become the documents
    // folder.
    settings.SaveFolderSetting(0);
    for (const char* name : {g_regValueFilePath, g_regValueAllFilePath, g_regValueMapPath, g_regValueHex})
        EXPECT_EQ(Value(g_regKeyPcFile, name), documents) << name;
    EXPECT_EQ(settings.m_dirPresetFile, documents);
    EXPECT_EQ(settings.m_dirAllPresetsFile, documents);

    // The stored "1" is the value SetUp put into g_lineSet.
    settings.LoadLineSet();
    EXPECT_EQ(Value(g_regKeyLineSet, g_regValueLineSet), "1");
    EXPECT_EQ(g_lineSet, 1);
}

TEST_F(ViewSettingsTest, FolderThatIsGoneIsReplacedByTheDocumentsFolderAndWrittenBack)
{
    const fs::path kept = m_folder / "kept", gone = m_folder / "gone";
    fs::create_directories(kept);
    Put(g_regKeyPcFile, g_regValueFilePath, gone.string());
    Put(g_regKeyPcFile, g_regValueAllFilePath, kept.string());
    CViewSettings settings(Store());

    // Argument 1 loads the preset-file folder and 2 the all-presets folder. The gone folder falls
    // back to the documents folder, which is written back, and the kept folder stays as it is.
    settings.LoadFolderSetting(1);
    settings.LoadFolderSetting(2);
    EXPECT_EQ(settings.m_dirPresetFile, GetDocumentsFolder());
    EXPECT_EQ(Value(g_regKeyPcFile, g_regValueFilePath), GetDocumentsFolder());
    EXPECT_EQ(settings.m_dirAllPresetsFile, kept.string());
    EXPECT_EQ(Value(g_regKeyPcFile, g_regValueAllFilePath), kept.string());

    // Saving with 1 writes only the preset-file folder, so the stored all-presets value stays at
    // kept although the member now says elsewhere.
    settings.m_dirPresetFile = kept.string();
    settings.m_dirAllPresetsFile = "elsewhere";
    settings.SaveFolderSetting(1);
    EXPECT_EQ(Value(g_regKeyPcFile, g_regValueFilePath), kept.string());
    EXPECT_EQ(Value(g_regKeyPcFile, g_regValueAllFilePath), kept.string());
}

TEST_F(ViewSettingsTest, ValuesThatCannotBeReadGiveTheirDefaultsNeverLeftovers)
{
    const fs::path firmware = m_folder / "firmware";
    fs::create_directories(firmware);
    struct Case {
        const char* name;
        std::string language, firmwareName, firmwarePath, lineSet;
        std::string expectLanguage, expectName, expectPath;
        int expectLineSet;
    };
    const std::string documents = GetDocumentsFolder();
    // The cases trace the limits. A nine-character language is read, but ten characters give the
    // empty default. A 299-character name is read, but 300 give the empty default. An empty or
    // 260-character path gives the documents folder. The line setting keeps its leading digits:
    // "12abc" gives 12, "abc" gives 0, and ten digits give 1.
    const Case cases[] = {
        {"all readable", "English", "/a/fw.bin", firmware.string(), "7", "English", "/a/fw.bin", firmware.string(), 7},
        {"nine-character language", "Russian12", "", firmware.string(), "0", "Russian12", "", firmware.string(), 0},
        {"ten-character language", "Russian123", "", firmware.string(), "abc", "", "", firmware.string(), 0},
        {"299-character name", "", std::string(299, 'n'), "", "12abc", "", std::string(299, 'n'), documents, 12},
        {"300-character name", "", std::string(300, 'n'), std::string(260, 'p'), "123456789", "", "", documents,
         123456789},
        {"ten-character line setting", "", "", firmware.string(), "1234567890", "", "", firmware.string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_regKeyDspMcu, g_regValueLanguage, c.language);
        Put(g_regKeyDspMcu, g_regValueName, c.firmwareName);
        Put(g_regKeyDspMcu, g_regValuePath, c.firmwarePath);
        Put(g_regKeyLineSet, g_regValueLineSet, c.lineSet);
        // Each load starts from leftovers, so an unreadable value shows that it sets its default
        // and does not keep the previous one.
        g_languageSetting = "leftover";
        g_firmwarePath = "leftover";
        g_lineSet = 99;
        CViewSettings settings(Store());
        settings.m_dirFirmware = "leftover";

        settings.LoadDspMcuSettings();
        settings.LoadLineSet();
        EXPECT_EQ(g_languageSetting, c.expectLanguage);
        EXPECT_EQ(g_firmwarePath, c.expectName);
        EXPECT_EQ(settings.m_dirFirmware, c.expectPath);
        EXPECT_EQ(g_lineSet, c.expectLineSet);
    }
}

TEST_F(ViewSettingsTest, SaveDspMcuSettingsWritesOnlyIntoAnExistingKey)
{
    CViewSettings settings(Store());
    g_firmwarePath = "/fw/dsp.bin";
    g_languageSetting = "English";
    // Without the key the save returns 0 and does not create the key.
    EXPECT_EQ(settings.SaveDspMcuSettings(), 0);
    EXPECT_FALSE(Store().KeyExists(g_regKeyDspMcu));

    Store().CreateKey(g_regKeyDspMcu);
    settings.m_dirFirmware = "/fw";
    EXPECT_EQ(settings.SaveDspMcuSettings(), 1);
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValueName), "/fw/dsp.bin");
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValuePath), "/fw");
    EXPECT_EQ(Value(g_regKeyDspMcu, g_regValueLanguage), "English");

    EXPECT_EQ(CViewSettings(CSettingsStore("/proc/qrv410-none")).SaveDspMcuSettings(), 0);
}

TEST_F(ViewSettingsTest, FolderIsMissingUnlessItIsAnExistingFolder)
{
    const fs::path file = m_folder / "file";
    std::ofstream(file) << "x";
    // Only an existing directory counts as present; a regular file, a missing path and the empty
    // string each give 1.
    EXPECT_EQ(CViewSettings::IsFolderMissing(m_folder.c_str()), 0);
    EXPECT_EQ(CViewSettings::IsFolderMissing(file.c_str()), 1);
    EXPECT_EQ(CViewSettings::IsFolderMissing((m_folder / "none").c_str()), 1);
    EXPECT_EQ(CViewSettings::IsFolderMissing(""), 1);
}

} // namespace
