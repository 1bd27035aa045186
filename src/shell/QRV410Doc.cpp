#include "shell/QRV410Doc.h"

#include "platform/core/AtomicFile.h"

#include <fstream>
#include <optional>
#include <vector>

namespace {

// At most limit bytes from the start of the file; nothing when it cannot be read.
std::optional<std::vector<BYTE>> ReadFileStart(std::ifstream& in, std::size_t limit)
{
    std::vector<BYTE> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

CQRV410Doc::Result CQRV410Doc::SerializePreset(Archive archive, const std::filesystem::path& file,
                                               const std::function<void()>& whileLocked)
{
    return Serialize(PresetFileKind::Preset, archive, file, whileLocked);
}

CQRV410Doc::Result CQRV410Doc::SerializeAllPresets(Archive archive, const std::filesystem::path& file,
                                                   const std::function<void()>& whileLocked)
{
    return Serialize(PresetFileKind::AllPresets, archive, file, whileLocked);
}

CQRV410Doc::Result CQRV410Doc::Serialize(PresetFileKind kind, Archive archive, const std::filesystem::path& file,
                                         const std::function<void()>& whileLocked)
{
    return archive == Archive::Store ? Store(kind, file) : Load(kind, file, whileLocked);
}

CQRV410Doc::Result CQRV410Doc::Store(PresetFileKind kind, const std::filesystem::path& file)
{
    const CPresetFileBytes stored = StorePresetFileBytes(m_ktvData, kind);
    const std::string_view content(reinterpret_cast<const char*>(stored.bytes.data()), stored.bytes.size());
    if (!WriteFileAtomically(file, content, 0644))
        return {Status::CannotWrite, stored.namesStored};
    if (kind == PresetFileKind::Preset)
        g_presetModified = 0;
    return {Status::Done, stored.namesStored};
}

CQRV410Doc::Result CQRV410Doc::Load(PresetFileKind kind, const std::filesystem::path& file,
                                    const std::function<void()>& whileLocked)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {Status::CannotOpen};
    g_presetModified = 0;
    const auto bytes = ReadFileStart(in, PresetFileReadLimit(kind));
    if (!bytes)
        return {Status::CannotOpen};
    if (!LoadPresetFileBytes(m_ktvData, kind, *bytes, whileLocked))
        return {Status::Refused};
    return {};
}
