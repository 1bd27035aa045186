/*
 * Applies the double-byte rules to insertions and, when the focus leaves, to the whole text.
 */
#include "controls/ChEnEdit.h"

#include "controls/ChEnEditRules.h"

#include <algorithm>

std::string CChEnEdit::FitInsertion(const std::string& outside, const std::string& inserted) const
{
    return ChEnInsertedText(DeviceByteLength(outside), inserted, GetLimitText(), m_bDoubleByte);
}

void CChEnEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (!m_bDoubleByte)
        return;
    const std::string text = GetWindowText();
    // The limit is at least the current length: repair spaces can lengthen the text, and only this
    // much of it is kept.
    const int limit = GetLimitText() > 0 ? std::max(GetLimitText(), DeviceByteLength(text)) : 0;
    SetWindowText(FitDeviceBytes(ChEnRepairedText(text), limit));
}
