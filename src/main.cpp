// The program: starts the application, shows the main window and runs the
// event loop of the user-interface thread.
#include "platform/ui/ScreenMetrics.h"
#include "platform/core/AppState.h"
#include "platform/core/DeviceAddress.h"
#include "platform/core/SettingsStore.h"
#include "resources/AppResources.h"
#include "shell/AppSwitches.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MessageBox.h"
#include "shell/PlaceholderView.h"
#include "shell/SharedResources.h"
#include "shell/SystemLanguage.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    if (HasRegistrationSwitch(JoinArguments(argc, argv)))
        return 0;
    FixScreenAt96Dpi();
    QApplication app(argc, argv);
    RegisterAppResources();
    LoadDeviceAddress(CSettingsStore());
    CreateSharedFonts();
    g_languageRussian = LanguageFlagFromLocale(QLocale::system().name().toStdString());
    CreateBackgroundBrush();
    InstallMessageBoxRouting();

    CMainFrame frame;
    if (!frame.LoadFrame())
        return 1;
    CChildFrame childFrame;
    CPlaceholderView view;
    childFrame.Create(&frame);
    view.Create(&childFrame);
    childFrame.ResizeToFit(view);
    frame.ShowWindow(SW_SHOW);

    const int exitCode = QApplication::exec();
    DeleteSharedResources();
    return exitCode;
}
