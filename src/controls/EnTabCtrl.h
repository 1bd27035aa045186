#pragma once
// The main view's tab frame: CBaseTabCtrl in the colours of a set of look
// flags that all tab frames share. The view inserts no tabs, so it shows the
// background bands and a 3-D border around the display area; tabs, when
// there are any, are filled with their tab colour and labelled in their text
// colour.
#include "controls/BaseTabCtrl.h"

class CEnTabCtrl : public CBaseTabCtrl {
public:
    // Look flags.
    static constexpr int ETC_CUSTOM = 0x01;    // custom drawing on
    static constexpr int ETC_COLOR = 0x02;     // coloured tabs
    static constexpr int ETC_SELECTION = 0x04; // highlighted selected tab
    static constexpr int ETC_GRADIENT = 0x08;  // gradient fill
    static constexpr int ETC_FLAT = 0x10;      // flat unselected tabs

    CEnTabCtrl() : CBaseTabCtrl(0) {}

    // For every tab frame: the look flags, or none when bEnable is FALSE.
    static void EnableCustomDraw(BOOL bEnable, int dwFlags);

    // Each channel times the factor, truncated; the factor is taken into 0..1.
    static COLORREF Darken(COLORREF color, double factor);
    // Each channel times the factor, truncated, at most 255; a factor below 1 is 1.
    static COLORREF Lighten(COLORREF color, double factor);

protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) override;
    void DrawMainBorder(DRAWITEMSTRUCT* pDrawItemStruct) override;
    void DrawItemBorder(DRAWITEMSTRUCT* pDrawItemStruct) override;
    COLORREF GetTabColor(BOOL bSelected) override;
    COLORREF GetTabTextColor(BOOL bSelected) override;

private:
    static int s_dwCustomLook;
    int m_nDrawingItem = 3; // the tab being drawn
};
