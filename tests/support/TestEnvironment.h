#pragma once
// What every test process prepares before anything starts: its own settings
// folder and runtime folder, and Qt's offscreen platform unless a display
// platform was chosen.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string MakePrivateTestDir(const char* tag)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("qrv410-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path().string();
    return pattern;
}

inline void PrepareTestEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR"))
        setenv("XDG_RUNTIME_DIR", MakePrivateTestDir("runtime").c_str(), 1);
    setenv("QRV410_CONFIG_DIR", MakePrivateTestDir("config").c_str(), 1);
}
