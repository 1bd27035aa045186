#pragma once
// A stand-in for the main view in the tests of the frames: a child of the
// child frame that shows the main window's background picture of the current
// language (285 Russian, 284 English) at its own size.
#include "platform/ui/Bitmap.h"
#include "platform/ui/Wnd.h"

class CPlaceholderView : public CWnd {
public:
    static constexpr UINT kBackgroundRu = 285;
    static constexpr UINT kBackgroundEn = 284;

    BOOL Create(CWnd* pChildFrame);

protected:
    void OnPaint() override;

private:
    CBitmap m_bmpBackRu;
    CBitmap m_bmpBackEn;
};
