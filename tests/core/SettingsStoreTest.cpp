/*
 * Tests the file-backed settings store, whose keys are backslash-separated paths written as
 * bracketed sections of name=value lines. It covers escaping round trips, names that ignore case,
 * and deleting a key together with its subkeys. It checks that writers on several threads and in
 * other processes take turns through a lock file beside the settings file, and that deferred
 * writes merge into one file write. Files over the size bound, read-only files, non-regular files
 * and unwritable folders are read where possible and left as they were. Each test gets its own
 * emptied folder and builds a fresh CSettingsStore for each call.
 */
#include "platform/core/SettingsStore.h"

#include "platform/core/SettingsCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Key used by most tests. In the file its section header has each backslash doubled, as the
// expected contents further down show.
constexpr char kKey[] = "Software\\Test\\Values";

// Processor time of this thread.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds become milliseconds; for example 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Content(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The string is sized from the file size before reading, so zero bytes and every other byte
    // are kept; the padded-file case compares whole files this way.
    std::string content(static_cast<std::size_t>(fs::file_size(file)), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    return content;
}

// Replaces the file as another running copy of the program does.
void WriteAsAnotherCopy(const fs::path& file, const std::string& content)
{
    // Writing a side file and renaming it over the target replaces the file in one step, so the
    // store never sees half-written content.
    const fs::path next = file.string() + ".other";
    std::ofstream(next) << content;
    fs::rename(next, file);
}

// A key holding count values of about 30 bytes each, as the file holds them.
std::string ManyValues(const std::string& key, int count)
{
    // The file text doubles each backslash, which the store reads back as one, so Value7 reads as
    // C:\presets\folder\7; the section header itself is left unescaped.
    std::string text = "[" + key + "]\n";
    for (int i = 0; i < count; ++i)
        text += "Value" + std::to_string(i) + "=C:\\\\presets\\\\folder\\\\" + std::to_string(i) + "\n";
    return text;
}

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // QRV410_CONFIG_DIR must be set by the test environment; removing the folder first keeps
        // leftovers from an earlier run from affecting the test.
        m_folder = fs::path(std::getenv("QRV410_CONFIG_DIR")) / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
    }
    // A new store object per call, all over the same folder.
    CSettingsStore Store() const { return CSettingsStore(m_folder); }
    fs::path m_folder;
};

} // namespace

TEST_F(SettingsStoreTest, EveryKindOfValueSurvivesARoundTripThroughTheFile)
{
    // Each entry holds text that has a meaning in the file's syntax: separators, section brackets,
    // comment markers, line breaks, edge spaces, a trailing backslash and zero bytes. The 13-byte
    // string keeps its final zero.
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
        {"Zero bytes", std::string("before\0after\0", 13)},
    };
    ASSERT_TRUE(Store().CreateKey(kKey));
    for (const auto& [name, value] : values)
        ASSERT_TRUE(Store().WriteString(kKey, name, value)) << name;
    // A separate object reads the values back, so they must come from the file as written.
    CSettingsStore reopened(m_folder);
    for (const auto& [name, value] : values)
        EXPECT_EQ(reopened.ReadString(kKey, name, 1000), value) << name;
}

TEST_F(SettingsStoreTest, MissingOrTooLongValuesReadAsFailures)
{
    EXPECT_FALSE(Store().KeyExists(kKey));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    // Writing into a key that does not exist fails rather than creating the key.
    EXPECT_FALSE(Store().WriteString(kKey, "Language", "English")) << "a key is created explicitly";
    ASSERT_TRUE(Store().CreateKey(kKey));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    // A value and its terminating zero must fit the buffer; characters count, not bytes.
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "123456789"));
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), "123456789");
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "1234567890"));
    // Ten characters plus the terminating zero need eleven places, one more than the buffer of 10
    // allows.
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), std::nullopt);
    ASSERT_TRUE(Store().WriteString(kKey, "Language", "Русский12"));
    // Seven Cyrillic letters take two bytes each, so this is 16 bytes but 9 characters, and it
    // fits.
    EXPECT_EQ(Store().ReadString(kKey, "Language", 10), "Русский12");
}

