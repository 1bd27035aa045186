#pragma once
// The desktop's opener replaced for as long as a CStandInOpener lives: a shell
// script named xdg-open, in a private folder put first on PATH, that records
// its arguments and then runs its last line (e.g. "exit 3"). Without a last
// line PATH holds only the empty private folder, so no opener can start.
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CStandInOpener {
public:
    explicit CStandInOpener(const char* lastLine)
        : m_folder(MakePrivateTestDir("opener")), m_previousPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        if (lastLine)
            WriteScript(lastLine);
        const std::string path = lastLine ? m_folder + ":" + m_previousPath : m_folder;
        setenv("PATH", path.c_str(), 1);
    }
    ~CStandInOpener()
    {
        setenv("PATH", m_previousPath.c_str(), 1);
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    CStandInOpener(const CStandInOpener&) = delete;
    CStandInOpener& operator=(const CStandInOpener&) = delete;

    // The arguments of every run so far, one entry each.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments;
        std::ifstream in(m_folder + "/arguments");
        for (std::string line; std::getline(in, line);)
            arguments.push_back(line);
        return arguments;
    }

private:
    void WriteScript(const char* lastLine) const
    {
        const std::string script = m_folder + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"${0%/*}/arguments\"\n" << lastLine << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string m_folder;
    std::string m_previousPath;
};

// Waits, bounded, until every run of the opener has ended and its outcome was
// delivered: a run belongs to the application object until it has reported.
inline bool OpenerRunsEnded()
{
    return WaitUntil([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); });
}
