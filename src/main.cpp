// The program: the system's USB devices as its HID backend, then the
// application object starts it, runs the event loop of the user-interface
// thread and shuts it down.
#include "pages/input/InputPagesRegistration.h"
#include "pages/output/OutputPageRegistration.h"
#include "platform/core/HidapiBackend.h"
#include "shell/QRV410App.h"

int main(int argc, char** argv)
{
    RegisterOutputPage();
    RegisterInputPages();
    CHidapiBackend usb;
    CScopedHidBackend useUsb(&usb);
    CQRV410App app(argc, argv);
    return app.Run();
}