TEST_F(SettingsStoreTest, NamesIgnoreLetterCaseAndKeysCanBeDeletedWithTheirSubkeys)
{
    ASSERT_TRUE(Store().CreateKey("Software\\App\\USB"));
    ASSERT_TRUE(Store().CreateKey("Software\\App\\USB\\Below"));
    // A sibling whose name only begins with USB; deleting USB must keep it, so subkeys are matched
    // on the separator and not on the text prefix alone.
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
    // The default constructor places its file, qrv410.ini, directly in the overridden folder.
    const fs::path expected = fs::path(std::getenv("QRV410_CONFIG_DIR")) / "qrv410.ini";
    EXPECT_EQ(CSettingsStore().FilePath(), expected);
}

TEST_F(SettingsStoreTest, WritersOnSeveralThreadsLoseNothingOnALargeFile)
{
    fs::create_directories(m_folder);
    // The large file is written directly, before the store first touches it, so every write below
    // has to read and rewrite about 300 KB.
    std::ofstream(Store().FilePath()) << ManyValues("Software\\Test\\Large", 10000); // about 300 KB
    ASSERT_TRUE(Store().CreateKey(kKey));
    std::vector<std::thread> writers;
    // Three threads each write six distinct values, 18 in all; a write that did not re-read the
    // file under the lock would lose values written by the other threads.
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 6; ++i)
                Store().WriteString(kKey, "v" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i));
        });
    }
    for (auto& w : writers)
        w.join();
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Store().ReadString(kKey, "v" + std::to_string(t) + "_" + std::to_string(i), 10), std::to_string(i));
    // The bulk key must also survive the concurrent rewrites intact.
    EXPECT_EQ(Store().ReadString("Software\\Test\\Large", "Value9999", 40), "C:\\presets\\folder\\9999");
}

