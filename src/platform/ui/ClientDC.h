#pragma once
// The device context of a window's client area outside its paint. On a
// window with a kept surface it draws into the surface and, when released,
// asks for the repaint that shows it. On any other window it draws nothing,
// but its pixels can still be read (BitBlt from it): they are the window as
// it paints itself, without its children.
#include "platform/ui/DC.h"

#include <QPointer>
#include <QWidget>

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    QPointer<QWidget> m_pKeptWidget;
};
