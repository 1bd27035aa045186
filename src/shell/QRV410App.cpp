/*
 * Runs the program's life in three steps. Run calls InitInstance, which checks the switches and
 * page registrations, then starts the toolkit and the shared state, then builds the main frame and
 * the document with its child frame and view. Next comes the toolkit's event loop, and last
 * ExitInstance tears everything down. The destructor calls ExitInstance again, so teardown must
 * survive a second pass: each reset of an empty pointer does nothing, and shared resources are
 * deleted only while this object still owns the QApplication.
 */
#include "shell/QRV410App.h"

#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ScreenMetrics.h"
#include "resources/AppResources.h"
#include "shell/AppSwitches.h"
#include "shell/MainViewFactory.h"
#include "shell/MessageBox.h"
#include "shell/SharedResources.h"
#include "shell/SystemLanguage.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <iostream>

CQRV410App::CQRV410App(int argc, char** argv)
    : m_argc(argc), m_argv(argv), m_commandLine(JoinArguments(argc, argv))
{
}

CQRV410App::~CQRV410App()
{
    // After Run has already torn down, this second pass finds every pointer empty and only returns
    // the stored exit code.
    ExitInstance();
}

BOOL CQRV410App::InitInstance()
{
    if (HasRegistrationSwitch(m_commandLine)) {
        m_exitCode = 0;
        return FALSE;
    }
    if (const std::string missing = MissingPageRegistrations(); !missing.empty()) {
        std::cerr << "qrv410: cannot start: " << missing << '\n';
        m_exitCode = 1;
        return FALSE;
    }
    // Its scope ends at every return below, the failure returns included, so the deferred writes
    // end there too.
    const CSettingsStore::CDeferredWrites oneSettingsWrite; // start-up writes its settings once
    StartToolkit();
    InitSharedState();
    // Short-circuit: when the main frame fails, no document is opened, and whatever was built is
    // left to ExitInstance.
    if (!CreateMainFrame() || !OpenNewDocument()) {
        m_exitCode = 1;
        return FALSE;
    }
    m_pMainFrame->ShowWindow(SW_SHOW);
    return TRUE;
}

void CQRV410App::StartToolkit()
{
    FixScreenAt96Dpi();
    // An existing QApplication is reused but not owned; m_pQtApp then stays empty, which later
    // stops ExitInstance from deleting the shared resources.
    if (!QApplication::instance())
        m_pQtApp = std::make_unique<QApplication>(m_argc, m_argv);
    RegisterAppResources();
    LoadDeviceAddress(CSettingsStore());
}

void CQRV410App::InitSharedState()
{
    ResetLinkTables();
    InitAllData();
    CreateSharedFonts();
    g_languageRussian = LanguageFlagFromLocale(QLocale::system().name().toStdString());
    CreateBackgroundBrush();
    InstallMessageBoxRouting();
}

BOOL CQRV410App::CreateMainFrame()
{
    m_pMainFrame = std::make_unique<CMainFrame>();
    if (!m_pMainFrame->LoadFrame())
        return FALSE;
    QIcon icon;
    // Both sizes go into one QIcon so the toolkit can pick the size each place needs.
    for (UINT id : {kLargeIcon, kSmallIcon})
        icon.addPixmap(QPixmap::fromImage(LoadPicture(id)));
    m_pMainFrame->GetWidget()->setWindowIcon(icon);
    return TRUE;
}

BOOL CQRV410App::OpenNewDocument()
{
    m_pDocument = std::make_unique<CQRV410Doc>();
    m_pChildFrame = std::make_unique<CChildFrame>();
    // The child frame is created inside the main frame, so CreateMainFrame must have succeeded
    // first.
    if (!m_pChildFrame->Create(m_pMainFrame.get()))
        return FALSE;
    m_pView = CreateMainView(*m_pChildFrame, *m_pDocument);
    if (!m_pView)
        return FALSE;
    m_pChildFrame->ResizeToFit(*m_pView);
    return TRUE;
}

int CQRV410App::Run()
{
    if (!InitInstance())
        return m_exitCode;
    // The loop's status replaces m_exitCode before teardown, and ExitInstance returns it.
    m_exitCode = QApplication::exec();
    return ExitInstance();
}

int CQRV410App::ExitInstance()
{
    // Teardown order: the view, then the child frame, then the main frame, then the document, and
    // the toolkit application last.
    m_pView.reset();
    m_pChildFrame.reset();
    // The global main-window pointer is cleared only while it still names this frame, so it does
    // not point at the frame freed below.
    if (m_pMainFrame && AfxGetMainWnd() == m_pMainFrame.get())
        AfxSetMainWnd(nullptr);
    m_pMainFrame.reset();
    m_pDocument.reset();
    // Shared resources go before the QApplication they were made under, and only when this object
    // created it.
    if (m_pQtApp) {
        DeleteSharedResources();
        m_pQtApp.reset();
    }
    return m_exitCode;
}
