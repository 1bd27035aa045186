#pragma once
// Writing a whole file so that it is either replaced completely or left as it
// was: the bytes go to a new file beside the target, are flushed to the disk
// and renamed over the target. On any failure the temporary file is removed.
#include <cstdint>
#include <filesystem>
#include <span>

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
