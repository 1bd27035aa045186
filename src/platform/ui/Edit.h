#pragma once
// A single-line edit box (a Qt line edit underneath) with the original
// platform's notifications to its parent: EN_UPDATE then EN_CHANGE when the
// text changes (typed or set), EN_SETFOCUS and EN_KILLFOCUS. Styles ES_CENTER,
// ES_RIGHT, ES_READONLY and WS_BORDER (a one-pixel black frame). Before it
// paints it asks for its colours (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC while
// read-only or disabled).
#include "platform/ui/Wnd.h"

class QLineEdit;

class CEdit : public CWnd {
public:
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    // Character positions; (0, -1) selects everything.
    void SetSel(int nStartChar, int nEndChar);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(const std::string& text);
    // The limit of what the user puts in (typed, pasted or dropped); 0: none.
    // A text set by the program is shown whole.
    void LimitText(int nChars) { m_nLimit = nChars; }
    int GetLimitText() const { return m_nLimit; }
    void SetReadOnly(BOOL bReadOnly = TRUE);
    // The text length in characters.
    int LineLength() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnPaint() override;
    // WM_CHAR: the character typed into the box as if from the keyboard.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT OnGetDlgCode() override { return DLGC_WANTCHARS | DLGC_WANTARROWS; }
    // What of a text the user inserts the edit takes, given the text outside
    // the selection: as many characters as the limit leaves room for.
    virtual std::string FitInsertion(const std::string& outside, const std::string& inserted) const;

private:
    friend class CInsertionFilter;
    QLineEdit* LineEdit() const;
    void ApplyColors();
    void PaintBorder();

    int m_nLimit = 0;
    bool m_bProgramText = false;
};
