#pragma once
// The painter of a window's paint handler (OnPaint) only.
#include "platform/ui/Wnd.h"

#include <QPainter>
#include <QWidget>

class CPaintDC : public QPainter {
public:
    explicit CPaintDC(CWnd* pWnd) : QPainter(pWnd->GetWidget()) {}
};
