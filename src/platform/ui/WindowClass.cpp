/*
 * Maps class names to factories in one function-local map ordered by a case-insensitive Qt
 * comparison, so "edit" finds the "EDIT" entry. The map starts with the built-in controls and
 * grows through RegisterControlClass, and MakeControlOfClass calls the factory it finds to make a
 * window object without a window.
 */
#include "platform/ui/WindowClass.h"

#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TabCtrl.h"

#include <QString>

#include <map>

namespace {

struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }
};

template <class T>
WindowClassFactory Make()
{
    // A captureless lambda, so each built-in entry makes a fresh default-constructed T.
    return [] { return std::make_unique<T>(); };
}

// User-interface thread only.
std::map<std::string, WindowClassFactory, NoCase>& Classes()
{
    static std::map<std::string, WindowClassFactory, NoCase> classes{
        {"EDIT", Make<CEdit>()},
        {"BUTTON", Make<CButton>()},
        {"STATIC", Make<CStatic>()},
        {"LISTBOX", Make<CListBox>()},
        {"msctls_updown32", Make<CSpinButtonCtrl>()},
        {"msctls_progress32", Make<CProgressCtrl>()},
        {"SysTabControl32", Make<CTabCtrl>()},
    };
    return classes;
}

} // namespace

BOOL RegisterControlClass(const std::string& className, WindowClassFactory factory)
{
    // An empty name or an empty factory registers nothing; the answer then only says whether the
    // name is already there.
    if (className.empty() || !factory)
        return IsControlClassRegistered(className);
    // try_emplace leaves an existing entry in place, yet the call still answers TRUE.
    Classes().try_emplace(className, std::move(factory));
    return TRUE;
}

BOOL IsControlClassRegistered(const std::string& className)
{
    return Classes().count(className) != 0;
}

std::unique_ptr<CWnd> MakeControlOfClass(const std::string& className)
{
    auto it = Classes().find(className);
    return it == Classes().end() ? std::make_unique<CWnd>() : it->second();
}
