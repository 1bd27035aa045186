#pragma once
// Reading and replacing whole files safely: only regular files are read (a
// FIFO or a device in a file's place would block or never end), and a file is
// replaced by writing beside it and renaming over it, so that a reader sees the
// old content or the new one, never a mix, and a failed write loses nothing.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

enum class EFileRead {
    Read,       // content holds the file
    Missing,    // there is no file
    NotRegular, // a FIFO, a device or a folder is in its place; nothing was opened
    Failed,     // it could not be read
    TooLarge,   // it holds more than the reader takes; nothing was kept
};

// Reads the whole file into content (a symbolic link is followed). Opens only
// a regular file, without blocking; a file of more than maxSize bytes is not read.
EFileRead ReadRegularFile(const std::filesystem::path& file, std::string& content,
                          std::size_t maxSize = std::string::npos);
// As above, but keeps at most limit bytes from the file's start, whatever its size.
EFileRead ReadRegularFilePrefix(const std::filesystem::path& file, std::string& content, std::size_t limit);

// Replaces the file's content: written to a temporary file beside it, flushed
// to disk and renamed over it. A symbolic link stays a link (its target is
// replaced, the temporary file lies beside the target), the file's mode is
// kept, and a new file gets newFileMode. False, with the file untouched, when
// anything fails, when something other than a regular file is in its place,
// or when the file is write-protected (no write permission for anyone, or
// none for this process).
//
// A writer holds a lock on its temporary file until the rename; each write
// first removes the temporary files beside the target that no writer holds,
// left by writers killed mid-write.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, unsigned newFileMode = 0600);
