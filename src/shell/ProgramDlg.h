#pragma once
// The machine-preset dialog (template 170): the amplifier's six preset slots
// in a grid (row = slot, column 0 its number, column 1 its name). The mode
// chooses what the action button and a double click do: load a slot into the
// current setting, save the current setting into a slot under a name asked
// for by CSaveDlg, or delete a slot's name. The grid's popup menu and its
// Delete key work in every mode. The dialog stays open after each action.
//
// The transfers are the main view's; the dialog reaches it through
// CPresetDlgHost. While the dialog is open g_pPresetDlg points to it, so the
// progress window disables the dialog rather than the view.
#include "controls/ComboGridCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"

#include <string>

// What the dialog asks of the main view.
class CPresetDlgHost {
public:
    virtual ~CPresetDlgHost() = default;
    // Reads the slot's image into the current setting, which takes the slot's name.
    virtual void ReadPresetImage(int slot) = 0;
    // Writes the current setting into the slot; withNames: the current setting
    // takes the slot's name, and both names and the preset number are written.
    virtual void WritePresetImage(int slot, int withNames) = 0;
    virtual void ShowPresetNameFromImage(int sendRequest) = 0;
    // The slot the amplifier is using lost its name: the amplifier's preset number becomes 0.
    virtual void SendPresetDeleted(int slot) = 0;
    virtual void SendSystemValue(int index, int slot) = 0;
};

class CProgramDlg : public CDialog {
public:
    static constexpr UINT IDD = 170;
    enum : UINT { IDC_GRID = 2724, IDC_ACTION = 2727 };
    enum Mode { MODE_LOAD = 0, MODE_SAVE = 1, MODE_DELETE = 2 };
    static constexpr UINT kGridFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

    CProgramDlg();
    ~CProgramDlg() override;

    // The preset list: seven rows and two columns, a header row and the
    // number column fixed, centred cells, row 1 selected, the shared Arial 16.
    static void InitGrid(CComboGridCtrl& grid);
    // Each slot's number and name (from the slot images) in its row.
    static void ShowSlotNames(CComboGridCtrl& grid);

    CPresetDlgHost* m_pView = nullptr;
    int m_mode = MODE_LOAD;
    CComboGridCtrl m_grid;
    CButton m_btnAction;
    CButton m_btnCancel;
    int m_slot = 1;
    std::string m_name; // UTF-8
    CGridCellRef m_saveCell;
    CGridCellRef m_loadCell;
    CGridCellRef m_deleteCell;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Keys go to the focused control without the dialog's Tab, Enter and Esc;
    // Enter and Esc only move the focus to the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDestroy() override;

private:
    enum Action { ACTION_LOAD, ACTION_SAVE, ACTION_DELETE };

    void FillPresetNames();
    void ApplyTexts();
    void OnActionButton();
    LRESULT OnGridDblClk(NMHDR* pHeader);
    // The Delete key: 0 when the preset was deleted, so the grid empties the cell.
    LRESULT OnGridCellCleared(NMHDR* pHeader);
    // The action on a slot's row; true when it was carried out (for delete).
    bool Act(Action action, const CGridCellRef& cell);
    CGridCellRef& RequestCell(Action action);
    void LoadMachinePreset();
    void SaveAsMachinePreset();
    bool DeleteMachinePreset();
};
