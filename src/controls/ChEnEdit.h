#pragma once
// The preset-name edit: it keeps every double-byte character of the device
// code page on an even byte offset, putting a space in front of one typed at
// an odd offset and repairing the whole text when the focus leaves. Its text
// limit counts device bytes.
#include "platform/ui/Edit.h"

class CChEnEdit : public CEdit {
public:
    void EnableDoubleByte(BOOL on) { m_bDoubleByte = on; }
    // Device bytes; 0: no limit.
    void LimitText(int nBytes) { m_nByteLimit = nBytes; }

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    // Device bytes of the text outside the selection.
    int UnselectedBytes() const;

    BOOL m_bDoubleByte = TRUE;
    int m_nByteLimit = 0;
};
