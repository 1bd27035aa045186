/*
 * Drives the machine-preset dialog: a seven-row grid whose rows 1..6 show the names stored at
 * NAME_OFFSET in g_presetSlots. Load, save-as and delete all go through Act. The action button
 * uses the focused cell and the popup menu the right-clicked cell. A double click records the cell
 * and posts the mode's row message, so the action runs after the grid's notification returns. Slot
 * names are read and written under g_ioLock and converted between the device encoding and UTF-8,
 * while transfers to the amplifier go through the CPresetDlgHost view.
 */
#include "shell/ProgramDlg.h"

#include "controls/ChEnEditRules.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "platform/core/IoLock.h"
#include "platform/core/MessageTarget.h"
#include "app/WindowMessages.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/Resources.h"
#include "shell/DisplayDlg.h"
#include "shell/SaveDlg.h"
#include "shell/SharedResources.h"

#include <cstring>

namespace {

// Row 0 is the header and rows 1..PRESET_SLOT_COUNT are the slots.
constexpr int kRows = 7;
constexpr int kCols = 2;
constexpr int kNameColumnWidth = 262;
constexpr COLORREF kGridLines = RGB(51, 153, 255);
constexpr UINT IDS_QUIT_RU = 61464;
constexpr int kTakenLength = 13; // a name may not repeat another slot's first 13 bytes

bool Russian()
{
    return g_languageRussian.load() == 1;
}

// An OK or Yes/No box in the language of the moment.
int Ask(const std::string& english, const std::string& russian, UINT type)
{
    // The result is the code of the pressed button.
    return Russian() ? AfxMessageBox(russian, type, static_cast<UINT>(-2))
                     : AfxMessageBox(english, type, static_cast<UINT>(-3));
}

struct ModeTexts {
    const char* caption;
    const char* button;
};
// By mode: load, save as, delete.
constexpr ModeTexts kEnglish[] = {
    {"Load Machine Preset", "Load"}, {"Save As Machine Preset", "Save"}, {"Delete Machine Preset", "Delete"}};
constexpr ModeTexts kRussian[] = {{"Загрузить настройк. ", "Загрузка"},
                                  {"Сохранить ка. ", "Сохранит. "},
                                  {"Удалить настройк. ", "Удалит. "}};

// Slots count from 1, so slot 1 is g_presetSlots[0]. There is no range check here; the callers'
// slots come from rows Act has limited.
uint8_t* SlotName(int slot)
{
    return g_presetSlots[static_cast<std::size_t>(slot - 1)].data() + NAME_OFFSET;
}

uint8_t* CurrentName()
{
    return g_curImage.data() + NAME_OFFSET;
}

std::string SlotNameText(int slot)
{
    // The guard lives until the return, so the lock covers both the copy and the conversion.
    IoLockGuard lock(g_ioLock);
    return DeviceToUtf8(CharArrayToString(SlotName(slot), NAME_SIZE));
}

} // namespace

// The three row messages replay the cell that OnGridDblClk stored for their action.
CProgramDlg::CProgramDlg() : CDialog(IDD)
{
    OnCommand(IDC_ACTION, [this] { OnActionButton(); });
    OnNotify(IDC_GRID, NM_DBLCLK, [this](NMHDR* header) { return OnGridDblClk(header); });
    OnNotify(IDC_GRID, GRIDN_CELLCLEARED, [this](NMHDR* header) { return OnGridCellCleared(header); });
    OnCommand(ID_GRID_LOAD_PRESET, [this] { Act(ACTION_LOAD, m_grid.GetRightClickedCell()); });
    OnCommand(ID_GRID_SAVE_PRESET, [this] { Act(ACTION_SAVE, m_grid.GetRightClickedCell()); });
    OnCommand(ID_GRID_DELETE_PRESET, [this] { Act(ACTION_DELETE, m_grid.GetRightClickedCell()); });
    OnMessage(WM_PRESET_ROW_LOAD, [this](WPARAM, LPARAM) { return LRESULT(Act(ACTION_LOAD, m_loadCell)); });
    OnMessage(WM_PRESET_ROW_SAVE, [this](WPARAM, LPARAM) { return LRESULT(Act(ACTION_SAVE, m_saveCell)); });
    OnMessage(WM_PRESET_ROW_DELETE, [this](WPARAM, LPARAM) { return LRESULT(Act(ACTION_DELETE, m_deleteCell)); });
}

CProgramDlg::~CProgramDlg()
{
    // Cleared here as well as in OnDestroy, so g_pPresetDlg does not keep pointing at a destroyed
    // dialog.
    if (g_pPresetDlg == this)
        g_pPresetDlg = nullptr;
}

