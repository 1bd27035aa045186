#include "controls/ChEnEdit.h"

#include "controls/ChEnEditRules.h"

#include <QString>

int CChEnEdit::UnselectedBytes() const
{
    const QString text = QString::fromStdString(GetWindowText());
    int start = 0, end = 0;
    GetSel(start, end);
    const QString outside = text.left(start) + text.mid(end);
    return DeviceByteLength(outside.toStdString());
}

void CChEnEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar < 0x20) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    const std::string ch = QString(QChar(static_cast<char16_t>(nChar))).toStdString();
    const std::string typed =
        m_bDoubleByte ? ChEnTypedText(UnselectedBytes(), ch, m_nByteLimit)
                      : (m_nByteLimit && UnselectedBytes() + DeviceByteLength(ch) > m_nByteLimit ? "" : ch);
    if (!typed.empty())
        ReplaceSel(typed);
}

void CChEnEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (m_bDoubleByte)
        SetWindowText(ChEnRepairedText(GetWindowText()));
}
