#pragma once
// Helpers of the strip and panel tests: a popup that records what the panels
// post, and picture checks on grabs.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "platform/ui/Resources.h"

// The window shows exactly picture id at its top left corner.
inline bool ShowsPicture(CWnd& wnd, UINT id)
{
    Pump();
    const QImage shot = wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = LoadPicture(id).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || shot.width() < picture.width() || shot.height() < picture.height())
        return false;
    return shot.copy(0, 0, picture.width(), picture.height()) == picture;
}

inline QColor PixelOf(CWnd& wnd, int x, int y)
{
    Pump();
    return wnd.GetWidget()->grab().toImage().pixelColor(x, y);
}

class PanelTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_host.Create(nullptr, CRect(0, 0, 700, 400), 0, WS_POPUP | WS_VISIBLE));
        Activate(m_host);
    }
    // The values posted with message, in order.
    std::vector<LPARAM> Posted(UINT message)
    {
        Pump();
        std::vector<LPARAM> values;
        for (const UiMessage& m : m_host.Of(message))
            values.push_back(m.lParam);
        return values;
    }
    void MoveAway() { user::Move(m_host, {690, 390}); Pump(); }

    CRecordingWnd m_host;
};
