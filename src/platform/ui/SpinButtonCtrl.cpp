/*
 * Implements an up-down control that keeps a position inside its range and moves it one step at a
 * time, from an arrow press, the repeat timer or an Up or Down key taken from the buddy. Step is
 * the one path for all of these: with UDS_SETBUDDYINT it reads the buddy's text, sends
 * UDN_DELTAPOS to the parent, applies the delta with wrapping or clamping, and writes the buddy's
 * text back. The buddy is held as a handle and looked up again on every use.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/WndBridge.h"

#include <QTimer>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kFirstRepeatMs = 500;
// Repeat restarts the timer with this interval, so only the first timeout waits kFirstRepeatMs.
constexpr int kRepeatMs = 100;

// Digits of the magnitude, with a comma wherever the number of digits left is a multiple of three:
// -1234567 gives "-1,234,567". The magnitude is widened first because INT_MIN has no positive int.
std::string WithThousands(int value, bool separate)
{
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (separate && i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

} // namespace

CSpinButtonCtrl::CSpinButtonCtrl() : m_repeat(std::make_unique<QTimer>())
{
    // A precise timer keeps the 100 ms repeat from being stretched by coarse timer slack.
    m_repeat->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_repeat.get(), &QTimer::timeout, [this] { Repeat(); });
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    // The buddy's input hook captures this, so it is removed before the control goes.
    ReleaseBuddy();
}

int CSpinButtonCtrl::OnCreate()
{
    if (!(GetStyle() & UDS_AUTOBUDDY) || !GetWidget()->parentWidget())
        return 0;
    // The window made just before this one.
    CWnd* previous = nullptr;
    // Qt keeps children in the order they were added, so the last CWnd-backed sibling before this
    // widget is the one made just before it; with none, SetBuddy(nullptr) leaves no buddy.
    for (QObject* sibling : GetWidget()->parentWidget()->children()) {
        if (sibling == GetWidget())
            break;
        if (auto* bridge = dynamic_cast<CWndBridge*>(sibling); bridge && bridge->Owner())
            previous = bridge->Owner();
    }
    SetBuddy(previous);
    return 0;
}

void CSpinButtonCtrl::OnDestroy()
{
    EndPress();
    ReleaseBuddy();
}

// ---------------------------------------------------------------- buddy

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* previous = GetBuddy();
    // Removes the old buddy's key hook before the new one is stored.
    ReleaseBuddy();
    m_hBuddy = pWndBuddy ? pWndBuddy->m_hWnd.load() : 0;
    if (pWndBuddy && (GetStyle() & UDS_ARROWKEYS))
        pWndBuddy->SetInputHook([this](MSG* pMsg) { return TakeArrowKey(pMsg); });
    if (pWndBuddy && (GetStyle() & UDS_SETBUDDYINT))
        WriteBuddy();
    return previous;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return m_hBuddy ? FromHandle(m_hBuddy) : nullptr;
}

void CSpinButtonCtrl::ReleaseBuddy()
{
    // The hook was only installed under UDS_ARROWKEYS, so it is only removed then.
    if (CWnd* buddy = GetBuddy(); buddy && (GetStyle() & UDS_ARROWKEYS))
        buddy->SetInputHook({});
    m_hBuddy = 0;
}

BOOL CSpinButtonCtrl::TakeArrowKey(const MSG* pMsg)
{
    // FALSE lets every other message, and keys while disabled, reach the buddy as usual.
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_UP && pMsg->wParam != VK_DOWN) || !IsWindowEnabled())
        return FALSE;
    Step(pMsg->wParam == VK_UP ? 1 : -1);
    return TRUE;
}

bool CSpinButtonCtrl::ReadBuddy(int& nPos) const
{
    CWnd* buddy = GetBuddy();
    if (!buddy)
        return false;
    std::string text = buddy->GetWindowText();
    // Strips the separators WriteBuddy adds, so "1,234" reads back as 1234.
    std::erase_if(text, [](char c) { return c == ',' || c == ' '; });
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int: empty text, "12a" or a number outside int leaves nPos
    // unchanged and returns false.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    nPos = value;
    return true;
}

void CSpinButtonCtrl::WriteBuddy()
{
    if (CWnd* buddy = GetBuddy())
        buddy->SetWindowText(WithThousands(m_nPos, !(GetStyle() & UDS_NOTHOUSANDS)));
}

// ---------------------------------------------------------------- range and position

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    // Stored unordered and without reclamping the position; the order of the ends decides which
    // way up counts.
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    const int previous = m_nPos;
    // min and max let a reversed range clamp too: with 100..0, SetPos32(150) gives 100.
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    if (GetStyle() & UDS_SETBUDDYINT)
        WriteBuddy();
    return previous;
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    int pos = m_nPos;
    const bool error = (GetStyle() & UDS_SETBUDDYINT) && GetBuddy() && !ReadBuddy(pos);
    if (lpbError)
        *lpbError = error;
    // A buddy text that does not parse gives the stored position; one that does is returned as
    // typed, unclamped.
    return error ? m_nPos : pos;
}

void CSpinButtonCtrl::Step(int direction)
{
    // A number typed into the buddy becomes the starting point; unreadable text leaves m_nPos as
    // it was.
    if (GetStyle() & UDS_SETBUDDYINT)
        ReadBuddy(m_nPos);
    NMUPDOWN change;
    change.hdr = {m_hWnd, GetDlgCtrlID(), UDN_DELTAPOS};
    change.iPos = m_nPos;
    // With the default 100..0, up proposes -1, so 50 becomes 49.
    change.iDelta = m_nLower > m_nUpper ? -direction : direction;
    // A non-zero reply vetoes the step; otherwise the parent's possibly changed iDelta is applied.
    if (SendToParent(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&change)))
        return; // vetoed
    const long long low = std::min(m_nLower, m_nUpper);
    const long long high = std::max(m_nLower, m_nUpper);
    // Widened so a large iDelta from the parent cannot overflow.
    long long next = static_cast<long long>(m_nPos) + change.iDelta;
    if (GetStyle() & UDS_WRAP)
        next = next > high ? low : next < low ? high : next;
    // Without UDS_WRAP a step past an end stays at it; this also brings a read buddy value back
    // into the range.
    m_nPos = static_cast<int>(std::clamp(next, low, high));
    if (GetStyle() & UDS_SETBUDDYINT)
        WriteBuddy();
}

// ---------------------------------------------------------------- mouse

int CSpinButtonCtrl::ArrowAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return 0;
    // The same split as OnPaint: height 21 gives half 10, so y 10 belongs to the lower arrow.
    return point.y < client.Height() / 2 ? 1 : -1;
}

void CSpinButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    const int arrow = ArrowAt(point);
    if (!arrow || m_nPressed)
        return;
    // Capture keeps moves and the release arriving when the pointer leaves the control.
    SetCapture();
    m_nPressed = arrow;
    m_bOverPressed = true;
    Invalidate();
    Step(arrow);
    // One step now, then repeats begin after kFirstRepeatMs.
    m_repeat->start(kFirstRepeatMs);
}

void CSpinButtonCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CSpinButtonCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!m_nPressed)
        return;
    // Leaving the pressed arrow keeps the press but pauses the repeats and the pushed look;
    // redraws only on a change.
    const bool over = ArrowAt(point) == m_nPressed;
    if (over != m_bOverPressed) {
        m_bOverPressed = over;
        Invalidate();
    }
}

void CSpinButtonCtrl::Repeat()
{
    m_repeat->start(kRepeatMs);
    // Timeouts keep running while the pointer is off the arrow, so steps resume as soon as it
    // comes back.
    if (m_nPressed && m_bOverPressed)
        Step(m_nPressed);
}

void CSpinButtonCtrl::OnLButtonUp(UINT, CPoint)
{
    EndPress();
}

void CSpinButtonCtrl::EndPress()
{
    // Stopped even with no press held, as OnDestroy calls this unconditionally.
    m_repeat->stop();
    if (!m_nPressed)
        return;
    m_nPressed = 0;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
}

// ---------------------------------------------------------------- painting

void CSpinButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int half = client.Height() / 2;
    DrawArrowButton(dc, CRect(0, 0, client.right, half), ArrowDirection::Up, m_bOverPressed && m_nPressed == 1,
                    IsWindowEnabled());
    DrawArrowButton(dc, CRect(0, half, client.right, client.bottom), ArrowDirection::Down,
                    m_bOverPressed && m_nPressed == -1, IsWindowEnabled());
}
