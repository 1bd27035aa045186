/*
 * Checks WriteFileAtomically's handling of temporary files. One test sets up leftover temporary
 * files, holds a lock on one of them as a running writer would, and checks which files a save
 * removes. The other runs two threads that save the same file at the same time and checks that no
 * save fails and no temporary file is left. Each test works in its own folder, named after the
 * test, under the directory given by QRV410_CONFIG_DIR, and the folder is emptied before each run.
 */
#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::path(std::getenv("QRV410_CONFIG_DIR")) / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers from an earlier run are removed, so the entry counts below see only this run's
        // files.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    fs::path m_folder;
};

} // namespace

// A writer killed mid-write leaves its temporary file unlocked; a running
// writer holds the lock on its own until it has renamed it.
TEST_F(AtomicFileTest, ADeadWritersTemporaryFileGoesAtTheNextSaveALiveOnesStays)
{
    const fs::path preset = m_folder / "a.vnqs";
    const fs::path dead = m_folder / "a.vnqs.tmp-dead01";
    const fs::path live = m_folder / "a.vnqs.tmp-live01";
    // These are a temporary file of another preset, a suffix longer than the six characters of
    // "dead01" and "live01", and a file that is not temporary. All three must survive the save.
    const fs::path others[] = {m_folder / "b.vnqs.tmp-dead02", m_folder / "a.vnqs.tmp-toolong", m_folder / "a.vnqs.bak"};
    std::ofstream(dead) << "half";
    std::ofstream(live) << "half";
    for (const fs::path& other : others)
        std::ofstream(other) << "kept";
    const int holder = ::open(live.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An exclusive non-blocking lock on the open descriptor stands for a writer that is still
    // running.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    // The save removes the unlocked temporary file of the same preset but leaves the locked one.
    ASSERT_TRUE(WriteFileAtomically(preset, "new", 0644));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    for (const fs::path& other : others)
        EXPECT_TRUE(fs::exists(other)) << other;

    ::close(holder);
    // Closing the descriptor released the lock, so this save removes the last leftover.
    ASSERT_TRUE(WriteFileAtomically(preset, "newer", 0644));
    EXPECT_FALSE(fs::exists(live)) << "its writer has gone";
}

TEST_F(AtomicFileTest, WritersSavingOneFileAtOnceNeverTakeEachOthersTemporaryFile)
{
    const fs::path file = m_folder / "shared.vnqs";
    const std::string content(64 * 1024, 'x');
    // Each thread adds only to its own slot, so the counts need no locking.
    int failures[2] = {0, 0};
    std::thread writers[2];
    for (int w = 0; w < 2; ++w)
        writers[w] = std::thread([&, w] {
            for (int i = 0; i < 100; ++i)
                failures[w] += WriteFileAtomically(file, content) ? 0 : 1;
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    // Exactly one entry is left, the saved file, so neither thread left a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}
