/*
 * Reads a process's state letter and start time from its /proc stat line, so that an id together
 * with its start time names one process. CurrentProcessIdentity formats this process's pair as "id
 * start". IsProcessRunning parses such text strictly, reads the stat line of that id afresh and
 * compares the two.
 */
#include "platform/core/ProcessIdentity.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

// Fields of /proc/<id>/stat after the command name: state is the first,
// the start time (in clock ticks after boot) the twentieth.
constexpr int kStartTimeField = 19;

struct SProcessState {
    char state = 0;
    unsigned long long startTime = 0;
};

std::optional<SProcessState> ReadProcessState(long id)
{
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    std::string text;
    if (!std::getline(file, text))
        return std::nullopt;
    const std::size_t nameEnd = text.rfind(')'); // the command name may hold spaces and brackets
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    SProcessState process;
    fields >> process.state;
    std::string skipped;
    // After the state, skips eighteen fields, so the next read is the twentieth, the start time.
    // When the line runs short the loop stops and the read below fails.
    for (int field = 1; field < kStartTimeField && fields >> skipped; ++field) {
    }
    if (!(fields >> process.startTime))
        return std::nullopt;
    return process;
}

template <class T> bool ParseWhole(std::string_view text, T& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Accepts only text that is wholly a number: "12x", " 12" or an empty part fails.
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string CurrentProcessIdentity()
{
    const long id = ::getpid();
    const std::optional<SProcessState> self = ReadProcessState(id);
    return std::to_string(id) + ' ' + std::to_string(self ? self->startTime : 0);
}

bool IsProcessRunning(std::string_view identity)
{
    const std::size_t space = identity.find(' ');
    long id = 0;
    unsigned long long startTime = 0;
    if (space == std::string_view::npos || !ParseWhole(identity.substr(0, space), id) || id <= 0 ||
        !ParseWhole(identity.substr(space + 1), startTime))
        return false;
    const std::optional<SProcessState> process = ReadProcessState(id);
    // States 'Z' and 'X' mark a process that has ended but is still listed.
    return process && process->startTime == startTime && process->state != 'Z' && process->state != 'X';
}
