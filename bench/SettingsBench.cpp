// The settings file: the start-up's first read of a typical file, reading the
// device address from a file whose claim key holds 40,000 values (about 1.2 MB;
// target: under 50 ms), a read of either once it is known, and a write into
// the large one.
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
        Replace(count);
    }
    // A new file, as another running copy writes it.
    void Replace(int count) const
    {
        const fs::path next = Store().FilePath().string() + ".next";
        {
            std::ofstream file(next);
            file << "[Software\\Bench\\USB]\n";
            for (int i = 0; i < count; ++i)
                file << "/dev/hidraw" << i << "=" << i << ' ' << 1000000 + i << '\n';
            file << "[" << kNetKey << "]\nAddress=127.0.0.1\nPort=8899\n";
            file << "[Software\\Bench\\PC_File]\nFile_Path=/home/user/Documents\nAllFile_Path=/home/user/Documents\n"
                 << "Map_Path=/home/user/Documents\nHex=/home/user/Documents\n"
                 << "[Software\\Bench\\DspMcu]\nName=/home/user/fw.bin\nPath=/home/user\nLanguage=English\n"
                 << "[Software\\Bench\\Line_Set]\nLine_Set=1\n";
        }
        fs::rename(next, Store().FilePath());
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

// Each read follows a new file, so it reads and parses the file.
static void BM_SettingsReadAmongManyValues(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CLargeSettings settings(count);
    const CSettingsStore store = settings.Store();
    for (auto _ : state) {
        state.PauseTiming();
        settings.Replace(count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.ReadString(kNetKey, "Address", 16));
    }
}
BENCHMARK(BM_SettingsReadAmongManyValues)->Arg(2)->Arg(40000)->ArgName("values")->Unit(benchmark::kMillisecond);

// Once the file is read, a read only looks whether the file has changed.
static void BM_SettingsReadUnchangedFile(benchmark::State& state)
{
    CLargeSettings settings(static_cast<int>(state.range(0)));
    const CSettingsStore store = settings.Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.ReadString(kNetKey, "Address", 16));
}
BENCHMARK(BM_SettingsReadUnchangedFile)->Arg(2)->Arg(40000)->ArgName("values")->Unit(benchmark::kMicrosecond);

static void BM_SettingsWriteAmongManyValues(benchmark::State& state)
{
    CLargeSettings settings(static_cast<int>(state.range(0)));
    const CSettingsStore store = settings.Store();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.WriteString(kNetKey, "Port", std::to_string(++i % 60000 + 1)));
}
BENCHMARK(BM_SettingsWriteAmongManyValues)->Arg(40000)->ArgName("values")->Unit(benchmark::kMillisecond);
