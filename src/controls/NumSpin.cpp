/*
 * Keeps the spin's position, range and step rule next to a CNumEdit buddy, which it looks up again
 * on each call. A step arrives as UDN_DELTAPOS. OnDeltaPos starts from the buddy's value when its
 * text was edited, clamps the new position, and in grid modes snaps it to the frequency grid. It
 * then writes the position back and tells the parent. While the left button is held, the per-step
 * notice is held back: the repeat timer and the release each send one only when a change is
 * pending.
 */
#include "controls/NumSpin.h"

#include "controls/NumEdit.h"
#include "model/Conversions.h"
#include "app/AppState.h"
#include "platform/ui/MessageBoxRoute.h"

#include <algorithm>

namespace {

constexpr int kCaptionPromptRu = -2;
constexpr int kCaptionPromptEn = -3;

bool StepsByGrid(int stepMode)
{
    return stepMode == kNumEditInt || stepMode == kNumEditHz;
}

} // namespace

CNumSpin::CNumSpin()
{
    OnReflectedNotify(UDN_DELTAPOS, [this](NMHDR* pHeader, LRESULT* pResult) { return OnDeltaPos(pHeader, pResult); });
}

CNumEdit* CNumSpin::Buddy() const
{
    return dynamic_cast<CNumEdit*>(GetBuddy());
}

CWnd* CNumSpin::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* previous = CSpinButtonCtrl::SetBuddy(pWndBuddy);
    m_pBuddy = Buddy();
    return previous;
}

void CNumSpin::SetRange(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    if ((m_pBuddy = Buddy())) {
        m_pBuddy->SetRange(min, max);
        // The step rule is read from the buddy only here, so a later change of the buddy's mode
        // reaches the spin only through SetMode or another SetRange.
        m_nStepMode = m_pBuddy->GetDisplayMode();
    }
    SetRange32(min, max);
}

int CNumSpin::GetPos()
{
    if ((m_pBuddy = Buddy()))
        m_nPos = m_pBuddy->GetValue();
    return m_nPos;
}

void CNumSpin::SetPos(int pos)
{
    if (pos < m_nMin || pos > m_nMax) {
        const int kind = g_languageRussian.load() == 1 ? kCaptionPromptRu : kCaptionPromptEn;
        AfxMessageBox("Set Pos Error!", MB_OK, static_cast<UINT>(kind));
        pos = std::clamp(pos, m_nMin, std::max(m_nMin, m_nMax));
    }
    m_nPos = pos;
    if ((m_pBuddy = Buddy()))
        m_pBuddy->SetValue(pos);
}

BOOL CNumSpin::IsBuddyModified()
{
    return (m_pBuddy = Buddy()) && m_pBuddy->IsModified();
}

BOOL CNumSpin::OnDeltaPos(NMHDR* pHeader, LRESULT* pResult)
{
    const auto* updown = reinterpret_cast<NMUPDOWN*>(pHeader);
    int start = m_nPos;
    if (IsBuddyModified())
        start = GetPos();
    // For example, with range 0..100, position 98 and delta +5, the sum 103 clamps to 100.
    // max(m_nMin, m_nMax) keeps std::clamp's low bound from exceeding its high one.
    const int next = std::clamp(start + updown->iDelta, m_nMin, std::max(m_nMin, m_nMax));
    if (next != m_nPos) {
        m_nPos = next;
        m_bChanged = TRUE;
    }
    // This runs before the buddy is written, because SnapToGrid compares the new position with the
    // buddy's still-old value to find the step direction.
    if (StepsByGrid(m_nStepMode))
        SnapToGrid();
    if ((m_pBuddy = Buddy()))
        m_pBuddy->SetValue(m_nPos);
    *pResult = 0;
    // While the arrow is held, the repeat timer and the release report the change instead.
    if (!m_bHeld)
        NotifyParentCommand();
    return TRUE;
}

// One grid point per step from the buddy's value toward the stepped position.
void CNumSpin::SnapToGrid()
{
    if (!(m_pBuddy = Buddy()))
        return;
    const int value = m_pBuddy->GetValue();
    if (m_nPos == value)
        return;
    const int index = FreqToGridIndex(m_nPos);
    if (m_nPos > value) {
        const int up = std::min(index + 1, kFreqGridSize - 1);
        m_nPos = std::min(static_cast<int>(g_freqGrid[up]), m_nMax);
    } else {
        // A step down never goes below grid index 1 and a step up never past the last index; the
        // range bounds cap both.
        const int down = std::max(index - 1, 1);
        m_nPos = std::max(static_cast<int>(g_freqGrid[down]), m_nMin);
    }
    SetPos(m_nPos);
}

void CNumSpin::NotifyParentCommand()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), static_cast<LPARAM>(m_hWnd.load() & 0xFFFF));
}

void CNumSpin::NotifyHeldChange()
{
    if (!m_bChanged || !GetParent())
        return;
    m_bChanged = FALSE;
    NotifyParentCommand();
}

void CNumSpin::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetTimer(kRepeatTimer, static_cast<UINT>(m_nRepeatMs));
    m_bHeld = TRUE;
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CNumSpin::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRepeatTimer)
        NotifyHeldChange();
}

void CNumSpin::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bHeld = FALSE;
    KillTimer(kRepeatTimer);
    NotifyHeldChange();
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}
