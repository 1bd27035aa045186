// The amp-sim program keeps its memory in a state file, as an amplifier keeps
// it when switched off: what was stored is back after a restart.
#include "TestLinks.h"
#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "support/LinkGlobals.h"
#include "support/MessageRecorder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kReplyLimitMs = 2000;
constexpr int kStartLimitMs = 10000;
constexpr int kStopLimitMs = 5000;

// amp-sim run as a program on a free loopback port, its stderr into a file.
class CAmpSimProgram {
public:
    CAmpSimProgram(const fs::path& state, const fs::path& errors)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string program = QRV_AMP_SIM_PROGRAM, port = "--port", any = "0", stateSwitch = "--state",
                    stateFile = state.string();
        char* argv[] = {program.data(), port.data(), any.data(), stateSwitch.data(), stateFile.data(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (m_pid > 0)
            m_port = ReadPort(out[0]);
        ::close(out[0]);
    }
    ~CAmpSimProgram() { Stop(); }
    CAmpSimProgram(const CAmpSimProgram&) = delete;
    CAmpSimProgram& operator=(const CAmpSimProgram&) = delete;

    std::uint16_t Port() const { return m_port; }

    // Stops it as a user does (SIGTERM); true when it ended by itself with
    // status 0. One that does not end in time is killed.
    bool Stop()
    {
        if (m_pid <= 0)
            return false;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        for (int waited = 0; ::waitpid(m_pid, &status, WNOHANG) == 0; waited += 10) {
            if (waited >= kStopLimitMs) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(10 * 1000);
        }
        m_pid = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    // The port of the line "amp-sim listening on 127.0.0.1:N"; 0 when it
    // does not come in time.
    static std::uint16_t ReadPort(int fd)
    {
        std::string text;
        pollfd ready{fd, POLLIN, 0};
        for (int waited = 0; text.find('\n') == std::string::npos && waited < kStartLimitMs; waited += 100) {
            char chunk[128];
            if (::poll(&ready, 1, 100) == 1) {
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n <= 0)
                    break;
                text.append(chunk, static_cast<std::size_t>(n));
            }
        }
        const std::string prefix = "amp-sim listening on 127.0.0.1:";
        return text.starts_with(prefix) ? static_cast<std::uint16_t>(std::stoi(text.substr(prefix.size()))) : 0;
    }

    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
};

using Memory = std::vector<std::vector<BYTE>>;

// Everything the amplifier keeps, as it answers reads that change nothing:
// each slot's name and blocks (slot 0 the current image), the preset number
// and the system values the program writes.
Memory ReadMemory(CTcpTestLink& link)
{
    std::vector<std::unique_ptr<CSendData>> reads;
    for (int slot = 0; slot <= PRESET_SLOT_COUNT; ++slot) {
        reads.push_back(BuildSystemReadPacket(SYS_PRESET_NAME, slot));
        for (int type : {TYPE_MIC, TYPE_EFFECT, TYPE_MUSIC, TYPE_OUTPUT})
            for (int channel = 0; channel < FindBlockLayout(type)->channels; ++channel)
                reads.push_back(BuildBlockReadPacket(slot, type, channel, 0));
    }
    for (int index : {SYS_PRESET_NUMBER, SYS_SETTINGS, SYS_ADVANCED, SYS_OUTPUT_MAP, SYS_MODE_TABLE})
        reads.push_back(BuildSystemReadPacket(index, 0));
    Memory memory;
    for (const auto& read : reads)
        memory.push_back(link.Ask(*read, kReplyLimitMs).value_or(std::vector<BYTE>{}));
    return memory;
}

int LineCount(const fs::path& file)
{
    std::ifstream in(file);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

class AmpSimStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLinkGlobals();
        m_command.SetOwner(&m_view);
    }
    void TearDown() override
    {
        ResetLinkGlobals();
        fs::remove_all(m_folder);
    }

    // The edited current image saved as preset 2, as the program saves it:
    // the names, the preset number, then every block into the slot; and an
    // input setting changed.
    bool SavePresetTwo(CTcpTestLink& link)
    {
        const char name[NAME_SIZE] = "Mine";
        std::memcpy(ImageAt(0) + NAME_OFFSET, name, NAME_SIZE);
        std::memcpy(ImageAt(2) + NAME_OFFSET, name, NAME_SIZE);
        PutInt16(BlockAt(0, TYPE_OUTPUT, 3) + OutBlock::kLevel, 123);
        g_curPresetNo = 2;
        g_inputSettings[0] = 2;
        m_command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NAME, 2));
        m_command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NAME, 0));
        m_command.PushPacket(BuildSystemWritePacket(SYS_PRESET_NUMBER, 0));
        for (int type : {TYPE_MIC, TYPE_EFFECT, TYPE_MUSIC, TYPE_OUTPUT})
            for (int channel = 0; channel < FindBlockLayout(type)->channels; ++channel)
                m_command.PushPacket(BuildBlockWritePacket(2, type, channel, 1));
        m_command.PushPacket(BuildSystemWritePacket(SYS_SETTINGS, 0));
        for (int guard = 0; m_command.GetQueueCount() > 0 && guard < 100; ++guard)
            if (!link.Exchange(m_command, kReplyLimitMs))
                return false;
        return m_command.GetQueueCount() == 0;
    }

    const fs::path m_folder = MakePrivateTestDir("amp-sim-state");
    const fs::path m_state = m_folder / "amp-sim.state";
    CMessageRecorder m_view;
    CKTVCommand m_command;
};

} // namespace

// Runs of amp-sim on one state file, in order: what it holds when it starts,
// how many lines it says on stderr, and what the run then stores.
TEST_F(AmpSimStateTest, WhatItStoredIsBackAfterARestartAndAMalformedFileStartsFromTheFactory)
{
    Memory factory, saved;
    const auto savePresetTwo = [&](CTcpTestLink& link) {
        ASSERT_TRUE(SavePresetTwo(link));
        saved = ReadMemory(link);
        ASSERT_NE(saved, factory);
        EXPECT_EQ(saved.end()[-5], std::vector<BYTE>{2}) << "the current preset is 2";
    };
    const auto factoryReset = [&](CTcpTestLink& link) {
        m_command.PushPacket(BuildSystemWritePacket(SYS_FACTORY_RESET, 0));
        ASSERT_TRUE(link.Exchange(m_command, kReplyLimitMs));
    };
    const auto truncate = [&] {
        std::error_code error;
        fs::resize_file(m_state, fs::file_size(m_state, error) / 2, error);
        EXPECT_FALSE(error) << "there is a state file to cut";
    };
    const struct {
        const char* name;
        std::function<void()> before;
        const Memory& holds;
        int stderrLines;
        std::function<void(CTcpTestLink&)> then;
    } runs[] = {
        {"first run, no file yet", [] {}, factory, 1, savePresetTwo},
        {"after a stop", [] {}, saved, 0, factoryReset},
        {"after a factory reset", [] {}, factory, 0, savePresetTwo},
        {"a truncated file", truncate, factory, 1, [](CTcpTestLink&) {}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        run.before();
        const fs::path errors = m_folder / "stderr";
        CAmpSimProgram amp(m_state, errors);
        ASSERT_NE(amp.Port(), 0);
        CTcpTestLink link(amp.Port());
        const Memory memory = ReadMemory(link);
        if (factory.empty())
            factory = memory;
        EXPECT_TRUE(memory == run.holds);
        run.then(link);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(amp.Stop()) << "it ends by itself";
        EXPECT_EQ(LineCount(errors), run.stderrLines);
    }
}
