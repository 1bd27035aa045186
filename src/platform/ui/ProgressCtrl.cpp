/*
 * Implements the progress bar by sending each setter as a message to its own window and doing the
 * work in DefWindowProc. There MoveTo clamps the atomic position into the range and invalidates
 * the bar when the position changed. OnPaint draws the done part as separate blocks in proportion
 * to the position within the range.
 */
#include "platform/ui/ProgressCtrl.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBlockGap = 2;

} // namespace

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    // The 16-bit ends are packed into lParam with the lower end in the low word. DefWindowProc
    // sign-extends them back through short.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CProgressCtrl::SetPos(int nPos)
{
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}

int CProgressCtrl::SetStep(int nStep)
{
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}

int CProgressCtrl::StepIt()
{
    return static_cast<int>(SendMessage(PBM_STEPIT));
}

int CProgressCtrl::MoveTo(int nPos)
{
    // The ends may come in either order, so the clamp uses their minimum and maximum. With 0..100,
    // asking for 150 gives 100, and the old position is returned.
    const int previous = m_nPos.exchange(std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)));
    if (previous != m_nPos.load())
        Invalidate();
    return previous;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int value = static_cast<int>(wParam);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        const LRESULT previous = MAKELPARAM(m_nLower, m_nUpper);
        m_nLower = message == PBM_SETRANGE ? static_cast<short>(LOWORD(lParam)) : value;
        m_nUpper = message == PBM_SETRANGE ? static_cast<short>(HIWORD(lParam)) : static_cast<int>(lParam);
        // Re-clamps the current position into the new range; the Invalidate after it covers the
        // case where the position did not move.
        MoveTo(GetPos());
        Invalidate();
        return previous;
    }
    case PBM_SETPOS:
        return MoveTo(value);
    case PBM_DELTAPOS:
        return MoveTo(GetPos() + value);
    case PBM_SETSTEP:
        return std::exchange(m_nStep, value);
    case PBM_STEPIT: {
        int next = GetPos() + m_nStep;
        // Wraps by the overshoot: with range 0..100, position 95 and step 10, next is 105 and
        // becomes 0 + 5 = 5. A reversed range only clamps.
        if (m_nUpper > m_nLower && next > m_nUpper)
            next = m_nLower + (next - m_nUpper);
        return MoveTo(next);
    }
    case PBM_GETPOS:
        return GetPos();
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    rect.DeflateRect(1, 1);
    // Widened to long long so that a full int range cannot overflow the subtraction or the product
    // below.
    const long long span = static_cast<long long>(m_nUpper) - m_nLower;
    // A reversed or one-point range draws no blocks.
    if (span <= 0 || rect.IsRectEmpty())
        return;
    // Whole blocks, two pixels apart, up to the done part.
    const int done = static_cast<int>(rect.Width() * (static_cast<long long>(GetPos()) - m_nLower) / span);
    // Inner width 200, range 0..100 and position 50 give 200 * 50 / 100 = 100 done pixels. Blocks
    // are two thirds of the inner height, at least 1 pixel, and each block starting before the
    // done edge is drawn up to the inner right side.
    const int block = std::max(rect.Height() * 2 / 3, 1);
    for (int x = rect.left; x < rect.left + done; x += block + kBlockGap)
        dc.FillSolidRect(CRect(x, rect.top, std::min(x + block, rect.right), rect.bottom), GetSysColor(COLOR_HIGHLIGHT));
}
