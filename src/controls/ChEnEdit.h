#pragma once
// The preset-name edit: it keeps every double-byte character of the device
// code page on an even byte offset, putting a space in front of one typed,
// pasted or dropped at an odd line length and repairing the whole text when
// the focus leaves. Its text limit (LimitText) counts device bytes and holds
// for every way text gets in; a text set by the program is shown whole.
#include "platform/ui/Edit.h"

class CChEnEdit : public CEdit {
public:
    void EnableDoubleByte(BOOL on) { m_bDoubleByte = on; }

protected:
    std::string FitInsertion(const std::string& outside, const std::string& inserted) const override;
    // The repair never makes the text longer than the limit, or than it was.
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    BOOL m_bDoubleByte = TRUE;
};
