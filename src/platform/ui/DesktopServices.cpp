#include "platform/ui/DesktopServices.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>

namespace {

std::function<bool(const std::string&)> g_helpViewerResponder;

} // namespace

std::string GetDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

BOOL OpenHelpFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return FALSE;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (g_helpViewerResponder)
        return g_helpViewerResponder(absolute);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(absolute)));
}

void SetHelpViewerResponder(std::function<bool(const std::string& path)> responder)
{
    g_helpViewerResponder = std::move(responder);
}