TEST_F(SettingsStoreTest, AWriterWaitsWhileAnotherWriterHoldsTheLock)
{
    ASSERT_TRUE(Store().CreateKey(kKey));
    // The lock file already exists because CreateKey made it; it is opened without O_CREAT, so a
    // missing lock file fails the assertion.
    const int holder = ::open((Store().FilePath().string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An exclusive flock held by this test plays the part of another writer.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::atomic<int> written{-1};
    std::thread writer([&] { written = Store().WriteString(kKey, "Name", "after") ? 1 : 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // longer than a short lock limit would wait
    // After 2.5 s the writer has neither succeeded nor given up.
    EXPECT_EQ(written, -1) << "the writer waits";
    ::close(holder);
    writer.join();
    // Closing the descriptor releases the flock, and the waiting write then completes.
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Store().ReadString(kKey, "Name", 10), "after");
}

// Processor time, not time on the clock: other processes loading the machine
// do not change it, and a sanitizer build slows both sizes alike. Each read
// follows a new file, so that the file is read and parsed each time.
TEST_F(SettingsStoreTest, AKeyWithFortyThousandValuesReadsInLinearTime)
{
    fs::create_directories(m_folder);
    // Each read starts from a freshly renamed file, and the fastest of three runs is kept to
    // reduce noise.
    const auto fastestReadMs = [this](int count) {
        double fastest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const fs::path next = Store().FilePath().string() + ".next";
            // The Net key comes after all the USB values, so finding it requires parsing past
            // every one of them.
            std::ofstream(next) << ManyValues("Software\\Test\\USB", count) << "[Software\\Test\\Net]\nAddress=127.0.0.1\n";
            fs::rename(next, Store().FilePath());
            const double before = ThreadCpuMs();
            EXPECT_EQ(Store().ReadString("Software\\Test\\Net", "Address", 16), "127.0.0.1");
            fastest = std::min(fastest, ThreadCpuMs() - before);
        }
        return fastest;
    };
    const double few = fastestReadMs(2500);
    const double many = fastestReadMs(40000);
    // 40000 values are 16 times 2500, so linear parsing costs about 16 times as much and quadratic
    // parsing about 256 times; the limit of 64 leaves a factor of four for noise.
    EXPECT_LT(many, 64 * few) << "sixteen times the values take about sixteen times as long, not 256";
    // The lower-case name also checks that lookups ignore case at this size.
    EXPECT_EQ(Store().ReadString("Software\\Test\\USB", "value39999", 40), "C:\\presets\\folder\\39999");
}

TEST_F(SettingsStoreTest, AnotherCopysWritesAreReadAndKeptByDeferredAndImmediateWrites)
{
    ASSERT_TRUE(Store().CreateKey(kKey));
    ASSERT_TRUE(Store().WriteString(kKey, "Mine", "1"));
    // The other copy's file keeps this copy's value and adds one of its own.
    const std::string other = "[Software\\\\Test\\\\Values]\nMine=1\nTheirs=2\n";
    WriteAsAnotherCopy(Store().FilePath(), other);
    // A later read notices that the file was replaced and sees the other copy's value.
    EXPECT_EQ(Store().ReadString(kKey, "Theirs", 10), "2");
    {
        // While this object is alive, writes are kept in memory and the file is not touched.
        const CSettingsStore::CDeferredWrites deferred;
        ASSERT_TRUE(Store().WriteString(kKey, "Mine", "3"));
        ASSERT_TRUE(Store().CreateKey("Software\\Test\\New"));
        EXPECT_EQ(Store().ReadString(kKey, "Mine", 10), "3");
        EXPECT_EQ(Content(Store().FilePath()), other) << "nothing is written yet";
        // The other copy changes the file again while writes are still pending.
        WriteAsAnotherCopy(Store().FilePath(), other + "Later=4\n");
        EXPECT_EQ(Store().ReadString(kKey, "Later", 10), "4");
        // Reads merge the fresh file with the pending changes: Later comes from the file and Mine
        // from memory.
        EXPECT_EQ(Store().ReadString(kKey, "Mine", 10), "3");
    }
    // When the deferred scope ends, one write merges pending changes into the current file: Mine
    // becomes 3, Theirs and Later stay, the new key is appended, and each section ends with a
    // blank line.
    EXPECT_EQ(Content(Store().FilePath()),
              "[Software\\\\Test\\\\Values]\nMine=3\nTheirs=2\nLater=4\n\n[Software\\\\Test\\\\New]\n\n");
    // The other copy drops Later; the immediate write that follows merges into that file, so Later
    // is gone.
    WriteAsAnotherCopy(Store().FilePath(), other);
    ASSERT_TRUE(Store().WriteString(kKey, "Mine", "5"));
    EXPECT_EQ(Content(Store().FilePath()), "[Software\\\\Test\\\\Values]\nMine=5\nTheirs=2\n\n");
}

// Any real file is read and written; only one over the bound, which guards
// memory, is refused: its settings take their defaults, the run's changes are
// kept in memory, and the file stays byte for byte as it was.
TEST_F(SettingsStoreTest, AFileOfAnyRealSizeIsReadAndWrittenAndOneOverTheBoundIsLeftAsItIs)
{
    // Shifting right by 20 divides by 1,048,576, so the message states the bound in whole
    // megabytes.
    const std::string refusal = "larger than " + std::to_string(CSettingsCache::kMaxFileSize >> 20) + " MB";
    const struct {
        const char* name;
        std::size_t paddedTo; // zero bytes fill the file up to this size; 0: none
        bool refused;
    } cases[] = {
        {"40,000 values", 0, false},
        {"a byte over the bound", CSettingsCache::kMaxFileSize + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSettingsStore store(m_folder / c.name); // a refusal holds for the run: a file of its own
        fs::create_directories(m_folder / c.name);
        std::ofstream(store.FilePath()) << "[Software\\\\Test\\\\Values]\nName=kept\n"
                                        << ManyValues("Software\\Test\\USB", 40000);
        // Resizing past the content pads the file with zero bytes, one byte beyond the bound.
        if (c.paddedTo)
            fs::resize_file(store.FilePath(), c.paddedTo);
        const std::string before = Content(store.FilePath());
        // The modification time is kept to prove later that the refused file was never rewritten.
        const fs::file_time_type written = fs::last_write_time(store.FilePath());

        // Stderr is captured so the test can count the refusal message.
        testing::internal::CaptureStderr();
        // A refused file contributes nothing, so its values read as missing, the defaults.
        EXPECT_EQ(store.ReadString(kKey, "Name", 10), c.refused ? std::nullopt : std::optional<std::string>("kept"));
        EXPECT_EQ(store.KeyExists("Software\\Test\\USB"), !c.refused);
        // Writes to a refused file still succeed; the changes live in memory for the rest of the
        // run.
        ASSERT_TRUE(store.CreateKey(kKey));
        ASSERT_TRUE(store.WriteString(kKey, "Name", "new"));
        {
            const CSettingsStore::CDeferredWrites deferred;
            ASSERT_TRUE(store.CreateKey("Software\\Test\\Other"));
        }
        EXPECT_EQ(store.ReadString(kKey, "Name", 10), "new");
        EXPECT_TRUE(store.KeyExists("Software\\Test\\Other"));
        const std::string messages = testing::internal::GetCapturedStderr();

        if (c.refused) {
            EXPECT_NE(messages.find(refusal), std::string::npos) << messages;
            // The message appears exactly once even though several calls touch the refused file.
            EXPECT_EQ(messages.find(refusal), messages.rfind(refusal)) << "said once";
            EXPECT_TRUE(Content(store.FilePath()) == before) << "the file is byte-identical";
            EXPECT_EQ(fs::last_write_time(store.FilePath()), written);
        } else {
            // A file within the bound produces no messages at all.
            EXPECT_EQ(messages, "");
            const std::string after = Content(store.FilePath());
            EXPECT_NE(after.find("Name=new\n"), std::string::npos);
            EXPECT_NE(after.find("Value39999=C:"), std::string::npos);
            EXPECT_NE(after.find("[Software\\\\Test\\\\Other]"), std::string::npos);
        }
    }
}

TEST_F(SettingsStoreTest, AFileMadeReadOnlyIsNotReplaced)
{
    ASSERT_TRUE(Store().CreateKey(kKey));
    ASSERT_TRUE(Store().WriteString(kKey, "Name", "old"));
    // Write permission is removed, so the store must not replace the file.
    fs::permissions(Store().FilePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = Content(Store().FilePath());
    // The write fails and leaves content and permissions unchanged.
    EXPECT_FALSE(Store().WriteString(kKey, "Name", "new"));
    EXPECT_EQ(Content(Store().FilePath()), before);
    EXPECT_EQ(fs::status(Store().FilePath()).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Only the settings file and its lock remain, so no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2) << "the file and its lock";
}

// A folder this process may not write, so no lock file can be made beside the
// file; run as root, the check runs as nobody, for whom the folder is read-only.
TEST(SettingsReadOnlyFolderTest, SettingsAreReadAndAWriteFailsLeavingTheFileAsItIs)
{
    // The threadsafe style runs the death-test child by re-executing the test binary rather than
    // forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string pattern = (fs::temp_directory_path() / "qrv410-readonly-XXXXXX").string();
    // The folder is made under the system temp directory, outside the per-test folders.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string text = "[Software\\\\Test\\\\Values]\nName=kept\n";
    std::ofstream(folder / "qrv410.ini") << text;
    // Without write permission on the folder, neither a lock file nor a temporary file can be
    // created beside the settings file.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(2);
            const CSettingsStore store(folder);
            const bool read = store.ReadString(kKey, "Name", 10) == "kept" && store.KeyExists(kKey);
            const bool refused = !store.WriteString(kKey, "Name", "new") && !store.CreateKey("Software\\Test\\New");
            std::_Exit(read && refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The parent confirms the child left the file untouched.
    EXPECT_EQ(Content(folder / "qrv410.ini"), text);
    // The folder still holds only the settings file, so no lock file was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // Write permission is restored so that remove_all can delete the folder.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
}

TEST_F(SettingsStoreTest, AWriteKeepsCommentsUnknownLinesTheModeAndTheLink)
{
    const fs::path elsewhere = m_folder / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real.ini";
    // The file holds a comment, an unescaped section header, a line without an equals sign and a
    // broken section header, all of which a write must keep.
    std::ofstream(target) << "; written by hand\n[Software\\Test\\Values]\n# a comment\nName=old\n"
                             "a line without an equals sign\n[broken key\n";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative symlink stands where the store looks, so writes must reach the target through the
    // link.
    fs::create_symlink(fs::path("elsewhere") / "real.ini", Store().FilePath());

    ASSERT_TRUE(Store().WriteString(kKey, "Name", "new"));
    ASSERT_TRUE(Store().WriteString(kKey, "Other", "x"));

    // The link itself must remain a link, and the target keeps its 0640 mode.
    EXPECT_TRUE(fs::is_symlink(Store().FilePath()));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::ifstream in(target);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The write adds a blank line after the leading comment and rewrites the header with doubled
    // backslashes. It keeps unknown lines in place, appends the new value after the section's last
    // line, which here is the broken header, and ends the section with a blank line.
    EXPECT_EQ(text, "; written by hand\n\n[Software\\\\Test\\\\Values]\n# a comment\nName=new\n"
                    "a line without an equals sign\n[broken key\nOther=x\n\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1) << "no temporary file is left";
}

TEST_F(SettingsStoreTest, TemporaryFilesOfAKilledWriterAreRemovedByTheNextWrite)
{
    ASSERT_TRUE(Store().CreateKey(kKey));
    // A name that looks like an interrupted writer's temporary file must be cleaned up by the next
    // write.
    const fs::path leftover = Store().FilePath().string() + ".tmp-a1B2c3";
    // A .bak file does not match the temporary-file name, so it must survive.
    const fs::path backup = Store().FilePath().string() + ".bak";
    std::ofstream(leftover) << "[half written";
    std::ofstream(backup) << "kept";
    ASSERT_TRUE(Store().WriteString(kKey, "Name", "x"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(backup));
}

TEST_F(SettingsStoreTest, AnythingButARegularFileReadsAsEmptyAndIsNeverWrittenOver)
{
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;
        std::function<bool(const fs::path&)> stillThere;
    };
    // A FIFO and a directory at the settings path each stand for a non-regular file.
    const std::vector<Case> cases = {
        {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p); }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so one case's object does not block the next.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        ASSERT_TRUE(c.make(Store().FilePath())) << c.name;
        EXPECT_FALSE(Store().KeyExists(kKey)) << c.name;
        EXPECT_EQ(Store().ReadString(kKey, "Name", 10), std::nullopt) << c.name;
        // Creating a key fails instead of replacing the object with a regular file.
        EXPECT_FALSE(Store().CreateKey(kKey)) << c.name;
        EXPECT_TRUE(c.stillThere(Store().FilePath())) << c.name;
    }
}

TEST_F(SettingsStoreTest, AFileEditedElsewhereIsRead)
{
    fs::create_directories(m_folder);
    // The file uses CRLF line endings and a single backslash inside the value, as a hand-edited
    // file might.
    std::ofstream(Store().FilePath()) << "; edited by hand\r\n[Software\\Test\\Values]\r\nName=C:\\x\r\nno equals sign\r\n";
    // The carriage returns are stripped and the lone backslash before x is kept as text.
    EXPECT_EQ(Store().ReadString(kKey, "Name", 260), "C:\\x") << "a backslash before an ordinary character stays";
    EXPECT_TRUE(Store().KeyExists(kKey));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeFailsQuietly)
{
    fs::create_directories(m_folder);
    std::ofstream(m_folder / "file") << "x";
    // A path below a regular file can never become a folder.
    CSettingsStore blocked(m_folder / "file" / "below");
    // Every call fails without throwing.
    EXPECT_FALSE(blocked.CreateKey(kKey));
    EXPECT_FALSE(blocked.KeyExists(kKey));
    EXPECT_EQ(blocked.ReadString(kKey, "Name", 10), std::nullopt);
}
