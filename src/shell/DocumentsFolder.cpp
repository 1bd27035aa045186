#include "shell/DocumentsFolder.h"

#include <QStandardPaths>

// Asks Qt for the writable documents location; Qt gives an empty string when it cannot determine
// one.
std::string DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}
