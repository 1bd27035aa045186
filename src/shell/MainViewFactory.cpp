#include "shell/MainViewFactory.h"

#include "shell/QRV410View.h"

std::unique_ptr<CWnd> CreateMainView(CWnd& childFrame, CQRV410Doc& document)
{
    auto view = std::make_unique<CQRV410View>();
    if (!view->Create(&childFrame, &document))
        return nullptr;
    view->OnInitialUpdate();
    return view;
}
