// The settings file: reading the device address from a file whose claim key
// holds 40,000 values (target: under 50 ms), and a write into it.
#include "platform/core/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr char kNetKey[] = "Software\\Bench\\Net";

// A settings folder of its own with a key of `count` values and the address.
class CLargeSettings {
public:
    explicit CLargeSettings(int count)
    {
        std::string pattern = (fs::temp_directory_path() / "qrv410-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "qrv410-bench";
        fs::create_directories(m_folder);
        std::ofstream file(Store().FilePath());
        file << "[Software\\Bench\\USB]\n";
        for (int i = 0; i < count; ++i)
            file << "/dev/hidraw" << i << "=" << i << ' ' << 1000000 + i << '\n';
        file << "[" << kNetKey << "]\nAddress=127.0.0.1\n";
    }
    ~CLargeSettings()
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    CSettingsStore Store() const { return CSettingsStore(m_folder); }

private:
    fs::path m_folder;
};

} // namespace

static void BM_SettingsReadAmongManyValues(benchmark::State& state)
{
    CLargeSettings settings(static_cast<int>(state.range(0)));
    const CSettingsStore store = settings.Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.ReadString(kNetKey, "Address", 16));
}
BENCHMARK(BM_SettingsReadAmongManyValues)->Arg(20000)->Arg(40000)->ArgName("values")->Unit(benchmark::kMillisecond);

static void BM_SettingsWriteAmongManyValues(benchmark::State& state)
{
    CLargeSettings settings(static_cast<int>(state.range(0)));
    const CSettingsStore store = settings.Store();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.WriteString(kNetKey, "Port", std::to_string(++i % 60000 + 1)));
}
BENCHMARK(BM_SettingsWriteAmongManyValues)->Arg(40000)->ArgName("values")->Unit(benchmark::kMillisecond);
