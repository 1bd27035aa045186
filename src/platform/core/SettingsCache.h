#pragma once
// One settings file as this process sees it, shared by every CSettingsStore of
// the file. The parsed content is kept and read again only when the file has
// changed since the last look (a look is one stat: a writer renames a whole new
// file over the old one, so a read needs no lock and sees a whole file). A
// change that changes nothing writes nothing; any other is written at once, or
// later with the other deferred changes in one write. Writing takes the file's
// lock and reads the file afresh under it, so that what another running copy
// wrote meanwhile is kept and the changes are merged into it.
//
// Only a regular file is read: anything else in its place (a FIFO, a device, a
// folder) reads as empty and is never written over. A symbolic link and the
// file's mode are kept, and a file nobody may write is not replaced.
//
// A file larger than kMaxFileSize, far above any real one (the bound guards
// memory), is refused for the rest of the run: a message goes to stderr once,
// it reads as empty, so that every setting takes its default, and it is never
// written. Changes then live in memory until the process ends, so that what
// the run itself sets holds (a USB claim, for one).
#include "platform/core/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <vector>

class CSettingsCache {
public:
    // Changes the content; false when it cannot (the content then is as it was).
    // A deferred change runs again whenever the file is read anew, so it owns
    // everything it uses.
    using Change = std::function<bool(CSettingsFile&)>;

    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

    // The cache of file, made on first use and kept for the life of the process.
    static CSettingsCache& Of(const std::filesystem::path& file);
    // Writes the deferred changes of every file.
    static void WriteAllDeferred();

    explicit CSettingsCache(std::filesystem::path file);

    void Read(const std::function<void(const CSettingsFile&)>& reader);
    // False when change returns false, or the file is not a regular file,
    // cannot be read or, when written at once, cannot be written. A change
    // that changes nothing writes nothing.
    bool Apply(const Change& change, bool deferred);

    // What tells one version of the file from the next without reading it.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        off_t size = -1; // -1: no file
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    void Refresh();
    void Reload();
    bool Commit(const Change* last);
    void Refuse();

    const std::filesystem::path m_file;
    std::mutex m_mutex;
    Stamp m_stamp;
    bool m_bLoaded = false;
    bool m_bWritable = false;
    bool m_bRefused = false;
    CSettingsFile m_base;             // the file as last read or written
    CSettingsFile m_view;             // m_base with the deferred changes
    std::vector<Change> m_deferred;
};
