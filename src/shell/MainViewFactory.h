#pragma once
// The one place that decides which window is the main view: the application
// object creates it through this function inside the child frame, for the
// document it opened.
#include "platform/ui/Wnd.h"

#include <memory>
#include <string>

class CQRV410Doc;

// What the page libraries must have registered before the view is created
// and is missing, e.g. "not registered: the output page"; empty when nothing is.
std::string MissingPageRegistrations();

// The created view, or null when its window could not be created.
std::unique_ptr<CWnd> CreateMainView(CWnd& childFrame, CQRV410Doc& document);
