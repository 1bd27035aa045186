#pragma once
// A dialog built from a dialog template: its window and controls are placed
// in dialog units of the template's font. The members that stand for
// controls are bound to the ids the template gives them (DDX_Control in
// DoDataExchange); controls nobody binds keep a window of their template's
// class (WindowClass.h).
//
// DoModal runs a modal loop until EndDialog. Tests answer modal dialogs
// through SetModalResponder, so no test waits on a user. The dialog keys:
// Tab and Shift+Tab move the focus among the tab stops, Enter presses the
// default button (IDOK), Escape sends IDCANCEL, unless the focused control
// wants those keys itself (OnGetDlgCode).
#include "platform/ui/Font.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog;
struct DialogTemplate;
struct DialogItemTemplate;

struct CDataExchange {
    CDialog* m_pDlgWnd = nullptr;
    BOOL m_bSaveAndValidate = FALSE;
};

// Binds rControl to the template's control nIDC (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
public:
    using ModalResponder = std::function<void(CDialog&)>;

    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // A modeless dialog (a child of pParentWnd when the template says WS_CHILD).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with nResult; hides a modeless one.
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Makes rControl the window of the template's control nID.
    BOOL SubclassDlgItem(UINT nID, CWnd& rControl);

    // The parent window pointer, which may be set after construction (before
    // DoModal or Create) and read back by the dialog.
    void SetParentWnd(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }

    UINT GetTemplateId() const { return m_nIDTemplate; }
    CSize GetBaseUnits() const { return m_baseUnits; }
    void MapDialogRect(CRect* pRect) const;

    // Called, once a modal dialog shows, with that dialog; null removes it.
    static void SetModalResponder(ModalResponder responder);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The base binds the controls (UpdateData(FALSE)); TRUE focuses the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX) {}
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnUnmappedCommand(UINT id, UINT code) override;
    void OnClose() override;
    // The brush of WM_CTLCOLORDLG, which the dialog sends itself.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // The dialog keys (see above); TRUE when the message was one of them.
    BOOL IsDialogMessage(MSG* pMsg);

private:
    BOOL CreateFromTemplate(CWnd* pParentWnd, bool modal);
    void CreateItems(const DialogTemplate& dialog);
    void FocusFirstTabStop();
    void FocusNextTabStop(bool backwards);
    UINT DefaultButtonId() const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    CFont m_font;
    CSize m_baseUnits;
    std::vector<std::unique_ptr<CWnd>> m_defaultItems; // controls nobody bound
    std::vector<CWnd*> m_items;                        // every control, in template order
    std::vector<const DialogItemTemplate*> m_itemTemplates;
    class QEventLoop* m_pModalLoop = nullptr;
    int m_nModalResult = IDCANCEL;
    bool m_bEnded = false;
    bool m_bFocusFirstTabStop = false;
};
