// Entry point of the user-interface tests: the test environment, an offscreen
// screen larger than the main window (the platform's default is 800 x 800),
// the screen fixed at 96 dots per inch as in the program, the application
// object, the program's resources and the modal watchdog.
#include "support/ModalWatchdog.h"
#include "support/TestEnvironment.h"

#include "platform/ui/ScreenMetrics.h"
#include "resources/AppResources.h"

#include <QApplication>

#include <fstream>
#include <gtest/gtest.h>

namespace {

void UseLargeOffscreenScreen()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) != "offscreen")
        return;
    const std::string config = MakePrivateTestDir("screen") + "/screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

QtMessageHandler g_qtMessageHandler = nullptr;
CModalWatchdog* g_pWatchdog = nullptr;

// The offscreen platform cannot clip windows; the widgets keep their masks.
void DropMaskWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains("does not support setting window masks"))
        g_qtMessageHandler(type, context, message);
}

} // namespace

CModalWatchdog& ModalWatchdog()
{
    return *g_pWatchdog;
}

int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    UseLargeOffscreenScreen();
    g_qtMessageHandler = qInstallMessageHandler(DropMaskWarnings);
    FixScreenAt96Dpi();
    QApplication app(argc, argv);
    RegisterAppResources();
    CModalWatchdog watchdog;
    g_pWatchdog = &watchdog;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
