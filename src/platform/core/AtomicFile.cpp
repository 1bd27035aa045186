#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kTempUnique = "XXXXXX"; // filled in by mkostemp
constexpr int kTempAttempts = 3;

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file a chain of symbolic links ends at (the path itself when it is none).
fs::path FollowLinks(fs::path file)
{
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(file, ec)); ++hop) {
        const fs::path target = fs::read_symlink(file, ec);
        if (ec)
            break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

bool WriteAll(int fd, std::string_view content)
{
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A file nobody may write, or this process may not: a user's way to keep it as it is.
bool IsWriteProtected(const fs::path& file, const struct stat& info)
{
    return (info.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

bool IsTempFileOf(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + kTempUnique.size() && name.starts_with(prefix);
}

// A writer holds the lock on its temporary file until it has renamed it, and a
// killed writer's lock is gone with it: a temporary file whose lock can be
// taken is a leftover. It is removed while the lock is held.
void RemoveIfDead(const fs::path& temp)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(temp.c_str());
    ::close(fd);
}

void RemoveDeadTempFiles(const fs::path& target)
{
    const std::string prefix = target.filename().string().append(kTempMark);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(target), ec))
        if (IsTempFileOf(entry.path().filename().string(), prefix))
            RemoveIfDead(entry.path());
}

// A new temporary file beside target, locked; -1 when none can be made. A
// cleaner may take a new file for a leftover before its writer locks it: the
// writer then finds it locked or already removed and makes another.
int CreateLockedTemp(const fs::path& target, std::string& temp)
{
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp = target.string();
        temp.append(kTempMark).append(kTempUnique);
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Keeps at most limit bytes of a file that holds at most maxSize.
EFileRead ReadRegular(const fs::path& file, std::string& content, std::size_t limit, std::size_t maxSize)
{
    content.clear();
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT ? EFileRead::Missing : EFileRead::Failed;
    if (!S_ISREG(info.st_mode))
        return EFileRead::NotRegular;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? EFileRead::Missing : EFileRead::Failed;
    EFileRead result = EFileRead::Read;
    if (::fstat(fd, &info) != 0)
        result = EFileRead::Failed;
    else if (!S_ISREG(info.st_mode)) // replaced between the look and the open
        result = EFileRead::NotRegular;
    else if (static_cast<std::size_t>(info.st_size) > maxSize)
        result = EFileRead::TooLarge;
    else
        content.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    char buffer[65536];
    while (result == EFileRead::Read && content.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - content.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = EFileRead::Failed;
        else if (n == 0)
            break;
        else if (static_cast<std::size_t>(n) > maxSize - content.size()) // grown since the look
            result = EFileRead::TooLarge;
        else
            content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result != EFileRead::Read)
        content.clear();
    return result;
}

} // namespace

EFileRead ReadRegularFile(const fs::path& file, std::string& content, std::size_t maxSize)
{
    return ReadRegular(file, content, std::string::npos, maxSize);
}

EFileRead ReadRegularFilePrefix(const fs::path& file, std::string& content, std::size_t limit)
{
    return ReadRegular(file, content, limit, std::string::npos);
}

bool WriteFileAtomically(const fs::path& file, std::string_view content, unsigned newFileMode)
{
    const fs::path target = FollowLinks(file);
    mode_t mode = static_cast<mode_t>(newFileMode);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || IsWriteProtected(target, info))
            return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    RemoveDeadTempFiles(target);
    std::string temp;
    const int fd = CreateLockedTemp(target, temp);
    if (fd < 0)
        return false;
    // The lock is held until the rename, so no other writer takes the file for a leftover.
    const bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 &&
                    ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    ::close(fd);
    return ok;
}
