#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kKey[] = "Software\\Test\\Values";

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::path(std::getenv("QRV410_CONFIG_DIR")) / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
    }
    CSettingsStore Store() const { return CSettingsStore(m_folder); }
    fs::path m_folder;
};

} // namespace

TEST_F(SettingsStoreTest, EveryKindOfValueSurvivesARoundTripThroughTheFile)
{
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Plain", "C:\\presets\\folder"},
        {"Empty", ""},
        {"Language", "Russian"},
        {"Cyrillic", "Мои документы/пресеты"},
        {"Кириллица", "имя"},
        {"/dev/hidraw0", "0"},
        {"name=with=equals", "value=with=equals"},
        {"[bracketed", "]"},
        {";comment-like", "#also"},
        {"Spaces", "  leading and trailing  "},
        {"Breaks", "line one\nline two\r\nend\\"},
        {"Number", "12345"},
    };
    ASSERT_TRUE(Store().CreateKey(kKey));
    for (const auto& [name, value] : values)
        ASSERT_TRUE(Store().WriteString(kKey, name, value)) << name;
    CSettingsStore reopened(m_folder);
    for (const auto& [name, value] : values)
        EXPECT_EQ(reopened.ReadString(kKey, name, 1000), value) << name;
}

TEST_F(SettingsStoreTest, MissingOrTooLongValuesReadAsFailures)
{
    EXPECT_FALSE(Store().KeyExists(kKey));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    EXPECT_FALSE(Store().WriteString(kKey, "Language", "English")) << "a key is created explicitly";
    ASSERT_TRUE(Store().CreateKey(kKey));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    // A value and its terminating zero must fit the buffer; characters count, not bytes.
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "123456789"));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), "123456789");
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "1234567890"));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "Русский12"));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), "Русский12");
}

TEST_F(SettingsStoreTest, NamesIgnoreLetterCaseAndKeysCanBeDeletedWithTheirSubkeys)
{
    ASSERT_TRUE(Store().CreateKey("Software\\App\\USB"));
    ASSERT_TRUE(Store().CreateKey("Software\\App\\USB\\Below"));
    ASSERT_TRUE(Store().CreateKey("Software\\App\\USBX"));
    ASSERT_TRUE(Store().WriteString("software\\app\\usb", "Path", "0"));
    EXPECT_EQ(Store().ReadString("SOFTWARE\\APP\\USB", "path", 10), "0");
    ASSERT_TRUE(Store().WriteString("Software\\App\\USB", "PATH", "1"));
    EXPECT_EQ(Store().ReadString("Software\\App\\USB", "Path", 10), "1") << "one value, rewritten";

    EXPECT_TRUE(Store().DeleteValue("Software\\App\\USB", "Path"));
    EXPECT_EQ(Store().ReadString("Software\\App\\USB", "Path", 10), std::nullopt);
    EXPECT_TRUE(Store().KeyExists("Software\\App\\USB")) << "an emptied key stays";

    EXPECT_TRUE(Store().DeleteKey("Software\\App\\USB"));
    EXPECT_FALSE(Store().KeyExists("Software\\App\\USB"));
    EXPECT_FALSE(Store().KeyExists("Software\\App\\USB\\Below"));
    EXPECT_TRUE(Store().KeyExists("Software\\App\\USBX"));
}

TEST_F(SettingsStoreTest, TheProcessStoreLivesInTheOverriddenFolder)
{
    const fs::path expected = fs::path(std::getenv("QRV410_CONFIG_DIR")) / "qrv410.ini";
    EXPECT_EQ(CSettingsStore().FilePath(), expected);
}

TEST_F(SettingsStoreTest, WritersOnSeveralThreadsLoseNothing)
{
    ASSERT_TRUE(Store().CreateKey(kKey));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i)
                Store().WriteString(kKey, "v" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i));
        });
    }
    for (auto& w : writers)
        w.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Store().ReadString(kKey, "v" + std::to_string(t) + "_" + std::to_string(i), 10), std::to_string(i));
}

TEST_F(SettingsStoreTest, AFileEditedElsewhereIsRead)
{
    fs::create_directories(m_folder);
    std::ofstream(Store().FilePath()) << "; edited by hand\r\n[Software\\Test\\Values]\r\nName=C:\\x\r\nno equals sign\r\n";
    EXPECT_EQ(Store().ReadString(kKey, "Name", 260), "C:\\x") << "a backslash before an ordinary character stays";
    EXPECT_TRUE(Store().KeyExists(kKey));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeFailsQuietly)
{
    fs::create_directories(m_folder);
    std::ofstream(m_folder / "file") << "x";
    CSettingsStore blocked(m_folder / "file" / "below");
    EXPECT_FALSE(blocked.CreateKey(kKey));
    EXPECT_FALSE(blocked.KeyExists(kKey));
    EXPECT_EQ(blocked.ReadString(kKey, "Name", 10), std::nullopt);
}
