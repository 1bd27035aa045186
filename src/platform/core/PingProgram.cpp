/*
 * Runs the system's ping once against a dotted IPv4 address and collects what it prints, within a
 * time limit and a stop request. The child writes its output and errors into a pipe that the
 * parent polls until the output has closed and the child has exited. On a timeout or a stop, the
 * child is killed and reaped.
 */
#include "platform/core/PingProgram.h"

#include "platform/core/Clock.h"
#include "platform/core/StopSignal.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t kOutputLimit = 1023;
constexpr int kPollSliceMs = 20;

// Only text that inet_pton accepts as IPv4 is passed on, so the argument can never be read as an
// option or a host name.
bool IsDottedIpv4(const std::string& ip)
{
    in_addr parsed{};
    return inet_pton(AF_INET, ip.c_str(), &parsed) == 1;
}

pid_t SpawnPing(const std::string& ip, int outputFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    std::string address = ip;
    // The child's environment holds only the C locale and a fixed PATH, so its messages come
    // untranslated.
    char program[] = "ping", count[] = "-c", one[] = "1", locale[] = "LC_ALL=C",
         path[] = "PATH=/usr/bin:/bin:/usr/sbin:/sbin";
    char* argv[] = {program, count, one, address.data(), nullptr};
    char* envp[] = {locale, path, nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, program, &actions, nullptr, argv, envp) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Appends what is readable now; false at the end of the output.
bool DrainOutput(int fd, std::string& output)
{
    char chunk[256];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            // Output past 1023 bytes is read and dropped, so the pipe keeps draining and ping does
            // not block on a full pipe.
            std::size_t room = kOutputLimit - std::min(kOutputLimit, output.size());
            output.append(chunk, std::min(static_cast<std::size_t>(n), room));
            continue;
        }
        // EAGAIN means nothing more is readable yet; a read of 0, or any other error, counts as
        // the end of output.
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// Collects the output until the program has ended and its output is closed.
bool WaitForPing(pid_t pid, int fd, int timeoutMs, const CStopSignal* stop, std::string& output)
{
    const std::int64_t deadline = MonotonicMs() + timeoutMs;
    bool open = true;
    for (;;) {
        int status = 0;
        // The child is reaped only after its output has closed, so nothing it writes last is lost.
        if (!open && waitpid(pid, &status, WNOHANG) == pid)
            return true;
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0 || (stop && stop->IsRequested()))
            return false;
        pollfd pfd{fd, POLLIN, 0};
        int slice = static_cast<int>(std::min<std::int64_t>(left, kPollSliceMs));
        // With the output closed there is nothing to poll, so the loop sleeps 1 ms between checks
        // for the exit.
        if (!open)
            usleep(1000);
        else if (poll(&pfd, 1, slice) > 0)
            open = DrainOutput(fd, output);
    }
}

} // namespace

bool RunPing(const std::string& ip, int timeoutMs, const CStopSignal* stop, std::string& output)
{
    output.clear();
    if (!IsDottedIpv4(ip))
        return false;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    pid_t pid = SpawnPing(ip, pipeFds[1]);
    // Closing the parent's copy of the write end lets the read end report end of output once ping
    // closes its own.
    close(pipeFds[1]);
    bool ended = pid > 0 && WaitForPing(pid, pipeFds[0], timeoutMs, stop, output);
    if (pid > 0 && !ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(pipeFds[0]);
    return ended;
}
