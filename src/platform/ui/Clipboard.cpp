#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string GetClipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}
