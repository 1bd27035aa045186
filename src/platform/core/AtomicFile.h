#pragma once
// Reading and replacing whole files safely: only regular files are read (a
// FIFO or a device in a file's place would block or never end), and a file is
// replaced by writing beside it and renaming over it, so that a reader sees the
// old content or the new one, never a mix, and a failed write loses nothing.
#include <filesystem>
#include <string>
#include <string_view>

enum class EFileRead {
    Read,       // content holds the file
    Missing,    // there is no file
    NotRegular, // a FIFO, a device or a folder is in its place; nothing was opened
    Failed,     // it could not be read
};

// Reads the file into content (a symbolic link is followed), at most limit
// bytes from its start. Opens only a regular file, without blocking.
EFileRead ReadRegularFile(const std::filesystem::path& file, std::string& content,
                          std::size_t limit = std::string::npos);

// Replaces the file's content: written to a temporary file beside it, flushed
// to disk and renamed over it. A symbolic link stays a link (its target is
// replaced, the temporary file lies beside the target), the file's mode is
// kept, and a new file gets newFileMode. False, with the file untouched, when
// anything fails or something other than a regular file is in its place.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, unsigned newFileMode = 0600);

// Removes the temporary files that writers of this file killed mid-write left
// beside it (or beside its link's target). Only for a caller that knows no
// other writer of the file is running, such as the holder of its lock.
void RemoveLeftoverTempFiles(const std::filesystem::path& file);
