#pragma once
// The program's message box (dialog template 115). The caption kind chooses
// the caption and whether the box closes by itself:
//   0      the caption given
//   2000   "Сообщени. " in Russian mode, else "Prompting"; closes after 2000 ms
//   2001   "Ахтунг!" in Russian mode, else "Warning"; closes after 2001 ms
//   -2..-5 "Сообщени. ", "Prompting", "Ахтунг!", "Warning" in either language
//   other  the caption given; closes after that many milliseconds
// Button types (low four bits): 0 OK, 1 OK and Cancel, 4 Yes and No, 6 a
// single Quit button; with an icon bit (0xF0) the template's buttons stay.
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

#include <string>

struct MessageBoxRequest;

class CMessageBox : public CDialog {
public:
    CMessageBox(const std::string& text, UINT nType, const std::string& caption, int captionKind);

    // The result code (IDOK, IDCANCEL, IDYES, IDNO) after DoModal; IDCANCEL when
    // the box closed in a way its type gives no result for.
    int GetResult() const { return m_nResult; }

    // Shows a routed message box with the application title as its caption.
    static int Show(const MessageBoxRequest& request);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void SetButtonTexts();
    void ArrangeButtons();
    void CenterButton(CButton& button);
    // The result of the first button or of the second, by the button type.
    void SetResult(bool firstButton);
    bool HasIcon() const { return m_nType & MB_ICONMASK; }

    CButton m_btnCancel;
    CButton m_btnOK;
    CStatic m_staticText;
    std::string m_lpszText;
    UINT m_nType;
    int m_nCaptionKind;
    std::string m_lpszCaption;
    int m_nResult = IDCANCEL;
};

// Routes every message box of the program to CMessageBox.
void InstallMessageBoxRouting();
