#include "platform/core/SettingsFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

constexpr int kStuckLimitMs = 10000; // a lock holder that changed nothing for this long is stuck
constexpr int kLongestPauseMs = 8;

// Names compare without regard to ASCII letter case.
char LowerAscii(char c)
{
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
    return !entry.bKept && SameName(entry.name, name);
}

// True when key lies below parent ("a\b\c" below "a\b").
bool IsBelow(std::string_view key, std::string_view parent)
{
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

// Unescapes text up to the first unescaped stop character; returns the
// position after the stop, or npos when there is none. A backslash before any
// other character is kept.
std::size_t Unescape(std::string_view line, std::size_t from, char stop, std::string& out)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        char c = line[i];
        if (c == stop)
            return i + 1;
        if (c == '\\' && i + 1 < line.size() && std::string_view("\\nr=[];#").find(line[i + 1]) != std::string_view::npos) {
            char next = line[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += c;
        }
    }
    return std::string_view::npos;
}

// What a waiting reader or writer watches to tell a live lock holder from a
// stuck one: every finished write replaces the file.
struct FileStamp {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// An advisory lock on a companion file. It waits while other readers and
// writers hold it and gives up only when the file has not changed for
// kStuckLimitMs: the holder is then stuck rather than busy.
class FileLock {
public:
    FileLock(const fs::path& file, bool exclusive)
    {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        m_fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && !Take(file, exclusive)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    bool Take(const fs::path& file, bool exclusive) const
    {
        const int mode = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        FileStamp seen = StampOf(file);
        CStopwatch sinceChange;
        int pauseMs = 1;
        while (::flock(m_fd, mode) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (const FileStamp now = StampOf(file); now != seen) {
                seen = now;
                sinceChange.Restart();
                pauseMs = 1;
            } else if (sinceChange.ElapsedMs() > kStuckLimitMs) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            pauseMs = std::min(pauseMs * 2, kLongestPauseMs);
        }
        return true;
    }

    int m_fd = -1;
};

// The content of the file; writable is false when something other than a
// regular file is in its place.
bool Load(const fs::path& file, CSettingsFile& content, bool& writable)
{
    std::string text;
    const EFileRead result = ReadRegularFile(file, text);
    writable = result != EFileRead::NotRegular;
    if (result == EFileRead::Failed)
        return false;
    content.Parse(text);
    return true;
}

} // namespace

bool CSettingsFile::Read(const fs::path& file, const std::function<void(const CSettingsFile&)>& reader)
{
    FileLock lock(file, false);
    CSettingsFile content;
    bool writable = false;
    if (!lock.Held() || !Load(file, content, writable))
        return false;
    reader(content);
    return true;
}

bool CSettingsFile::Change(const fs::path& file, const std::function<bool(CSettingsFile&)>& change)
{
    FileLock lock(file, true);
    CSettingsFile content;
    bool writable = false;
    if (!lock.Held() || !Load(file, content, writable) || !writable || !change(content))
        return false;
    RemoveLeftoverTempFiles(file); // no other writer runs while the lock is held
    return WriteFileAtomically(file, content.Format());
}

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
    if (!FindKey(key))
        m_keys.push_back({std::string(key), {}});
}

void CSettingsFile::RemoveKeyTree(std::string_view key)
{
    std::erase_if(m_keys, [&](const Key& k) { return SameName(k.name, key) || IsBelow(k.name, key); });
}

bool CSettingsFile::SetValue(std::string_view key, std::string_view name, std::string_view value)
{
    Key* k = FindKeyMutable(key);
    if (!k)
        return false;
    auto it = std::find_if(k->entries.begin(), k->entries.end(), [&](const Entry& e) { return IsValue(e, name); });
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
            if (Unescape(line, 1, ']', name) == std::string_view::npos) {
                Keep(line, current);
                continue;
            }
            auto [it, added] = keyAt.try_emplace(Lower(name), m_keys.size());
            if (added) {
                m_keys.push_back({std::move(name), {}});
                valueAt.emplace_back();
            }
            current = &m_keys[it->second];
        } else {
            const std::size_t at = Unescape(line, 0, '=', name);
            if (!current || at == std::string_view::npos) {
                Keep(line, current);
                continue;
            }
            std::string value;
            Unescape(line, at, '\0', value);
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
    if (!m_leading.empty())
        out += '\n';
    for (const Key& k : m_keys) {
        out += '[' + Escape(k.name, "]") + "]\n";
        for (const Entry& e : k.entries) {
            if (e.bKept) {
                out += e.value + '\n';
                continue;
            }
            // A leading '[', ';' or '#' would read as a key or a comment.
            std::string escapedName = Escape(e.name, "=");
            if (!e.name.empty() && (e.name[0] == '[' || e.name[0] == ';' || e.name[0] == '#'))
                escapedName.insert(0, 1, '\\');
            out += escapedName + '=' + Escape(e.value, "") + '\n';
        }
        out += '\n';
    }
    return out;
}
