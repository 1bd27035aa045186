#include "platform/ui/ScreenMetrics.h"

#include <cstdlib>

void FixScreenAt96Dpi()
{
    // Qt reads these when the application object is made: no scale factor
    // from the screen's dots per inch, none given by hand.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}
