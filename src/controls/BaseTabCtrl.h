#pragma once
// A tab control that paints its own background bands and, in drawing mode 2,
// everything else through the operations a derived class supplies: the main
// border, each tab and its border, in the colours it chooses.
//
// Drawing modes: 0 the tab control's own painting, 1 owner-drawn tabs inside
// the tab control's frame (DrawItem per tab), 2 painted entirely here.
#include "platform/ui/TabCtrl.h"

#include <QCursor>

#include <optional>

class CBaseTabCtrl : public CTabCtrl {
public:
    static constexpr COLORREF kButtonFace = 0xFFFFFFFF; // -1: the button face colour

    explicit CBaseTabCtrl(int nType = 0);

    // -1 takes the button face colour.
    void SetBkgndColor(COLORREF color);
    // 0..2; another mode changes nothing and gives FALSE.
    BOOL SetDrawMode(int nMode);

protected:
    static constexpr UINT kHandCursor = 213;

    void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) override = 0;
    virtual void DrawMainBorder(DRAWITEMSTRUCT* pDrawItemStruct) = 0;
    virtual void DrawItemBorder(DRAWITEMSTRUCT* pDrawItemStruct) = 0;
    virtual COLORREF GetTabColor(BOOL bSelected);
    virtual COLORREF GetTabTextColor(BOOL bSelected);

    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // The background colour with -1 resolved.
    COLORREF BackgroundColor() const;

private:
    void PaintAll();
    void PaintTab(DRAWITEMSTRUCT& item, int nTab);

    COLORREF m_crBack = kButtonFace;
    int m_nDrawType = 0;
    std::optional<QCursor> m_hHandCursor;
    BOOL m_bHandRequest = FALSE;
};
