#include "platform/ui/Edit.h"

#include "platform/ui/WndBridge.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>

QWidget* CEdit::CreateWidget(QWidget* parent)
{
    auto* edit = new CWndWidget<QLineEdit>(this, parent);
    const DWORD align = GetStyle() & 0x3;
    edit->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    edit->setReadOnly(GetStyle() & ES_READONLY);
    edit->setFrame(false);
    if (GetStyle() & WS_BORDER)
        edit->setContentsMargins(1, 1, 1, 1);
    edit->setText(QString::fromStdString(m_strText)); // the creation text, before the notifications
    edit->setModified(false);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        NotifyParent(EN_UPDATE);
        NotifyParent(EN_CHANGE);
    });
    return edit;
}

void CEdit::OnPaint()
{
    CWnd::OnPaint();
    if (GetStyle() & WS_BORDER)
        PaintBorder();
}

void CEdit::PaintBorder()
{
    QPainter painter(GetWidget());
    painter.setPen(Qt::black);
    painter.drawRect(GetWidget()->rect().adjusted(0, 0, -1, -1));
}

QLineEdit* CEdit::LineEdit() const
{
    return qobject_cast<QLineEdit*>(GetWidget());
}

void CEdit::SetWindowText(const std::string& text)
{
    m_strText = text;
    if (QLineEdit* edit = LineEdit())
        edit->setText(QString::fromStdString(text));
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
        nStartChar = nEndChar = edit ? edit->cursorPosition() : 0;
    }
}

void CEdit::ReplaceSel(const std::string& text)
{
    if (QLineEdit* edit = LineEdit())
        edit->insert(QString::fromStdString(text));
}

void CEdit::LimitText(int nChars)
{
    if (QLineEdit* edit = LineEdit())
        edit->setMaxLength(nChars > 0 ? nChars : 32767);
}

void CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (QLineEdit* edit = LineEdit())
        edit->setReadOnly(bReadOnly);
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
}

int CEdit::LineLength() const
{
    QLineEdit* edit = LineEdit();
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
    if (message == WM_CHAR && edit && !edit->isReadOnly() && wParam >= 0x20) {
        edit->insert(QString(QChar(static_cast<char16_t>(wParam))));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
