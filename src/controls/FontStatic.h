#pragma once
// A label that draws its window text in Arial at a chosen height and colour,
// centred, left or right, over the parent's background (or a fill of its own
// once SetBackgroundColor was called). Every change invalidates the parent's
// area under it so the parent repaints its background there first.
#include "platform/ui/Font.h"
#include "platform/ui/Static.h"

class CFontStatic : public CStatic {
public:
    // text is not shown. A colour equal to the current one changes nothing but
    // the height; flags: 0x20 centre, else 0x80 right, else 0x40 left, else centre.
    void SetTextStyle(const std::string& text, int height, COLORREF color, UINT flags);
    void SetBackgroundColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetText(const std::string& text);
    void SetFontHeight(int height);
    // Invalidates, with erase, the parent's area under the window.
    BOOL InvalidateArea();

    COLORREF GetTextColor() const { return m_crText; }

protected:
    void PreSubclassWindow() override;
    int OnCreate() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnPaint() override;

private:
    enum class Align { Centre, Left, Right };
    UINT DrawFormat() const;
    CFont* LabelFont();
    void RedrawNow();

    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    BOOL m_bFill = FALSE;
    int m_nFontHeight = 14;
    Align m_align = Align::Centre;
    CFont m_font;
    int m_nFontMadeHeight = 0;
    bool m_bFontErrorShown = false;
};