void CProgramDlg::DoDataExchange(CDataExchange* pDX)
{
    SubclassGridControl(pDX, IDC_GRID, m_grid);
    DDX_Control(pDX, IDC_ACTION, m_btnAction);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CProgramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_slot starts at 1 again each time the dialog opens. The global pointer is set only after
    // the grid is filled.
    m_slot = 1;
    InitGrid(m_grid);
    FillPresetNames();
    g_pPresetDlg = this;
    return TRUE;
}

void CProgramDlg::OnDestroy()
{
    if (g_pPresetDlg == this)
        g_pPresetDlg = nullptr;
    CDialog::OnDestroy();
}

void CProgramDlg::InitGrid(CComboGridCtrl& grid)
{
    grid.SetRowCount(kRows);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(kCols);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(1, kNameColumnWidth);
    grid.SetSingleSelection(TRUE);
    grid.SetEditable(FALSE);
    // Every cell, header included, gets the centred single-line format with an ellipsis.
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            CGridItemInfo item;
            item.row = row;
            item.col = col;
            item.mask = GRID_ITEM_TEXT | GRID_ITEM_FORMAT;
            item.nFormat = kGridFormat;
            grid.SetItemFromList(&item);
        }
    grid.SetItemText(0, 0, "No.");
    grid.SetItemText(0, 1, "Name");
    grid.SelectRange(1, 0, 1, grid.GetColumnCount() - 1, FALSE);
    grid.EnsureVisible(1, 0);
    grid.SetGridLineColor(kGridLines);
    grid.SetFont(&g_fontArial16, TRUE);
}

void CProgramDlg::ShowSlotNames(CComboGridCtrl& grid)
{
    // Each name takes and releases the lock on its own through SlotNameText.
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot) {
        grid.SetItemText(slot, 1, SlotNameText(slot));
        grid.SetItemText(slot, 0, std::to_string(slot));
    }
}

void CProgramDlg::FillPresetNames()
{
    ShowSlotNames(m_grid);
    // Focus starts on slot 1's name cell, which the action button uses until the user moves it.
    m_grid.SetFocusCell(1, 1);
    ApplyTexts();
    Invalidate();
}

void CProgramDlg::ApplyTexts()
{
    m_grid.SetEditable(FALSE);
    const bool russian = Russian();
    // An out-of-range mode falls back to the load texts. For example, mode 1 in English gives the
    // caption "Save As Machine Preset" and the button "Save".
    const ModeTexts& texts = (russian ? kRussian : kEnglish)[m_mode >= MODE_LOAD && m_mode <= MODE_DELETE ? m_mode : 0];
    SetWindowText(texts.caption);
    m_btnAction.SetWindowText(texts.button);
    m_grid.SetItemText(0, 0, "No.");
    m_grid.SetItemText(0, 1, russian ? "Настройк. " : "Preset");
    m_btnCancel.SetWindowText(russian ? LoadString(IDS_QUIT_RU) : "Quit");
}

BOOL CProgramDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Returning FALSE sends other keys straight to the focused control, bypassing dialog
    // navigation such as Tab.
    if (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE)
        return FALSE;
    // Enter and Esc are swallowed, so they neither press a button nor close the dialog.
    SetFocus();
    return TRUE;
}

HBRUSH CProgramDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The shared brush paints only the dialog's own background, and only once it has been created.
    if (nCtlColor == CTLCOLOR_DLG && g_bkBrush.IsCreated())
        return &g_bkBrush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- requests

CGridCellRef& CProgramDlg::RequestCell(Action action)
{
    // Any action other than load or save maps to the delete cell.
    return action == ACTION_LOAD ? m_loadCell : action == ACTION_SAVE ? m_saveCell : m_deleteCell;
}

void CProgramDlg::OnActionButton()
{
    // Mode values match Action values (0 load, 1 save, 2 delete), so the cast picks the mode's
    // action.
    Act(static_cast<Action>(m_mode), m_grid.GetFocusCell());
}

LRESULT CProgramDlg::OnGridDblClk(NMHDR* pHeader)
{
    const auto* notify = reinterpret_cast<const GRIDCELLNOTIFY*>(pHeader);
    constexpr UINT kRowMessages[] = {WM_PRESET_ROW_LOAD, WM_PRESET_ROW_SAVE, WM_PRESET_ROW_DELETE};
    // The mode check also keeps the kRowMessages index in range.
    if (m_mode < MODE_LOAD || m_mode > MODE_DELETE)
        return 0;
    RequestCell(static_cast<Action>(m_mode)) = CGridCellRef(notify->iRow, notify->iColumn);
    PostMessage(kRowMessages[m_mode]);
    return 0;
}

LRESULT CProgramDlg::OnGridCellCleared(NMHDR* pHeader)
{
    const auto* notify = reinterpret_cast<const GRIDCELLNOTIFY*>(pHeader);
    // Returns 0 after a delete so the grid empties the cell, and 1 to keep it, for example after
    // No or while offline.
    return Act(ACTION_DELETE, CGridCellRef(notify->iRow, notify->iColumn)) ? 0 : 1;
}

