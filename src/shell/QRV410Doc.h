#pragma once
// The document: it owns the root of the channel objects and reads and writes
// the two preset files of the PC (formats in model/PresetFile.h).
//
// A load reads the file before it takes g_ioLock and changes nothing unless
// the whole file is sound; a store holds the lock only while the records are
// written back and the bytes copied, and writes the file atomically, so a
// failed save leaves the old file as it was. Neither shows a message: the
// caller reports the result.
#include "model/KTV_Data.h"
#include "model/PresetFile.h"

#include <filesystem>
#include <functional>

class CQRV410Doc {
public:
    enum class Archive { Store, Load };

    enum class Status {
        Done,
        CannotOpen,  // load: not a regular file (a FIFO is never opened), or it cannot be read
        Refused,     // load: short file, wrong magic or a value out of its range
        CannotWrite, // store: the file cannot be written
    };

    struct Result {
        Status status = Status::Done;
        // Store: false when a name did not fit its field ("Char len error!");
        // the file holds that field's old content.
        bool namesStored = true;
    };

    // Single-preset file. A load that could read the file clears
    // g_presetModified; a successful store clears it too. After a successful
    // load whileLocked runs before g_ioLock is released.
    Result SerializePreset(Archive archive, const std::filesystem::path& file,
                           const std::function<void()>& whileLocked = {});
    // All-presets file; a load clears g_presetModified like the single one.
    Result SerializeAllPresets(Archive archive, const std::filesystem::path& file,
                               const std::function<void()>& whileLocked = {});

    CKTV_Data m_ktvData;

private:
    Result Serialize(PresetFileKind kind, Archive archive, const std::filesystem::path& file,
                     const std::function<void()>& whileLocked);
    Result Store(PresetFileKind kind, const std::filesystem::path& file);
    Result Load(PresetFileKind kind, const std::filesystem::path& file, const std::function<void()>& whileLocked);
};
