/*
 * Maps each store call onto the shared CSettingsCache of the store's file. Reads run a reader
 * under the cache's lock. Writes pass a Change that Apply runs at once or, while a CDeferredWrites
 * lives on the calling thread, keeps for later; Change always writes at once.
 */
#include "platform/core/SettingsStore.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "qrv410.ini";

// Counts nesting, so only the outermost CDeferredWrites on a thread triggers the write.
thread_local int t_deferredDepth = 0; // CDeferredWrites living on this thread

std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

fs::path DefaultFolder()
{
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("QRV410_CONFIG_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "qrv410";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".config" / "qrv410";
}

} // namespace

CSettingsStore::CSettingsStore(fs::path folder) : m_folder(std::move(folder)) {}

fs::path CSettingsStore::Folder() const
{
    // Resolved at each call, so a changed environment selects another file and with it another
    // cache.
    return m_folder ? *m_folder : DefaultFolder();
}

fs::path CSettingsStore::FilePath() const
{
    return Folder() / kFileName;
}

CSettingsCache& CSettingsStore::Cache() const
{
    return CSettingsCache::Of(FilePath());
}

bool CSettingsStore::Write(const CSettingsCache::Change& change) const
{
    return Cache().Apply(change, t_deferredDepth > 0);
}

bool CSettingsStore::Change(const CSettingsCache::Change& change) const
{
    return Cache().Apply(change, false);
}

CSettingsStore::CDeferredWrites::CDeferredWrites()
{
    ++t_deferredDepth;
}

CSettingsStore::CDeferredWrites::~CDeferredWrites()
{
    // WriteAllDeferred writes the deferred changes of every cache, including those other threads
    // deferred.
    if (--t_deferredDepth == 0)
        CSettingsCache::WriteAllDeferred();
}

bool CSettingsStore::KeyExists(std::string_view key) const
{
    bool exists = false;
    Cache().Read([&](const CSettingsFile& file) { exists = file.FindKey(key) != nullptr; });
    return exists;
}

// A change may run again later (deferred), so it keeps copies of its texts.
bool CSettingsStore::CreateKey(std::string_view key) const
{
    return Write([key = std::string(key)](CSettingsFile& file) {
        file.AddKey(key);
        // AddKey leaves an existing key alone, so this is true whether or not the key was there.
        return true;
    });
}

bool CSettingsStore::DeleteKey(std::string_view key) const
{
    return Write([key = std::string(key)](CSettingsFile& file) {
        file.RemoveKeyTree(key);
        return true;
    });
}

std::optional<std::string> CSettingsStore::ReadString(std::string_view key, std::string_view name,
                                                      std::size_t bufferSize) const
{
    std::optional<std::string> result;
    Cache().Read([&](const CSettingsFile& file) {
        if (const std::string* value = file.FindValue(key, name))
            result = *value;
    });
    // With bufferSize 5, "abcd" fits (4 + 1 = 5) and "abcde" does not.
    if (result && CharacterCount(*result) + 1 > bufferSize)
        return std::nullopt;
    return result;
}

bool CSettingsStore::WriteString(std::string_view key, std::string_view name, std::string_view value) const
{
    return Write([key = std::string(key), name = std::string(name), value = std::string(value)](CSettingsFile& file) {
        return file.SetValue(key, name, value);
    });
}

bool CSettingsStore::DeleteValue(std::string_view key, std::string_view name) const
{
    return Write([key = std::string(key), name = std::string(name)](CSettingsFile& file) {
        return file.RemoveValue(key, name);
    });
}
