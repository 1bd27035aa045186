#include "platform/core/SettingsCache.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kStuckLimitMs = 10000; // a lock holder that changed nothing for this long is stuck
constexpr int kLongestPauseMs = 8;

std::int64_t Nanoseconds(const timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

CSettingsCache::Stamp StampOf(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_mode, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

// An advisory lock on a companion file, taken by writers. It waits while other
// writers hold it and gives up only when the file has not changed for
// kStuckLimitMs: the holder is then stuck rather than busy.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
    {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        m_fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && !Take(file)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    bool Take(const fs::path& file) const
    {
        CSettingsCache::Stamp seen = StampOf(file);
        CStopwatch sinceChange;
        int pauseMs = 1;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (const CSettingsCache::Stamp now = StampOf(file); now != seen) {
                seen = now;
                sinceChange.Restart();
                pauseMs = 1;
            } else if (sinceChange.ElapsedMs() > kStuckLimitMs) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            pauseMs = std::min(pauseMs * 2, kLongestPauseMs);
        }
        return true;
    }

    int m_fd = -1;
};

EFileRead Load(const fs::path& file, CSettingsFile& content)
{
    std::string text;
    const EFileRead result = ReadRegularFile(file, text, CSettingsCache::kMaxFileSize);
    if (result == EFileRead::Read)
        content.Parse(text);
    return result;
}

struct Caches {
    std::mutex mutex;
    std::map<fs::path, std::unique_ptr<CSettingsCache>> byFile;
};

// Never destroyed: a thread may still read a setting while the process exits.
Caches& AllCaches()
{
    static Caches& caches = *new Caches;
    return caches;
}

} // namespace

CSettingsCache& CSettingsCache::Of(const fs::path& file)
{
    Caches& caches = AllCaches();
    std::lock_guard lock(caches.mutex);
    std::unique_ptr<CSettingsCache>& cache = caches.byFile[file];
    if (!cache)
        cache = std::make_unique<CSettingsCache>(file);
    return *cache;
}

void CSettingsCache::WriteAllDeferred()
{
    std::vector<CSettingsCache*> all;
    {
        std::lock_guard lock(AllCaches().mutex);
        for (auto& [file, cache] : AllCaches().byFile)
            all.push_back(cache.get());
    }
    for (CSettingsCache* cache : all) {
        std::lock_guard lock(cache->m_mutex);
        if (!cache->m_deferred.empty())
            cache->Commit(nullptr);
    }
}

CSettingsCache::CSettingsCache(fs::path file) : m_file(std::move(file)) {}

void CSettingsCache::Read(const std::function<void(const CSettingsFile&)>& reader)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    reader(m_view);
}

bool CSettingsCache::Apply(const Change& change, bool deferred)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    if (!m_bRefused && !m_bWritable)
        return false;
    CSettingsFile changed = m_view;
    if (!change(changed))
        return false;
    if (changed == m_view)
        return true;
    if (m_bRefused) {
        m_view = std::move(changed);
        return true;
    }
    if (!deferred)
        return Commit(&change);
    m_view = std::move(changed);
    m_deferred.push_back(change);
    return true;
}

void CSettingsCache::Refresh()
{
    if (!m_bRefused && (!m_bLoaded || StampOf(m_file) != m_stamp))
        Reload();
}

// The stamp is taken before the read: a file replaced in between is read
// again at the next look.
void CSettingsCache::Reload()
{
    m_stamp = StampOf(m_file);
    m_bLoaded = true;
    CSettingsFile content;
    const EFileRead result = Load(m_file, content);
    if (result == EFileRead::TooLarge)
        return Refuse();
    m_bWritable = result == EFileRead::Read || result == EFileRead::Missing;
    m_base = std::move(content);
    m_view = m_base;
    for (const Change& change : m_deferred)
        change(m_view);
}

// Writes the deferred changes and then last, merged into the file as it is
// now (read again when another copy replaced it). Deferred changes are
// dropped when the write fails.
bool CSettingsCache::Commit(const Change* last)
{
    const std::vector<Change> deferred = std::exchange(m_deferred, {});
    FileLock lock(m_file);
    Refresh();
    m_view = m_base; // until the changes are written
    if (!lock.Held() || m_bRefused || !m_bWritable)
        return false;
    CSettingsFile changed = m_base;
    for (const Change& change : deferred)
        change(changed);
    bool ok = true;
    if (last) {
        CSettingsFile withLast = changed;
        ok = (*last)(withLast);
        if (ok)
            changed = std::move(withLast);
    }
    if (changed == m_base)
        return ok;
    if (!WriteFileAtomically(m_file, changed.Format()))
        return false;
    m_stamp = StampOf(m_file); // no other writer replaces it while the lock is held
    m_base = std::move(changed);
    m_view = m_base;
    return ok;
}

void CSettingsCache::Refuse()
{
    if (!m_bRefused)
        std::cerr << "qrv410: the settings file " << m_file << " is larger than " << (kMaxFileSize >> 20)
                  << " MB; it is left as it is, the settings take their defaults"
                  << " and changes last until the program ends\n";
    m_bRefused = true;
    m_base = {};
    m_view = {};
    m_deferred.clear();
}
