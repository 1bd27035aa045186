/*
 * Sends both preset-file kinds through one Serialize, which picks Store or Load by the archive
 * direction. Store turns the model into bytes with StorePresetFileBytes and writes them with
 * WriteFileAtomically using mode 0644. Load reads no more than the kind's size limit from a
 * regular file and passes the bytes, with whileLocked, to LoadPresetFileBytes. Neither touches the
 * user interface: the status and the names flag go back to the caller.
 */
#include "shell/QRV410Doc.h"

#include "platform/core/AtomicFile.h"

#include <span>
#include <string>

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
    // whileLocked is used only by Load; a Store ignores it.
    return archive == Archive::Store ? Store(kind, file) : Load(kind, file, whileLocked);
}

CQRV410Doc::Result CQRV410Doc::Store(PresetFileKind kind, const std::filesystem::path& file)
{
    const CPresetFileBytes stored = StorePresetFileBytes(m_ktvData, kind);
    const std::string_view content(reinterpret_cast<const char*>(stored.bytes.data()), stored.bytes.size());
    // namesStored is passed back even when the write fails, so the caller can report both
    // problems.
    if (!WriteFileAtomically(file, content, 0644))
        return {Status::CannotWrite, stored.namesStored};
    // Only the single-preset store clears the modified flag; an all-presets store leaves it as it
    // was.
    if (kind == PresetFileKind::Preset)
        g_presetModified = 0;
    return {Status::Done, stored.namesStored};
}

CQRV410Doc::Result CQRV410Doc::Load(PresetFileKind kind, const std::filesystem::path& file,
                                    const std::function<void()>& whileLocked)
{
    std::string bytes;
    if (ReadRegularFilePrefix(file, bytes, PresetFileReadLimit(kind)) != EFileRead::Read)
        return {Status::CannotOpen};
    // Cleared once the file is read and before its content is checked, so a refused file still
    // leaves the flag at 0.
    g_presetModified = 0;
    const std::span<const BYTE> content(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    if (!LoadPresetFileBytes(m_ktvData, kind, content, whileLocked))
        return {Status::Refused};
    // The default Result: Done, with namesStored true.
    return {};
}
