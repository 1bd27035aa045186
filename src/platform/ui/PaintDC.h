#pragma once
// The device context of a window's paint handler (OnPaint): it draws on the
// window, or into its kept surface, within the region being painted. Made
// outside the window's paint it draws nothing.
#include "platform/ui/DC.h"

struct PAINTSTRUCT {
    CRect rcPaint; // the bounds of the region being painted
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);

    PAINTSTRUCT m_ps;
};
