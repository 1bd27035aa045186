// amp-sim: the simulated amplifier on a loopback TCP port.
//   amp-sim [--port N] [--version TEXT] [--state FILE]
// Listens on 127.0.0.1 only; port 0 picks a free one. Prints the port it
// listens on and serves until SIGINT or SIGTERM. With --state its memory
// (presets, current image, system values) lives in FILE across runs; without,
// every run starts from the factory state.
#include "amp-sim/AmpSimulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
constexpr int kDefaultPort = 8899;

int Usage()
{
    std::fprintf(stderr, "usage: amp-sim [--port N] [--version TEXT] [--state FILE]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    long port = kDefaultPort;
    std::string version(CAmpModel::DEFAULT_VERSION);
    std::string state;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        if (arg == "--port") {
            char* end = nullptr;
            port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return Usage();
        } else if (arg == "--version") {
            version = argv[++i];
        } else if (arg == "--state") {
            state = argv[++i];
        } else {
            return Usage();
        }
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the server thread inherits the mask

    CAmpSimulator amp;
    amp.WithModel([&](CAmpModel& model) {
        model.SetVersion(version);
        if (!state.empty())
            model.KeepMemoryIn(state);
    });
    if (!amp.StartTcp(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "amp-sim: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("amp-sim listening on 127.0.0.1:%u\n", amp.TcpPort());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
