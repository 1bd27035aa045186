// The program: the application object starts it, runs the event loop of the
// user-interface thread and shuts it down.
#include "shell/QRV410App.h"

int main(int argc, char** argv)
{
    CQRV410App app(argc, argv);
    return app.Run();
}
