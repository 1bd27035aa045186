#include "shell/MainViewFactory.h"

#include "shell/PlaceholderView.h"

std::unique_ptr<CWnd> CreateMainView(CWnd& childFrame, CQRV410Doc&)
{
    auto view = std::make_unique<CPlaceholderView>();
    if (!view->Create(&childFrame))
        return nullptr;
    return view;
}
