/*
 * Keeps at most one Qt translator in a function-local static: a Russian call loads Qt's Russian
 * catalogue from Qt's translations folder and installs it once, and an English call deletes it.
 */
#include "platform/ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

constexpr char kCatalog[] = "qtbase_ru";

std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

QString TranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace

void UseToolkitTranslation(bool russian)
{
    std::unique_ptr<QTranslator>& installed = Installed();
    if (!russian) {
        installed.reset(); // a translator removes itself when it goes
        return;
    }
    if (installed)
        return;
    auto translator = std::make_unique<QTranslator>();
    // The translator is kept only when both loading and installing succeed; otherwise it is
    // deleted here and a later call tries again.
    if (translator->load(kCatalog, TranslationsFolder()) && QCoreApplication::installTranslator(translator.get()))
        installed = std::move(translator);
}

std::string ToolkitTranslationFile()
{
    return (TranslationsFolder() + "/" + kCatalog + ".qm").toStdString();
}
