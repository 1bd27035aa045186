#pragma once
// What a test sees of the settings file: the process's settings folder for as
// long as a CSettingsFolder lives, and how often the file is opened and
// replaced (written beside and renamed over it), as inotify tells.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

class CFileTraffic {
public:
    CFileTraffic(const std::filesystem::path& folder, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name))
    {
        inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_MOVED_TO);
    }
    ~CFileTraffic() { ::close(m_fd); }
    CFileTraffic(const CFileTraffic&) = delete;
    CFileTraffic& operator=(const CFileTraffic&) = delete;

    // Counts what happened since the last look.
    void Take()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_name == event->name) {
                    m_opens += (event->mask & IN_OPEN) != 0;
                    m_replacements += (event->mask & IN_MOVED_TO) != 0;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_opens = 0;
    int m_replacements = 0;

private:
    int m_fd;
    std::string m_name;
};

class CSettingsFolder {
public:
    explicit CSettingsFolder(const std::filesystem::path& folder) : m_previous(std::getenv("QRV410_CONFIG_DIR"))
    {
        setenv("QRV410_CONFIG_DIR", folder.c_str(), 1);
    }
    ~CSettingsFolder() { setenv("QRV410_CONFIG_DIR", m_previous.c_str(), 1); }
    CSettingsFolder(const CSettingsFolder&) = delete;
    CSettingsFolder& operator=(const CSettingsFolder&) = delete;

private:
    std::string m_previous;
};