bool CProgramDlg::Act(Action action, const CGridCellRef& cell)
{
    // Rows 1..6 are the slots; anything else (the header, no cell) is no slot.
    if (cell.row < 1 || cell.row > PRESET_SLOT_COUNT || cell.row >= m_grid.GetRowCount())
        return false;
    // The cell is recorded whatever the source, so the action methods read their row from
    // m_saveCell or m_deleteCell.
    RequestCell(action) = cell;
    m_slot = cell.row;
    // Load and save report true even when they do nothing; only delete's outcome reaches the grid.
    switch (action) {
    case ACTION_LOAD:
        LoadMachinePreset();
        return true;
    case ACTION_SAVE:
        SaveAsMachinePreset();
        return true;
    case ACTION_DELETE:
        return DeleteMachinePreset();
    }
    return false;
}

// ---- the three actions

void CProgramDlg::LoadMachinePreset()
{
    // Does nothing when offline or without a view.
    if (g_online.load() == 0 || !m_pView)
        return;
    m_pView->ReadPresetImage(m_slot); // the slot's name becomes the current name
}

void CProgramDlg::SaveAsMachinePreset()
{
    const int row = m_saveCell.row;
    CSaveDlg dialog;
    dialog.m_slot = row;
    if (dialog.DoModal() != IDOK)
        return;
    m_name = dialog.m_name;
    m_slot = row;
    // Empty and all-space names are refused with a message, and the slot is left unchanged.
    if (m_name.empty()) {
        Ask("The machine preset name can not be empty!", "Имя предустановки машины не может быть пустым", MB_OK);
        return;
    }
    if (IsBlankString(m_name)) {
        Ask("The machine preset name can not be all spaces!", "Имя машины не может быть пробелом", MB_OK);
        return;
    }
    uint8_t name[NAME_SIZE] = {};
    // The UTF-8 name is cut to whole characters that fit NAME_SIZE - 1 device bytes, converted,
    // and copied into a zero-filled buffer.
    const std::string bytes = Utf8ToDevice(FitDeviceBytes(m_name, NAME_SIZE - 1)); // whole characters
    StringToCharArray(name, NAME_SIZE, bytes);
    // Checks the first kTakenLength bytes against the other slots, with m_slot - 1 as this slot's
    // zero-based index.
    if (IsPresetNameTaken(m_slot - 1, std::string_view(reinterpret_cast<const char*>(name), NAME_SIZE),
                          kTakenLength)) {
        Ask("Have been the same machine preset name!", "Были одно и то же имя машины", MB_OK);
        return;
    }
    {
        IoLockGuard lock(g_ioLock);
        std::memcpy(SlotName(m_slot), name, NAME_SIZE);
    }
    // The grid text is read back from the stored bytes, so it shows the trimmed name.
    m_grid.SetItemText(row, 1, SlotNameText(m_slot));
    if (!m_pView)
        return;
    // The write makes the slot's name the current name and sends it with the
    // preset number; a second name request would make the scan drop the
    // number the amplifier now uses.
    m_pView->WritePresetImage(m_slot, 1);
    m_pView->ShowPresetNameFromImage(0);
}

bool CProgramDlg::DeleteMachinePreset()
{
    const std::string slot = std::to_string(m_slot);
    // For slot 3 this asks "Are you delete No.3 preset?". Any answer but Yes changes nothing and
    // returns false.
    if (Ask("Are you delete No." + slot + " preset?", "Удалить настройку . " + slot, MB_YESNO) != IDYES)
        return false;
    // The online check follows the question, so when offline the user is asked but nothing is
    // deleted.
    if (g_online.load() == 0 || !m_pView)
        return false;
    m_name.clear();
    {
        IoLockGuard lock(g_ioLock);
        // Only the name bytes are zeroed; the rest of the slot image stays.
        std::memset(SlotName(m_slot), 0, NAME_SIZE);
    }
    m_grid.SetItemText(m_deleteCell.row, 1, std::string());
    // Deleting the slot the amplifier uses sends the deletion, gives the current image the custom
    // name, notifies the view window and shows the name with a request. Any other slot only gets
    // SendSystemValue(0, slot).
    if (g_curPresetNo.load() == m_slot) {
        m_pView->SendPresetDeleted(m_slot);
        {
            IoLockGuard lock(g_ioLock);
            StringToCharArray(CurrentName(), NAME_SIZE, g_customPresetName);
        }
        if (CMessageTarget* view = g_pViewWnd.load())
            view->PostMessage(WM_PRESET_MODIFIED, 0, 0);
        m_pView->ShowPresetNameFromImage(1);
    } else {
        m_pView->SendSystemValue(0, m_slot);
    }
    return true;
}
