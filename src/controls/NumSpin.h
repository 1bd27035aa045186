#pragma once
// The up-down bound to a CNumEdit: it turns step requests into new values of
// its buddy field, by plain steps or, for frequencies (step modes 4 and 8),
// one point of the frequency grid per step, and tells its parent by
// WM_COMMAND: after every step, or while its arrow is held at most every
// 400 ms and once on release.
#include "platform/ui/SpinButtonCtrl.h"

class CNumEdit;

class CNumSpin : public CSpinButtonCtrl {
public:
    CNumSpin();

    virtual CWnd* SetBuddy(CWnd* pWndBuddy);
    // Sets the buddy's range (its value to min) and takes its display mode as
    // the step rule.
    virtual void SetRange(int min, int max);
    // The buddy's value, typed text parsed first.
    virtual int GetPos();
    // A position outside the range is reported, then clamped.
    virtual void SetPos(int pos);
    virtual BOOL IsBuddyModified();
    void SetMode(int stepMode) { m_nStepMode = stepMode; }

    static constexpr UINT_PTR kRepeatTimer = 550;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    CNumEdit* Buddy() const;
    BOOL OnDeltaPos(NMHDR* pHeader, LRESULT* pResult);
    void SnapToGrid();
    void NotifyParentCommand();
    void NotifyHeldChange();

    CNumEdit* m_pBuddy = nullptr;
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nRepeatMs = 400;
    BOOL m_bHeld = FALSE;
    BOOL m_bChanged = FALSE;
    int m_nStepMode = 0;
};
