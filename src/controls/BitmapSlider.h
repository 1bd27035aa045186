#pragma once
// The fader of every page: a static control of a dialog template that draws a
// channel picture and a thumb picture, moves the thumb with the mouse, the
// arrow, page, home and end keys and the wheel, and tells its parent about
// moves: WM_SLIDER_MOVING (control id, position) at most every 50 ms while a
// drag moves the thumb, and WM_SLIDER_CHANGED (control id, position) when a
// change is complete. The position runs from 0 to the maximum; the page reads
// it as a value through the value mapping (GetValue).
//
// A vertical fader's position 0 is at the top; its value (maximum - position)
// is highest there. A fader whose range is empty or whose track has no length
// keeps its thumb at the start and its position at the minimum.
#include "controls/HighlightTarget.h"
#include "model/FilterFader.h"
#include "platform/ui/Static.h"
#include "app/WindowMessages.h"

#include <QCursor>
#include <QImage>

class CBitmapSlider : public CStatic, public CFilterFader, public CHighlightTarget {
public:
    // A picture with its active picture; masks have alpha 0 where the key
    // colour lets the ground show (none when not transparent).
    struct Pictures {
        QImage image;
        QImage mask;
        QImage active;
        QImage activeMask;
    };

    CBitmapSlider();

    // Pictures by resource id. keyColor 0xFF000000 takes the colour of the
    // picture's pixel (keyX, keyY) as the transparent colour. FALSE when a
    // picture cannot be loaded (the pictures of that kind are then gone).
    BOOL SetChannelBitmaps(UINT nChannelID, UINT nActiveID = 0, BOOL bTransparent = FALSE,
                           COLORREF keyColor = 0xFF000000, int keyX = 0, int keyY = 0);
    BOOL SetThumbBitmaps(UINT nThumbID, UINT nActiveID = 0, BOOL bTransparent = FALSE,
                         COLORREF keyColor = 0xFF000000, int keyX = 0, int keyY = 0);
    // The thumb shown while disabled; its mask, keyed on its pixel (keyX,
    // keyY), then serves every thumb.
    BOOL SetDisabledThumbBitmap(UINT nID, int keyX = 0, int keyY = 0);

    // The minimum is always 0.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetMargins(int nLeft, int nTop, int nRight, int nBottom);
    void SetVertical(BOOL bVertical);
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    int GetRangeMax() const { return m_nMax; }
    // Position from the value mapping, not clamped; repaints at once.
    void SetValue(int value) override;
    int GetValue() const;
    // Mode 10: value = maximum - position + 80; otherwise maximum - position.
    void SetValueMode(int mode) { m_nValueMode = mode; }
    // Re-clamps the position (the value modes in use do not depend on the frequency).
    void SetFrequency(int hz) override;
    // The fader's own enabled state; disabling ends a drag.
    void SetEnabled(BOOL bEnable);
    BOOL IsEnabled() const { return m_bEnable; }
    void SetHighlight(BOOL on) override;
    void SetLinkedEdit(CHighlightTarget* pEdit) { m_pLinkedEdit = pEdit; }
    void SetMouseMoveNotify(int on) { m_nMouseMoveNotify = on; }

    UINT OnGetDlgCode() override;

    // The thumb centre (pixel along the travel) of a position, and back.
    int Pos2Pixel(int nPos) const;
    int Pixel2Pos(int nPixel) const;

protected:
    void PreSubclassWindow() override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    int TrackLength() const;
    int LowMargin() const { return m_bVertical ? m_nMarginTop : m_nMarginLeft; }
    int HighMargin() const { return m_bVertical ? m_nMarginBottom : m_nMarginRight; }
    int ThumbSize() const { return m_bVertical ? m_nThumbHeight : m_nThumbWidth; }
    int ControlSize() const { return m_bVertical ? m_nHeight : m_nWidth; }
    int Along(CPoint point) const { return m_bVertical ? point.y : point.x; }
    // The pointer's target pixel: the point less the grab offset, within the travel.
    int TargetPixel(CPoint point) const;
    void MeasureClient();
    void RebuildThumbImages();
    const QImage* ThumbToDraw() const;
    void PostToParentWindow(UINT message);
    void EndDrag();

    CHighlightTarget* m_pLinkedEdit = nullptr;
    int m_nValueMode = 0;
    QCursor m_hCursorHand;
    bool m_bHandCursorLoaded = false;
    BOOL m_bHandCursor = TRUE;
    int m_nMouseMoveNotify = 0;
    CPoint m_ptLastMouse;
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 13;
    CRect m_rect;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    int m_nMouseOffset = 0;
    BOOL m_bChanged = FALSE;
    BOOL m_bVertical = TRUE;
    BOOL m_bChannelActive = FALSE;
    BOOL m_bThumbActive = FALSE;
    BOOL m_bTransparentChannel = FALSE;
    BOOL m_bTransparentThumb = FALSE;
    BOOL m_bThumb = FALSE;
    BOOL m_bChannel = FALSE;
    BOOL m_bLButtonDown = FALSE;
    BOOL m_bFocus = FALSE;
    BOOL m_bFocusRect = TRUE;
    BOOL m_bEnable = TRUE;
    Pictures m_channel;
    Pictures m_thumb;
    QImage m_bmThumbDisabled;
    int m_nThumbId = -1;
    bool m_bSharedThumbMask = false; // the disabled thumb's mask serves every thumb
    // The thumbs as drawn: through their masks when the thumb is transparent.
    QImage m_drawThumb;
    QImage m_drawThumbActive;
    QImage m_drawThumbDisabled;
};
