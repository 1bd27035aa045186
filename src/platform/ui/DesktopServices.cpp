#include "platform/ui/DesktopServices.h"

#include "platform/ui/UiThread.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace {

constexpr const char* kOpener = "xdg-open";
// A killed opener is reaped at once; the limit only bounds the wait at quit.
constexpr int kReapAtQuitMs = 1000;

// Reports the run's outcome once and deletes it; the report is queued, so the
// caller never runs inside the process's signal.
void EndRun(QProcess* opener, bool failed, const std::function<void()>& onFailure)
{
    if (failed && onFailure)
        RunOnUiThread(onFailure);
    opener->deleteLater();
}

void WatchRun(QProcess* opener, std::function<void()> onFailure)
{
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, onFailure](int exitCode, QProcess::ExitStatus status) {
                         EndRun(opener, status != QProcess::NormalExit || exitCode != 0, onFailure);
                     });
    // A crash also finishes the run; only a failed start ends it here.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, onFailure](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            EndRun(opener, true, onFailure);
    });
}

// A run still going when the event loop ends is killed and reaped unreported,
// so quitting neither hangs nor shows a box.
void EndRunAtQuit(QProcess* opener)
{
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener, [opener] {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished(kReapAtQuitMs);
        opener->deleteLater();
    });
}

} // namespace

std::string GetDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

BOOL OpenHelpFile(const std::string& path, std::function<void()> onFailure)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return FALSE;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    WatchRun(opener, std::move(onFailure));
    EndRunAtQuit(opener);
    opener->start(kOpener, {QString::fromStdString(absolute)});
    return TRUE;
}
