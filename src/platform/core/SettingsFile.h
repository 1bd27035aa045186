#pragma once
// The settings INI file in memory: what CSettingsCache reads, keeps and writes.
//
// Format: "[key]" lines open a key, "name=value" lines hold its values, blank
// lines are ignored. Lines starting with ';' or '#', and lines this store does
// not understand, are kept where they stand and written back as they were
// read. Nothing is trimmed; a backslash escapes itself, '=' in names, ']' in
// keys and a leading '[', ';' or '#' of a name, and "\n", "\r" stand for line
// breaks; before any other character it is an ordinary backslash. Every other
// byte of a value, a zero byte too, is kept as it is.
#include <string>
#include <string_view>
#include <vector>

class CSettingsFile {
public:
    // A line of a key: a value, or a line kept as it was read.
    struct Entry {
        std::string name;
        std::string value; // the whole line when kept
        bool bKept = false;
        bool operator==(const Entry&) const = default;
    };
    struct Key {
        std::string name;
        std::vector<Entry> entries;
        bool operator==(const Key&) const = default;
    };

    bool operator==(const CSettingsFile&) const = default;

    const Key* FindKey(std::string_view key) const;
    const std::string* FindValue(std::string_view key, std::string_view name) const;

    void AddKey(std::string_view key);
    void RemoveKeyTree(std::string_view key);
    // What deleting the key and creating it again leaves: the key without its
    // lines and the keys below it, where it stood (added when missing).
    void ClearKey(std::string_view key);
    // False when the key does not exist.
    bool SetValue(std::string_view key, std::string_view name, std::string_view value);
    // False when the key does not exist.
    bool RemoveValue(std::string_view key, std::string_view name);

    // In time linear in the text's length. A key or value name that comes
    // twice is one key or value (the later value wins).
    void Parse(std::string_view text);
    std::string Format() const;

private:
    Key* FindKeyMutable(std::string_view key);
    void Keep(std::string_view line, Key* current);

    std::vector<std::string> m_leading; // kept lines before the first key
    std::vector<Key> m_keys;
};
