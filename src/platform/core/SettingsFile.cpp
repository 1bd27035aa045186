/*
 * Keeps INI content as an ordered list of keys, each with ordered entries that are values or kept
 * lines, plus the kept lines before the first key. Lookups and edits search these lists linearly,
 * matching names without regard to ASCII case. Parse builds the lists from text with hash indexes,
 * and Format writes them back, escaping names, keys and values so that Parse reads the same ones
 * again.
 */
#include "platform/core/SettingsFile.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// Names compare without regard to ASCII letter case.
char LowerAscii(char c)
{
    // Only A to Z are folded; bytes of other letters, such as UTF-8 ones, must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string Lower(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool IsValue(const CSettingsFile::Entry& entry, std::string_view name)
{
    // A kept line never matches, although its name is empty.
    return !entry.bKept && SameName(entry.name, name);
}

// True when key lies below parent ("a\b\c" below "a\b").
bool IsBelow(std::string_view key, std::string_view parent)
{
    // "a\bc" is not below "a\b" because the character after the parent is 'c', and a key is not
    // below itself.
    return key.size() > parent.size() && key[parent.size()] == '\\' &&
           SameName(key.substr(0, parent.size()), parent);
}

std::string Escape(std::string_view text, std::string_view special)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else {
            if (c == '\\' || special.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
    }
    return out;
}

// Unescapes text up to the first unescaped stop character, or to the line's
// end without one; returns the position after the stop, or npos when there is
// none. A backslash before any other character is kept.
std::size_t Unescape(std::string_view line, std::size_t from, std::optional<char> stop, std::string& out)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        char c = line[i];
        // With no stop (std::nullopt) nothing compares equal, so the whole rest of the line is
        // read. An escaped stop was already skipped by ++i and does not end the text.
        if (c == stop)
            return i + 1;
        // Only these eight characters form an escape; "\x" or a backslash at the line's end is
        // copied as it stands.
        if (c == '\\' && i + 1 < line.size() && std::string_view("\\nr=[];#").find(line[i + 1]) != std::string_view::npos) {
            char next = line[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += c;
        }
    }
    return std::string_view::npos;
}

} // namespace

const CSettingsFile::Key* CSettingsFile::FindKey(std::string_view key) const
{
    auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](const Key& k) { return SameName(k.name, key); });
    return it == m_keys.end() ? nullptr : &*it;
}

CSettingsFile::Key* CSettingsFile::FindKeyMutable(std::string_view key)
{
    return const_cast<Key*>(FindKey(key));
}

const std::string* CSettingsFile::FindValue(std::string_view key, std::string_view name) const
{
    const Key* k = FindKey(key);
    if (!k)
        return nullptr;
    auto it = std::find_if(k->entries.begin(), k->entries.end(), [&](const Entry& e) { return IsValue(e, name); });
    return it == k->entries.end() ? nullptr : &it->value;
}

void CSettingsFile::AddKey(std::string_view key)
{
    // An existing key, in any letter case, is left as it is; a new one goes to the end.
    if (!FindKey(key))
        m_keys.push_back({std::string(key), {}});
}

void CSettingsFile::RemoveKeyTree(std::string_view key)
{
    std::erase_if(m_keys, [&](const Key& k) { return SameName(k.name, key) || IsBelow(k.name, key); });
}

void CSettingsFile::ClearKey(std::string_view key)
{
    std::erase_if(m_keys, [&](const Key& k) { return IsBelow(k.name, key); });
    // The key's kept lines go too; the key keeps its place.
    if (Key* k = FindKeyMutable(key))
        k->entries.clear();
    else
        AddKey(key);
}

bool CSettingsFile::SetValue(std::string_view key, std::string_view name, std::string_view value)
{
    Key* k = FindKeyMutable(key);
    if (!k)
        return false;
    auto it = std::find_if(k->entries.begin(), k->entries.end(), [&](const Entry& e) { return IsValue(e, name); });
    // An existing value is changed in place, keeping its position and spelling; a new one is
    // appended.
    if (it != k->entries.end())
        it->value = value;
    else
        k->entries.push_back({std::string(name), std::string(value)});
    return true;
}

bool CSettingsFile::RemoveValue(std::string_view key, std::string_view name)
{
    Key* k = FindKeyMutable(key);
    if (!k)
        return false;
    // True even when no value matched.
    std::erase_if(k->entries, [&](const Entry& e) { return IsValue(e, name); });
    return true;
}

// Keys and values are found through indexes by lower-case name, so that a
// large file reads in linear time.
void CSettingsFile::Parse(std::string_view text)
{
    m_leading.clear();
    m_keys.clear();
    std::unordered_map<std::string, std::size_t> keyAt;
    std::vector<std::unordered_map<std::string, std::size_t>> valueAt;
    // Reset after every push_back below, so it never points into storage the vector has moved.
    Key* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') // never written bare; drop the one a CRLF editor adds
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::string name;
        if (line[0] == ';' || line[0] == '#') {
            Keep(line, current);
        } else if (line[0] == '[') {
            // A "[" line with no closing ']' is kept as text.
            if (Unescape(line, 1, ']', name) == std::string_view::npos) {
                Keep(line, current);
                continue;
            }
            // A key seen again, such as "[A]" after "[a]", continues the first one, whose spelling
            // stays.
            auto [it, added] = keyAt.try_emplace(Lower(name), m_keys.size());
            if (added) {
                m_keys.push_back({std::move(name), {}});
                valueAt.emplace_back();
            }
            current = &m_keys[it->second];
        } else {
            const std::size_t at = Unescape(line, 0, '=', name);
            // A value line before any key, or one without '=', is kept as text.
            if (!current || at == std::string_view::npos) {
                Keep(line, current);
                continue;
            }
            std::string value;
            Unescape(line, at, std::nullopt, value);
            // valueAt runs parallel to m_keys, so the key's index picks its value index.
            auto& values = valueAt[static_cast<std::size_t>(current - m_keys.data())];
            auto [it, added] = values.try_emplace(Lower(name), current->entries.size());
            if (added)
                current->entries.push_back({std::move(name), std::move(value)});
            else
                current->entries[it->second].value = std::move(value);
        }
    }
}

void CSettingsFile::Keep(std::string_view line, Key* current)
{
    if (current)
        current->entries.push_back({{}, std::string(line), true});
    else
        m_leading.emplace_back(line);
}

std::string CSettingsFile::Format() const
{
    std::string out;
    for (const std::string& line : m_leading)
        out += line + '\n';
    // Blank lines are skipped on parsing, so these separators do not pile up across reads and
    // writes.
    if (!m_leading.empty())
        out += '\n';
    for (const Key& k : m_keys) {
        // A key "a]b" is written "[a\]b]".
        out += '[' + Escape(k.name, "]") + "]\n";
        for (const Entry& e : k.entries) {
            if (e.bKept) {
                out += e.value + '\n';
                continue;
            }
            // A leading '[', ';' or '#' would read as a key or a comment.
            std::string escapedName = Escape(e.name, "=");
            // A name "#x" is written "\#x", which Unescape turns back into "#x".
            if (!e.name.empty() && (e.name[0] == '[' || e.name[0] == ';' || e.name[0] == '#'))
                escapedName.insert(0, 1, '\\');
            out += escapedName + '=' + Escape(e.value, "") + '\n';
        }
        out += '\n';
    }
    return out;
}
