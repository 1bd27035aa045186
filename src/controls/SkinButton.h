#pragma once
// What the skinned picture buttons share: the program's pointing hand
// (cursor 213; each button holds its own copy, and shows the arrow when it
// cannot be loaded), and taking the size of the picture they show.
#include "platform/ui/Button.h"

#include <QCursor>
#include <QImage>

#include <optional>

class CSkinButton : public CButton {
public:
    CSkinButton();

    static constexpr UINT kHandCursorId = 213;

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Resizes the window to the picture, keeping its place; a null picture
    // keeps the size. Not while painting.
    void FitTo(const QImage& picture);

private:
    std::optional<QCursor> m_hHandCursor;
};
