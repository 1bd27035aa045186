#pragma once
// A static text that draws only its letters, in a colour of its own, so the
// parent's skin shows around and behind them. A new text repaints the
// parent under the label at once, so no trace of the old letters stays.
#include "platform/ui/Static.h"

#include <string>

class CTransparentStatic : public CStatic {
public:
    // Stores the colour and repaints the label.
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_crText; }
    // Sets the window text only when it differs from the last text given here
    // (a template's text is not that text).
    virtual void SetText(const std::string& text);
    void SetWindowText(const std::string& text) override;

    // The DrawText format of a label of this style.
    static UINT DrawTextFormat(DWORD style);

protected:
    void OnPaint() override;

private:
    COLORREF m_crText = RGB(0, 0, 0);
    // The last text given to SetText (the window text is GetWindowText()).
    std::string m_strText;
};
