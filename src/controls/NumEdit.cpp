/*
 * Shows a CNumEditValue as an edit control. Value changes and language switches rewrite the window
 * text from the value's formatting, and typed text is committed when the focus leaves. The parent
 * hears of commits and left presses by WM_COMMAND, and of plain keys by WM_EDIT_NAVIGATE. Gaining
 * the focus highlights the field and its linked fader; losing it clears both. Painting takes its
 * colours from CtlColor, copies them into the line edit's palette and condenses text that would
 * overflow.
 */
#include "controls/NumEdit.h"

#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "app/WindowMessages.h"
#include "platform/ui/DC.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Resources.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>

namespace {

constexpr UINT IDS_OFF_RU = 61463;
constexpr int kLineEditInner = 2 * 2 + 1; // the line edit's own margins and its cursor
// The narrowest condensing allowed, as a QFont stretch percentage.
constexpr int kMinStretch = 50;

std::string RussianOffText()
{
    std::string text = LoadString(IDS_OFF_RU);
    // An empty string resource falls back to the built-in text.
    return text.empty() ? "Выкл" : text;
}

bool KeyHeld(int vk)
{
    // GetKeyState returns a negative SHORT (high bit set) while the key is down.
    return GetKeyState(vk) < 0;
}

// A character the device code page encodes in two bytes.
bool IsDoubleByte(UINT ch)
{
    // The character goes to UTF-8 and then to the device code page; two bytes starting with a lead
    // byte mean a double-byte character.
    const std::string utf8 = QString(QChar(static_cast<char16_t>(ch))).toStdString();
    const std::string bytes = Utf8ToDevice(utf8);
    return bytes.size() == 2 && IsDeviceLeadByte(static_cast<unsigned char>(bytes[0]));
}

} // namespace

CNumEdit::CNumEdit() : m_value(RussianOffText())
{
    // EN_UPDATE only marks the value modified when the edit reports a user change. Parsing waits
    // for GetValue or for the focus to leave.
    OnReflectedCommand(EN_UPDATE, [this] {
        OnUpdate();
        return TRUE;
    });
    // Focus gain is handled both from the reflected EN_SETFOCUS and from the window's own
    // WM_SETFOCUS, which is also posted after a double click. Either way the highlight and the
    // full selection are applied.
    OnReflectedCommand(EN_SETFOCUS, [this] {
        OnFocusGained();
        return TRUE;
    });
    OnMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) -> LRESULT {
        OnFocusGained();
        return 0;
    });
}

void CNumEdit::SetDisplayMode(int mode, const std::string& unit)
{
    m_value.SetDisplayMode(mode, unit);
    RefreshText();
}

void CNumEdit::SetValue(int value)
{
    // A value outside the range is rejected and leaves the text as it was.
    if (m_value.SetValue(value))
        RefreshText();
}

int CNumEdit::GetValue()
{
    return m_value.GetValue(GetWindowText());
}

void CNumEdit::UpdateOffText()
{
    SetWindowText(m_value.UpdateOffText(GetWindowText()));
    InvalidateParentArea();
}

BOOL CNumEdit::RefreshText()
{
    // The parent's area is repainted because the unhighlighted look is drawn transparent over the
    // parent.
    SetWindowText(m_value.FormatValue());
    InvalidateParentArea();
    return TRUE;
}

BOOL CNumEdit::EnableEdit(BOOL enable)
{
    return EnableWindow(enable);
}

BOOL CNumEdit::SetReadOnlyMode(BOOL readOnly)
{
    InvalidateParentArea();
    SetReadOnly(readOnly);
    return TRUE;
}

void CNumEdit::SetHighlight(BOOL on)
{
    // Setting the same state again returns early without a repaint.
    if (on == m_bHighlight)
        return;
    m_bHighlight = on;
    InvalidateParentArea();
}

void CNumEdit::OnUpdate()
{
    if (GetModify())
        m_value.SetModified();
}

void CNumEdit::OnFocusGained()
{
    m_bHighlight = TRUE;
    InvalidateParentArea();
    if (m_pLinkedSlider)
        m_pLinkedSlider->SetHighlight(TRUE);
    SetSel(0, -1);
}

void CNumEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // Commit returns text only when typing happened. The field then shows the reformatted value
    // and the parent gets WM_COMMAND.
    if (std::optional<std::string> shown = m_value.Commit(GetWindowText())) {
        SetWindowText(*shown);
        NotifyParentCommand();
    }
    m_bHighlight = FALSE;
    InvalidateParentArea();
    if (m_pLinkedSlider)
        m_pLinkedSlider->SetHighlight(FALSE);
}

void CNumEdit::NotifyParentCommand()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                            static_cast<LPARAM>(m_hWnd.load() & 0xFFFF));
}

void CNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Double-byte characters are swallowed, so only single-byte input reaches the edit.
    if (IsDoubleByte(nChar))
        return;
    InvalidateParentArea();
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CNumEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    NotifyParentCommand();
    // A press on an unfocused field only takes the focus, so OnFocusGained selects all the text
    // instead of the press placing the caret.
    if (GetFocus() == this)
        CEdit::OnLButtonDown(nFlags, point);
    else
        SetFocus();
}

void CNumEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CEdit::OnLButtonDblClk(nFlags, point);
    // Posting WM_SETFOCUS runs OnFocusGained after the default double-click handling, which
    // selects all the text again.
    PostMessage(WM_SETFOCUS, 0, 0);
}

void CNumEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    // Keys held with Ctrl or Shift are not forwarded. The parent gets the control ID and the
    // virtual key.
    if (KeyHeld(VK_CONTROL) || KeyHeld(VK_SHIFT))
        return;
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_EDIT_NAVIGATE, GetDlgCtrlID(), nChar);
}

HBRUSH CNumEdit::CtlColor(CDC* pDC, UINT)
{
    // Highlighted: black text on the highlight colour with the member brush. Otherwise white text,
    // a transparent background and a hollow brush, so the parent shows through.
    if (m_bHighlight) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(kHighlightColor);
        return &m_brHighlight;
    }
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<CBrush*>(GetStockObject(HOLLOW_BRUSH));
}

void CNumEdit::OnPaint()
{
    CDC dc;
    // The line edit draws with its palette, not the DC, so the colours chosen through SendCtlColor
    // are copied into the palette before the base paint.
    const HBRUSH brush = SendCtlColor(&dc, CTLCOLOR_EDIT);
    ApplyColours(dc.GetTextColor(), brush);
    if (auto* edit = qobject_cast<QLineEdit*>(GetWidget()))
        FitText(*edit);
    CEdit::OnPaint();
}

// A text wider than the edit is drawn condensed to its width, so that no
// digit is cut off (a five-digit frequency in a narrow band edit).
void CNumEdit::FitText(QLineEdit& edit)
{
    QFont font = edit.font();
    font.setStretch(QFont::Unstretched);
    const QMargins margins = edit.textMargins();
    // For example, a contents width of 60 with zero margins leaves room 55; a text 80 wide then
    // gets stretch 100 * 55 / 80 = 68.
    const int room = edit.contentsRect().width() - margins.left() - margins.right() - kLineEditInner;
    const qreal width = QFontMetricsF(font).horizontalAdvance(edit.displayText());
    if (room > 0 && width > room)
        font.setStretch(std::max(kMinStretch, static_cast<int>(100 * room / width)));
    // The font is set only when it differs, so an unchanged paint does not set it again.
    if (font != edit.font())
        edit.setFont(font);
}

// The line edit draws with its palette: the text colour, and the brush's
// colour as its base (transparent for a hollow brush or none).
void CNumEdit::ApplyColours(COLORREF text, const CBrush* background)
{
    auto* edit = qobject_cast<QLineEdit*>(GetWidget());
    if (!edit)
        return;
    LOGBRUSH log;
    const bool solid = background && !background->IsNull() && background->GetLogBrush(&log);
    const QColor base = solid ? QColorFromRef(log.lbColor) : QColor(Qt::transparent);
    QPalette palette = edit->palette();
    // Unchanged colours leave the palette alone, so each paint does not set it again.
    if (palette.color(QPalette::Text) == QColorFromRef(text) && palette.color(QPalette::Base) == base)
        return;
    palette.setColor(QPalette::Text, QColorFromRef(text));
    palette.setColor(QPalette::Base, base);
    edit->setPalette(palette);
}
