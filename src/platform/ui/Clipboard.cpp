/*
 * Passes text to and from the Qt clipboard as UTF-8, converting from or to the device code page
 * for the device variants.
 */
#include "platform/ui/Clipboard.h"

#include "platform/core/CodePage.h"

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

void SetClipboardDeviceText(std::string_view bytes)
{
    SetClipboardText(DeviceToUtf8(bytes));
}

std::string GetClipboardDeviceText()
{
    return Utf8ToDevice(GetClipboardText());
}
