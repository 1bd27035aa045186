// qrv-gallery --page NAME [--shot FILE]: shows one page of the gallery, or
// saves a grab of it as a PNG and exits.
#include "GalleryPages.h"

#include "platform/ui/ScreenMetrics.h"
#include "resources/AppResources.h"
#include "shell/SharedResources.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: qrv-gallery --page NAME [--shot FILE]\npages:");
    for (const std::string& name : GalleryPageNames())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string page;
    std::string shot;
    // Each flag needs a value after it. An unknown argument, or a flag with nothing after it,
    // prints the usage and exits with 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
            page = argv[++i];
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc)
            shot = argv[++i];
        else
            return Usage();
    }
    // The name is checked before the application and resources exist, so a bad name costs only the
    // usage text.
    const GalleryPageFactory* factory = FindGalleryPage(page);
    if (!factory)
        return Usage();

    FixScreenAt96Dpi();
    QApplication app(argc, argv);
    RegisterAppResources();
    CreateSharedFonts();
    CreateBackgroundBrush();
    // The factory runs only after the application object, the fonts and the brush exist, as the
    // pages rely on them.
    std::unique_ptr<CWnd> window = (*factory)();
    if (!window || !window->GetWidget()) {
        std::fprintf(stderr, "qrv-gallery: the page \"%s\" could not be made\n", page.c_str());
        return 1;
    }
    AfxSetMainWnd(window.get()); // closing the page ends the program
    window->ShowWindow(SW_SHOW);
    int result = 0;
    if (shot.empty()) {
        result = QApplication::exec();
    } else {
        // With --shot, pending events are processed once before the grab, and the program then
        // exits without an event loop.
        QApplication::processEvents();
        if (!window->GetWidget()->grab().toImage().save(QString::fromStdString(shot), "PNG")) {
            std::fprintf(stderr, "qrv-gallery: cannot write %s\n", shot.c_str());
            result = 1;
        }
    }
    AfxSetMainWnd(nullptr);
    // The window is destroyed before DeleteSharedResources, since pages may still hold the shared
    // fonts.
    window.reset();
    DeleteSharedResources();
    return result;
}
