// Placeholder entry point until the window layer opens the main window.
#include <cstdio>

int main()
{
    std::puts("QRV410 configurator: the main window is not built yet.");
    return 0;
}
