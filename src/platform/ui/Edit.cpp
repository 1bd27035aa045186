/*
 * Puts a Qt line edit behind the edit-box window and translates between the two. CreateWidget
 * builds the line edit from the style and the creation text, installs CInsertionFilter, which
 * sends each user change through FitInsertion, and turns each textChanged into EN_UPDATE then
 * EN_CHANGE to the parent. SetWindowText raises m_bProgramText around its setText, so the filter
 * passes program texts whole. Before each paint ApplyColors asks for the colours, and the border
 * is drawn after the base paint. Calls made before the widget exists fall back to m_strText, zero
 * or doing nothing.
 */
#include "platform/ui/Edit.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WndBridge.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

// Everything the user puts into the line edit (keys, a paste from the keys or
// the context menu, a drop) arrives here as the text it would make; the part
// that changed is cut to what the edit takes. The program's own texts pass.
class CInsertionFilter : public QValidator {
public:
    // m_before starts as the edit's current text, so the first change is compared with what the
    // edit showed when the filter was installed.
    CInsertionFilter(QLineEdit* edit, const CEdit& owner) : QValidator(edit), m_owner(owner), m_before(edit->text())
    {
        // The validator is the edit's child, so this connection ends with the edit.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    // Finds the changed span as the longest common prefix and suffix of the old and new texts.
    // Example: before "abc", input "abXYc" gives head 2 and tail 1, so "XY" was inserted; with a
    // limit of 4 only "X" fits, giving "abXc" and cursor 3.
    State validate(QString& input, int& pos) const override
    {
        if (m_owner.m_bProgramText)
            return Acceptable;
        const qsizetype common = std::min(m_before.size(), input.size());
        qsizetype head = 0;
        while (head < common && m_before[head] == input[head])
            ++head;
        // A prefix that ends between a high and a low surrogate is pulled back one unit, so the
        // inserted part keeps the whole pair.
        if (head > 0 && input[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        // The suffix is bounded by common - head, so the prefix and suffix never overlap in the
        // shorter text.
        while (tail < common - head && m_before[m_before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        if (tail > 0 && input[input.size() - tail].isLowSurrogate())
            --tail;
        const QString inserted = input.mid(head, input.size() - head - tail);
        // A pure deletion inserts nothing and is never limited.
        if (inserted.isEmpty())
            return Acceptable;
        const QString left = input.left(head);
        const QString right = input.right(tail);
        // left + right is the text outside the replaced selection, the part the limit must leave
        // room around.
        const QString taken =
            QString::fromStdString(m_owner.FitInsertion((left + right).toStdString(), inserted.toStdString()));
        if (taken.isEmpty())
            return Invalid; // nothing fits: the edit stays as it was
        input = left + taken + right;
        // Puts the cursor just after what was taken.
        pos = static_cast<int>(head + taken.size());
        return Acceptable;
    }

private:
    const CEdit& m_owner;
    QString m_before; // the text before the change
};


QWidget* CEdit::CreateWidget(QWidget* parent)
{
    auto* edit = new CWndWidget<QLineEdit>(this, parent);
    // The low two style bits hold the alignment; any value other than ES_CENTER or ES_RIGHT aligns
    // left.
    const DWORD align = GetStyle() & 0x3;
    edit->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    edit->setReadOnly(GetStyle() & ES_READONLY);
    edit->setFrame(false);
    // The one-pixel margins keep the text clear of the frame that PaintBorder draws.
    if (GetStyle() & WS_BORDER)
        edit->setContentsMargins(1, 1, 1, 1);
    edit->setText(QString::fromStdString(m_strText)); // the creation text, before the notifications
    edit->setModified(false);
    // Installed after setText, so the creation text is never trimmed to the limit.
    edit->setValidator(new CInsertionFilter(edit, *this));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        NotifyParent(EN_UPDATE);
        NotifyParent(EN_CHANGE);
    });
    return edit;
}

void CEdit::OnPaint()
{
    // Colours come first so the line edit paints with them; the border comes after so it lies over
    // the contents.
    ApplyColors();
    CWnd::OnPaint();
    if (GetStyle() & WS_BORDER)
        PaintBorder();
}

// The colour request before the line edit paints (WM_CTLCOLORSTATIC while
// read-only or disabled): the text colour the control or its parent leaves in
// the context, on the brush answered (a null brush shows what lies beneath),
// else on the background colour in the opaque mode.
void CEdit::ApplyColors()
{
    QLineEdit* edit = LineEdit();
    CDC dc; // it only carries the colours
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(OPAQUE);
    const bool asStatic = edit->isReadOnly() || !IsWindowEnabled();
    // The handler may change the context's colours or mode, or return a brush; the returned brush
    // outranks the context's background.
    const HBRUSH brush = SendCtlColor(&dc, asStatic ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
    QColor base = dc.GetBkMode() == OPAQUE ? QColorFromRef(dc.GetBkColor()) : QColor(Qt::transparent);
    if (brush)
        base = brush->IsNull() || !brush->IsCreated() ? QColor(Qt::transparent) : brush->GetQColor();
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColorFromRef(dc.GetTextColor()));
    palette.setColor(QPalette::Base, base);
    edit->setPalette(palette); // no change, no new paint
}

void CEdit::PaintBorder()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Equal top-left and bottom-right colours make a flat one-pixel frame on the client edge.
    dc.Draw3dRect(client, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
}

QLineEdit* CEdit::LineEdit() const
{
    return qobject_cast<QLineEdit*>(GetWidget());
}

void CEdit::SetWindowText(const std::string& text)
{
    // Kept so GetWindowText answers before the widget exists and CreateWidget shows it.
    m_strText = text;
    if (QLineEdit* edit = LineEdit()) {
        // setText emits textChanged at once, so the notifications go out while the flag is up; the
        // saved value is restored, so a nested call from a notification handler does not lower the
        // flag for its caller.
        const bool outer = std::exchange(m_bProgramText, true);
        edit->setText(QString::fromStdString(text));
        m_bProgramText = outer;
    }
}

std::string CEdit::GetWindowText() const
{
    QLineEdit* edit = LineEdit();
    return edit ? edit->text().toStdString() : m_strText;
}

void CEdit::SetSel(int nStartChar, int nEndChar)
{
    QLineEdit* edit = LineEdit();
    if (!edit)
        return;
    const int length = static_cast<int>(edit->text().size());
    // A negative end means the end of the text. Example: (0, -1) on "hello" selects 0..5, and (2,
    // 10) selects 2..5.
    const int end = nEndChar < 0 ? length : std::min(nEndChar, length);
    const int start = std::clamp(nStartChar, 0, length);
    edit->setSelection(start, end - start);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    QLineEdit* edit = LineEdit();
    if (edit && edit->hasSelectedText()) {
        nStartChar = edit->selectionStart();
        nEndChar = edit->selectionEnd();
    } else {
        // Without a selection both positions are the cursor, or 0 when there is no widget.
        nStartChar = nEndChar = edit ? edit->cursorPosition() : 0;
    }
}

void CEdit::ReplaceSel(const std::string& text)
{
    // insert replaces the selection and validates the result, so the insertion filter and the
    // limit apply here as to typing.
    if (QLineEdit* edit = LineEdit())
        edit->insert(QString::fromStdString(text));
}

std::string CEdit::FitInsertion(const std::string& outside, const std::string& inserted) const
{
    if (m_nLimit <= 0)
        return inserted;
    // Lengths count UTF-16 units. Example: limit 5, outside "abc" and inserted "wxyz" leave room
    // 2, so "wx" is taken; outside already at or past the limit leaves room 0 and nothing.
    const qsizetype room = std::max<qsizetype>(0, m_nLimit - QString::fromStdString(outside).size());
    return QString::fromStdString(inserted).left(room).toStdString();
}

void CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (QLineEdit* edit = LineEdit())
        edit->setReadOnly(bReadOnly);
    // Keeps the style bit in step with the widget, so a widget made later starts with the same
    // state.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
}

int CEdit::LineLength() const
{
    QLineEdit* edit = LineEdit();
    // Counts UTF-16 units; 0 without a widget.
    return edit ? static_cast<int>(edit->text().size()) : 0;
}

BOOL CEdit::GetModify() const
{
    QLineEdit* edit = LineEdit();
    return edit && edit->isModified();
}

void CEdit::SetModify(BOOL bModified)
{
    if (QLineEdit* edit = LineEdit())
        edit->setModified(bModified);
}

void CEdit::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    NotifyParent(EN_KILLFOCUS);
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QLineEdit* edit = LineEdit();
    // Codes below 0x20 go to the base handler; a read-only box passes the message on. The
    // character goes in as one UTF-16 unit through the insertion filter.
    if (message == WM_CHAR && edit && !edit->isReadOnly() && wParam >= 0x20) {
        edit->insert(QString(QChar(static_cast<char16_t>(wParam))));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
