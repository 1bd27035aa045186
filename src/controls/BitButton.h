#pragma once
// The skinned push button of every page. A push button of a template becomes
// owner-drawn and paints itself from pictures by resource id, sized to the
// picture shown, with its text on top: unchecked and checked sets of normal,
// hover and pressed pictures, and one picture per check state while disabled,
// with the disabled text's own colour, font, alignment and indent. Enabled
// text is black, centred, in the button's font. The check mark changes only
// through SetCheck: a click sends BN_CLICKED and nothing else. The pointer
// shows the program's hand.
//
// The link-group button (id 2844) also posts WM_BITBUTTON_MOUSE to its parent:
// 0x201 for a single left click, 200 ms after its press when no double click
// came; 0x203 for a double click; 0x204 when the right button goes down.
//
// A picture id naming no picture keeps the button's size and fills it with
// the button face colour. User-interface thread only.
#include "controls/SkinButton.h"
#include "platform/ui/DC.h"
#include "app/WindowMessages.h"

class CBitButton : public CSkinButton {
public:
    CBitButton();

    // Checked ids of 0 take the matching unchecked id. Repaints.
    void SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal = 0, UINT nCheckedHover = 0,
                    UINT nCheckedPressed = 0);
    // One picture for the three checked looks. Repaints.
    void SetCheckedBitmap(UINT nID);
    // The pictures shown while disabled, unchecked and checked. Repaints.
    void SetDisabledBitmaps(UINT nUnchecked, UINT nChecked);
    // The disabled text's look; none of these repaints.
    void SetDisabledTextColor(COLORREF color) { m_crDisabledText = color; }
    void SetDisabledFont(CFont* pFont) { m_pDisabledFont = pFont; }
    // DrawText alignment; vertical centring and a single line are always added.
    void SetDisabledTextFormat(UINT nFormat) { m_nDisabledFormat = nFormat; }
    void SetDisabledTextIndent(int nPixels) { m_nDisabledIndent = nPixels; }
    // Repaints, also when the mark does not change.
    void SetCheck(int nCheck);
    int GetCheck() const { return m_nChecked; }
    virtual BOOL ShowWindow(int nCmdShow) { return CSkinButton::ShowWindow(nCmdShow); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    static constexpr UINT kLinkGroupId = 2844;
    static constexpr UINT_PTR kClickTimer = 501;
    static constexpr UINT kClickDelayMs = 200;

protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    struct StateBitmaps {
        UINT normal = 0;
        UINT hover = 0;
        UINT pressed = 0;
    };

    // The picture of the look now due; 0 for none.
    UINT CurrentBitmap(bool disabled) const;
    // Takes the size of the picture now due (a picture change or a state
    // change), never while painting.
    void FitToPicture();
    // FitToPicture, then a repaint without erasing.
    void Refresh();
    void DrawText(CDC& dc, CRect client, bool disabled);

    StateBitmaps m_unchecked;
    StateBitmaps m_checked;
    int m_nChecked = 0;
    HWND m_hClickParent = 0;
    UINT m_nDisabledUnchecked = 0;
    UINT m_nDisabledChecked = 0;
    CFont* m_pDisabledFont = nullptr;
    COLORREF m_crDisabledText = 0;
    UINT m_nDisabledFormat = DT_CENTER;
    int m_nDisabledIndent = 0;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
};
