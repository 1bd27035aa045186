#include "platform/core/SettingsFile.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kLockLimitMs = 2000;

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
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

// An advisory lock on a companion file, taken with a bounded wait.
class FileLock {
public:
    FileLock(const fs::path& file, bool exclusive)
    {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        m_fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        CStopwatch watch;
        const int mode = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        while (::flock(m_fd, mode) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || watch.ElapsedMs() > kLockLimitMs) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
    int m_fd = -1;
};

bool Load(const fs::path& file, CSettingsFile& content)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        return !fs::exists(file, ec);
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    content.Parse(text.str());
    return true;
}

bool SaveAtomically(const fs::path& file, const std::string& text)
{
    std::string temp = file.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

bool CSettingsFile::Read(const fs::path& file, const std::function<void(const CSettingsFile&)>& reader)
{
    FileLock lock(file, false);
    CSettingsFile content;
    if (!lock.Held() || !Load(file, content))
        return false;
    reader(content);
    return true;
}

bool CSettingsFile::Change(const fs::path& file, const std::function<bool(CSettingsFile&)>& change)
{
    FileLock lock(file, true);
    CSettingsFile content;
    if (!lock.Held() || !Load(file, content) || !change(content))
        return false;
    return SaveAtomically(file, content.Format());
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
    auto it = std::find_if(k->values.begin(), k->values.end(), [&](const auto& v) { return SameName(v.first, name); });
    return it == k->values.end() ? nullptr : &it->second;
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
    for (auto& [n, v] : k->values) {
        if (SameName(n, name)) {
            v = value;
            return true;
        }
    }
    k->values.emplace_back(std::string(name), std::string(value));
    return true;
}

bool CSettingsFile::RemoveValue(std::string_view key, std::string_view name)
{
    Key* k = FindKeyMutable(key);
    if (!k)
        return false;
    std::erase_if(k->values, [&](const auto& v) { return SameName(v.first, name); });
    return true;
}

void CSettingsFile::Parse(std::string_view text)
{
    m_keys.clear();
    Key* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') // never written bare; drop the one a CRLF editor adds
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            std::string name;
            if (Unescape(line, 1, ']', name) == std::string_view::npos)
                continue;
            AddKey(name);
            current = FindKeyMutable(name);
            continue;
        }
        std::string name, value;
        std::size_t at = Unescape(line, 0, '=', name);
        if (!current || at == std::string_view::npos)
            continue;
        Unescape(line, at, '\0', value);
        SetValue(current->name, name, value);
    }
}

std::string CSettingsFile::Format() const
{
    std::string out;
    for (const Key& k : m_keys) {
        out += '[' + Escape(k.name, "]") + "]\n";
        for (const auto& [name, value] : k.values) {
            // A leading '[', ';' or '#' would read as a key or a comment.
            std::string escapedName = Escape(name, "=");
            if (!name.empty() && (name[0] == '[' || name[0] == ';' || name[0] == '#'))
                escapedName.insert(0, 1, '\\');
            out += escapedName + '=' + Escape(value, "") + '\n';
        }
        out += '\n';
    }
    return out;
}
