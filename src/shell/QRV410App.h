#pragma once
// The application object: starts the process, creates the main frame, the
// document, the child frame and the main view, runs the event loop of the
// user-interface thread and shuts down.
//
// Start-up, in this order: the registration switches (a match ends the program
// with status 0 before anything else happens), the pages the program registers
// (one missing ends it with status 1 and a message on the error output), the
// screen fixed at 96 dots per inch, the toolkit's application, the program's
// resources and the amplifier's network address, the link tables, the model's
// defaults, the shared fonts, the language flag from the system's locale, the
// background brush, the message-box routing, the main frame with its icons,
// then the document, the child frame and the view.
#include "model/LinkTables.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/QRV410Doc.h"

#include <memory>
#include <string>

class QApplication;

class CQRV410App {
public:
    static constexpr UINT kLargeIcon = 128;
    static constexpr UINT kSmallIcon = 273;

    // The command line is kept for the switches; nothing else is read from it.
    CQRV410App(int argc, char** argv);
    ~CQRV410App();
    CQRV410App(const CQRV410App&) = delete;
    CQRV410App& operator=(const CQRV410App&) = delete;

    // FALSE ends the process before the event loop (GetExitCode tells with what).
    BOOL InitInstance();
    // Closes the windows and the document; returns the loop's exit code.
    int ExitInstance();
    // InitInstance, the event loop, ExitInstance.
    int Run();
    int GetExitCode() const { return m_exitCode; }

    int FindFreeLinkGroup() const { return ::FindFreeLinkGroup(); }

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CChildFrame* GetChildFrame() const { return m_pChildFrame.get(); }
    CQRV410Doc* GetDocument() const { return m_pDocument.get(); }
    CWnd* GetView() const { return m_pView.get(); }

    // The output link bookkeeping (model/LinkTables), under the names the
    // output page and the view use.
    int (&m_outEdited)[kLinkOutputs] = g_outEdited;
    int (&m_groupUsed)[kLinkOutputs] = g_groupUsed;
    int (&m_groupCount)[kLinkOutputs] = g_groupCount;
    int (&m_groupMask)[kLinkOutputs] = g_groupMask;
    OutLinkState (&m_outLinkState)[kLinkOutputs] = g_outLinkState;
    int (&m_outPaired)[kLinkOutputs] = g_outPaired;

private:
    void StartToolkit();
    void InitSharedState();
    BOOL CreateMainFrame();
    BOOL OpenNewDocument();

    int m_argc;
    char** m_argv;
    std::string m_commandLine;
    int m_exitCode = 0;
    std::unique_ptr<QApplication> m_pQtApp; // only when none existed
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CQRV410Doc> m_pDocument;
    std::unique_ptr<CChildFrame> m_pChildFrame;
    std::unique_ptr<CWnd> m_pView;
};
