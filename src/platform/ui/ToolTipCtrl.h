#pragma once
// A tooltip control: the texts that windows show while the pointer rests on
// them. Each registered window keeps its text until the control goes.
#include "platform/ui/WinDefs.h"

#include <string>
#include <vector>

class CWnd;

class CToolTipCtrl {
public:
    CToolTipCtrl() = default;
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;
    ~CToolTipCtrl();

    // Starts with no tools; pParent is the window whose controls get tips.
    BOOL Create(CWnd* pParent);
    // Shows text (UTF-8) over pWnd; a second call replaces its text.
    BOOL AddTool(CWnd* pWnd, const std::string& text);
    // The text of pWnd, empty when it has none.
    std::string GetText(const CWnd* pWnd) const;
    // Removes every tool's text.
    void DestroyWindow();

private:
    std::vector<CWnd*> m_tools;
};
