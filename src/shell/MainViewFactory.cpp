/*
 * Checks that the page libraries registered their parts, and creates the main view in the child
 * frame.
 */
#include "shell/MainViewFactory.h"

#include "shell/InputDialogSeam.h"
#include "shell/OutputPageSeam.h"
#include "shell/QRV410View.h"

std::string MissingPageRegistrations()
{
    std::string missing;
    if (!IsOutputPageRegistered())
        missing = ", the output page";
    if (!CInputDialogSeam::IsRegistered())
        missing += ", the input dialogs";
    // Each item starts with ", ", and substr(1) drops the first comma; e.g. both missing gives
    // "not registered: the output page, the input dialogs".
    return missing.empty() ? missing : "not registered:" + missing.substr(1);
}

std::unique_ptr<CWnd> CreateMainView(CWnd& childFrame, CQRV410Doc& document)
{
    auto view = std::make_unique<CQRV410View>();
    if (!view->Create(&childFrame, &document))
        return nullptr;
    // OnInitialUpdate runs only once the window exists; on failure the unique_ptr destroys the
    // view.
    view->OnInitialUpdate();
    return view;
}
