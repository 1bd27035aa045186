#pragma once
// The numeric entry field of the pages: a CEdit over a CNumEditValue. It
// commits typed text when the focus leaves and tells its parent by WM_COMMAND,
// tells it of every left press too, posts WM_EDIT_NAVIGATE after every key,
// and draws black on a blue highlight while focused, white text over the
// parent's skin otherwise. A linked fader shares the highlight.
#include "controls/HighlightTarget.h"
#include "controls/NumEditValue.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Edit.h"
#include "app/WindowMessages.h"

class QLineEdit;

class CNumEdit : public CEdit, public CHighlightTarget {
public:
    CNumEdit();

    void SetDisplayMode(int mode, const std::string& unit);
    int GetDisplayMode() const { return m_value.GetDisplayMode(); }
    // Sets the value to min; the text is not refreshed.
    void SetRange(int min, int max) { m_value.SetRange(min, max); }
    // A value outside the range is ignored.
    void SetValue(int value);
    // Parses typed text first.
    int GetValue();
    BOOL IsModified() const { return m_value.IsModified(); }
    void SetStep(double step) { m_value.SetStep(step); }
    void SetOffset(double offset) { m_value.SetOffset(offset); }
    // The language switched.
    void UpdateOffText();

    virtual BOOL RefreshText();
    virtual BOOL EnableEdit(BOOL enable);
    virtual BOOL SetReadOnlyMode(BOOL readOnly);
    // Invalidates the parent's area only when the look changes.
    void SetHighlight(BOOL on) override;
    BOOL IsHighlighted() const { return m_bHighlight; }
    // The fader highlighted with the field; null allowed, never owned.
    void SetLinkedWnd(CHighlightTarget* pSlider) { m_pLinkedSlider = pSlider; }

    static constexpr COLORREF kHighlightColor = 0xD1AC89;

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnPaint() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

private:
    void OnUpdate();
    void OnFocusGained();
    void NotifyParentCommand();
    void ApplyColours(COLORREF text, const CBrush* background);
    static void FitText(QLineEdit& edit);

    CHighlightTarget* m_pLinkedSlider = nullptr;
    CNumEditValue m_value;
    CBrush m_brHighlight{kHighlightColor};
    BOOL m_bHighlight = FALSE;
};
