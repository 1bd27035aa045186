#pragma once
// The hidden auxiliary window of the main view: an invisible child named
// "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}" with control id 1000, created once.
#include "platform/ui/Wnd.h"

class CMsgBox : public CWnd {
public:
    void CreateHidden(CWnd* pView);

private:
    bool m_bCreated = false;
};
