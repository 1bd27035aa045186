// Test entry point: every test process gets its own settings folder and runtime
// folder, and Qt's offscreen platform unless a display platform was chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string MakePrivateDir(const char* tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("qrv410-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path().string();
    return pattern;
}

void PrepareEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR"))
        setenv("XDG_RUNTIME_DIR", MakePrivateDir("runtime").c_str(), 1);
    setenv("QRV410_CONFIG_DIR", MakePrivateDir("config").c_str(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
