#pragma once
// The program's settings where the original kept registry values: keys named by
// backslash-separated paths ("Software\...\PC_File"), each holding named string
// values. Names compare without regard to ASCII letter case, as registry names do.
//
// One INI file (qrv410.ini) in the configuration folder: QRV410_CONFIG_DIR when
// set, else $XDG_CONFIG_HOME/qrv410, else ~/.config/qrv410. The process keeps
// the file's content and reads it again only when the file has changed; a
// change that changes nothing writes nothing, any other is merged into the file
// as it is now, under a file lock, and written beside it and renamed over it,
// so several running copies share one store and a failed write loses nothing
// (CSettingsCache). Lengths count characters, as the original's one-byte code
// page did.
#include "platform/core/SettingsCache.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CSettingsStore {
public:
    // The store of this process; the folder is resolved at each call.
    CSettingsStore() = default;
    // A store in the given folder.
    explicit CSettingsStore(std::filesystem::path folder);

    std::filesystem::path FilePath() const;

    bool KeyExists(std::string_view key) const;
    // True when the key exists afterwards.
    bool CreateKey(std::string_view key) const;
    // Removes the key with its values and the keys below it; true when it is gone.
    bool DeleteKey(std::string_view key) const;
    // The value, or nothing when the key or the value is missing, or when the
    // value and its terminating zero do not fit a buffer of bufferSize characters.
    std::optional<std::string> ReadString(std::string_view key, std::string_view name,
                                          std::size_t bufferSize) const;
    // False when the key does not exist (keys are created explicitly) or the file
    // cannot be written.
    bool WriteString(std::string_view key, std::string_view name, std::string_view value) const;
    // True when the value is gone afterwards (also when it never existed);
    // false when the key does not exist or the file cannot be written.
    bool DeleteValue(std::string_view key, std::string_view name) const;
    // Runs change and writes its result at once, also while writes are
    // deferred: a check and a change that running copies must see as one step.
    // False when change returns false or the file cannot be written.
    bool Change(const CSettingsCache::Change& change) const;

    // While one lives on a thread, the changes that thread makes through any
    // store are kept in memory and read back from there; when the last one
    // ends they are written, one write per file. A failure of that write is
    // not reported.
    class CDeferredWrites {
    public:
        CDeferredWrites();
        ~CDeferredWrites();
        CDeferredWrites(const CDeferredWrites&) = delete;
        CDeferredWrites& operator=(const CDeferredWrites&) = delete;
    };

private:
    std::filesystem::path Folder() const;
    CSettingsCache& Cache() const;
    bool Write(const CSettingsCache::Change& change) const;

    std::optional<std::filesystem::path> m_folder;
};
