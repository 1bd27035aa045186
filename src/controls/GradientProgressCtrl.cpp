#include "controls/GradientProgressCtrl.h"

#include "controls/MyMemDC.h"
#include "model/Conversions.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF kStart = RGB(255, 0, 0);
constexpr COLORREF kEnd = RGB(0, 0, 255);

// Channel differences from the start colour to the end colour.
constexpr int kDeltaR = GetRValue(kEnd) - GetRValue(kStart);
constexpr int kDeltaG = GetGValue(kEnd) - GetGValue(kStart);
constexpr int kDeltaB = GetBValue(kEnd) - GetBValue(kStart);
// One band per step of the channel that changes most.
constexpr int kBands = std::max({std::abs(kDeltaR), std::abs(kDeltaG), std::abs(kDeltaB)});

int Channel(int start, int delta, int band)
{
    const float step = static_cast<float>(delta) / kBands;
    return static_cast<int>(static_cast<float>(start) + static_cast<float>(band) * step) & 0xFF;
}

} // namespace

CGradientProgressCtrl::CGradientProgressCtrl() : m_clrBkGround(GetSysColor(COLOR_BTNFACE)) {}

void CGradientProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nPos = nLower;
    CProgressCtrl::SetRange(static_cast<short>(nLower), static_cast<short>(nUpper));
}

void CGradientProgressCtrl::SetPos(int nPos)
{
    const int pos = std::min(nPos, m_nUpper.load());
    m_nPos = pos;
    PostMessage(PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}

COLORREF CGradientProgressCtrl::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_clrBkGround;
    m_clrBkGround = color;
    if (IsWindow())
        Invalidate(FALSE);
    return previous;
}

CGradientProgressCtrl& CGradientProgressCtrl::SetShowPercent(int on)
{
    m_bShowPercent = on;
    return *this;
}

// The posted position reaches the common control here; the paint then shows
// the latest stored one, whatever range the common control holds.
LRESULT CGradientProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CProgressCtrl::DefWindowProc(message, wParam, lParam);
    if (message == PBM_SETPOS)
        Invalidate(FALSE);
    return result;
}

void CGradientProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int lower = m_nLower, upper = m_nUpper, pos = m_nPos;
    // Nothing done, past the end, or no extent to divide by.
    if (pos <= lower || pos > upper || upper <= 0) {
        CRect all = rc;
        all.InflateRect(2, 2);
        dc.FillSolidRect(all, m_clrBkGround);
        return;
    }
    const int extent = static_cast<int>(static_cast<float>(pos) / static_cast<float>(upper) * static_cast<float>(rc.right));
    dc.SetBkColor(m_clrBkGround); // what the off-screen picture starts as
    CMyMemDC mem(&dc);
    PaintBands(mem, rc, extent);
    if (m_bShowPercent)
        PaintPercent(mem, rc, pos, lower, upper);
}

// Bands of one colour each up to the first band that reaches past the
// extent, which is drawn whole; the background after it.
void CGradientProgressCtrl::PaintBands(CDC& dc, const CRect& rc, int extent) const
{
    const float width = static_cast<float>(rc.right) / kBands;
    for (int i = 0; i < kBands; ++i) {
        const CRect band(static_cast<int>(static_cast<float>(i) * width), 0,
                         static_cast<int>(static_cast<float>(i + 1) * width), rc.bottom + 1);
        dc.FillSolidRect(band, RGB(Channel(GetRValue(kStart), kDeltaR, i), Channel(GetGValue(kStart), kDeltaG, i),
                                   Channel(GetBValue(kStart), kDeltaB, i)));
        if (band.right > extent) {
            dc.FillSolidRect(CRect(band.right, 0, rc.right, rc.bottom), m_clrBkGround);
            return;
        }
    }
}

void CGradientProgressCtrl::PaintPercent(CDC& dc, CRect rc, int pos, int lower, int upper) const
{
    const float percent = static_cast<float>(pos - lower) * 100.0f / static_cast<float>(upper - lower);
    const std::string text = FormatFixed(percent, pos == upper ? 0 : 2) + " %";
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
