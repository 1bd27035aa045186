#pragma once
// The window classes that a dialog template's controls name. The original
// platform's classes are there from the start: "EDIT", "BUTTON", "STATIC",
// "LISTBOX", "msctls_updown32", "msctls_progress32" and "SysTabControl32";
// the program registers its own (the grid's "MFCGridCtrl"). Names compare
// without regard to case. A control of a class nobody registered is a plain
// window.
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <string>

using WindowClassFactory = std::function<std::unique_ptr<CWnd>()>;

// TRUE when the class is registered afterwards; a second registration of a
// name keeps the first.
BOOL RegisterControlClass(const std::string& className, WindowClassFactory factory);
BOOL IsControlClassRegistered(const std::string& className);
// A window object of the class (not yet created).
std::unique_ptr<CWnd> MakeControlOfClass(const std::string& className);
