#pragma once
// The settings INI file in memory, with the locked read and the locked,
// atomic read-change-write that CSettingsStore runs for each call.
//
// Format: "[key]" lines open a key, "name=value" lines hold its values, blank
// lines and lines starting with ';' or '#' are ignored. Nothing is trimmed; a
// backslash escapes itself, '=' in names, ']' in keys and a leading '[', ';'
// or '#' of a name, and "\n", "\r" stand for line breaks; before any other
// character it is an ordinary backslash.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSettingsFile {
public:
    struct Key {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    // Runs reader on the file's content under a shared lock. A missing file
    // reads as empty. False when the file cannot be locked or read.
    static bool Read(const std::filesystem::path& file, const std::function<void(const CSettingsFile&)>& reader);
    // Runs change under an exclusive lock and, when it returns true, writes the
    // result atomically. False when locking, reading or writing fails, or when
    // change returns false.
    static bool Change(const std::filesystem::path& file, const std::function<bool(CSettingsFile&)>& change);

    const Key* FindKey(std::string_view key) const;
    const std::string* FindValue(std::string_view key, std::string_view name) const;

    void AddKey(std::string_view key);
    void RemoveKeyTree(std::string_view key);
    // False when the key does not exist.
    bool SetValue(std::string_view key, std::string_view name, std::string_view value);
    // False when the key does not exist.
    bool RemoveValue(std::string_view key, std::string_view name);

    void Parse(std::string_view text);
    std::string Format() const;

private:
    Key* FindKeyMutable(std::string_view key);

    std::vector<Key> m_keys;
};
