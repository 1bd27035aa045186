/*
 * Writes a file by creating a uniquely named temporary beside it, then writing and fsyncing all
 * bytes, closing it and renaming it over the target; any failing step unlinks the temporary.
 */
#include "shell/FileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 16;

// A new file beside the target, created with the usual permissions (0666
// less the umask); -1 when none can be created.
int CreateTemporary(const std::filesystem::path& file, std::string& name)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // The name is the target plus ".tmp" and up to six random digits. O_EXCL makes an existing
        // name fail with EEXIST, and only that error leads to another try, up to 16 in all.
        name = file.string() + ".tmp" + std::to_string(random() % 1000000);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal is retried; a partial write advances the span and loops.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    std::string temporary;
    const int fd = CreateTemporary(file, temporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even when writing failed, so the descriptor is always released, and a close error
    // also fails the result.
    ok = ::close(fd) == 0 && ok;
    // The rename happens only after the data is flushed and closed, so the target holds either the
    // old content or the complete new one.
    ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
