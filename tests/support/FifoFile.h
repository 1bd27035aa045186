#pragma once
// A named pipe in a file's place. Opening it for reading blocks until a writer
// comes, so a reader that opens it hangs. ReturnsWithin runs such a reader on
// a thread of its own: a call still blocked after the limit is released by a
// writer that opens and closes the pipe, and the test fails instead of hanging.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class CFifoFile {
public:
    explicit CFifoFile(std::filesystem::path path) : m_path(std::move(path))
    {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
    }
    ~CFifoFile() { std::filesystem::remove(m_path); }
    CFifoFile(const CFifoFile&) = delete;
    CFifoFile& operator=(const CFifoFile&) = delete;

    bool Made() const { return m_made; }
    const std::filesystem::path& Path() const { return m_path; }

    // True when call returned within the limit.
    bool ReturnsWithin(std::chrono::milliseconds limit, const std::function<void()>& call) const
    {
        std::promise<void> done;
        std::future<void> finished = done.get_future();
        std::thread reader([&] {
            call();
            done.set_value();
        });
        const bool prompt = finished.wait_for(limit) == std::future_status::ready;
        constexpr int kReleaseTries = 100;
        constexpr std::chrono::milliseconds kReleasePause(50);
        for (int i = 0; i < kReleaseTries && finished.wait_for(kReleasePause) != std::future_status::ready; ++i)
            if (const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                ::close(fd);
        reader.join();
        return prompt;
    }

private:
    std::filesystem::path m_path;
    bool m_made = false;
};
