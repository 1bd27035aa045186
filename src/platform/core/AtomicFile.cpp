#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kTempUnique = "XXXXXX"; // filled in by mkostemp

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

} // namespace

EFileRead ReadRegularFile(const fs::path& file, std::string& content, std::size_t limit)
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
        else
            content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result != EFileRead::Read)
        content.clear();
    return result;
}

bool WriteFileAtomically(const fs::path& file, std::string_view content, unsigned newFileMode)
{
    const fs::path target = FollowLinks(file);
    mode_t mode = static_cast<mode_t>(newFileMode);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    std::string temp = target.string();
    temp.append(kTempMark).append(kTempUnique);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void RemoveLeftoverTempFiles(const fs::path& file)
{
    const fs::path target = FollowLinks(file);
    const std::string prefix = target.filename().string().append(kTempMark);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kTempUnique.size() && name.starts_with(prefix))
            fs::remove(entry.path(), ec);
    }
}
