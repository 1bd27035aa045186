/*
 * Checks the machine-preset dialog in its load, save-as and delete modes, over a fake view that
 * records every call the dialog makes on it. SetUp names the six slots and the current image under
 * g_ioLock, marks the device online with slot 1 in use, and creates a parent window. It also
 * records each message box and answers it with m_answer. Open binds the fake view, sets the mode,
 * then creates, shows and focuses the dialog. Actions come from the action button, double clicks,
 * the Delete key or the popup menu, and AnswerName scripts the name dialog before the action.
 * TearDown restores the globals and the device code page.
 */
#include "support/MessageRecorder.h"
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "platform/core/IoLock.h"
#include "app/WindowMessages.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/ScrollBar.h"
#include "shell/DisplayDlg.h"
#include "shell/ProgramDlg.h"
#include "shell/SaveDlg.h"
#include "shell/SharedResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The main view's side: the calls the dialog makes, in order.
class CFakeView : public CPresetDlgHost {
public:
    void ReadPresetImage(int slot) override { m_calls.push_back("ReadPresetImage " + std::to_string(slot)); }
    void WritePresetImage(int slot, int withNames) override
    {
        m_calls.push_back("WritePresetImage " + std::to_string(slot) + " " + std::to_string(withNames));
    }
    void ShowPresetNameFromImage(int sendRequest) override
    {
        m_calls.push_back("ShowPresetNameFromImage " + std::to_string(sendRequest));
    }
    void SendPresetDeleted(int slot) override { m_calls.push_back("SendPresetDeleted " + std::to_string(slot)); }
    void SendSystemValue(int index, int slot) override
    {
        m_calls.push_back("SendSystemValue " + std::to_string(index) + " " + std::to_string(slot));
    }
    // Each entry is the method name followed by its arguments, so a test can compare the whole
    // sequence with one vector.
    std::vector<std::string> m_calls;
};

using Calls = std::vector<std::string>;

std::string SlotName(int slot)
{
    // Slots are numbered from 1 but stored from index 0. The name runs up to its first zero byte,
    // or NAME_SIZE bytes if it has none.
    const BYTE* name = g_presetSlots[static_cast<std::size_t>(slot - 1)].data() + NAME_OFFSET;
    return std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), NAME_SIZE));
}

std::string CurrentName()
{
    const BYTE* name = g_curImage.data() + NAME_OFFSET;
    // Reads the current image's name the same way SlotName reads a slot's.
    return std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), NAME_SIZE));
}

void SetName(BYTE* field, const std::string& bytes)
{
    // The whole field is zeroed first so a short name ends in zeros; longer input is cut at
    // NAME_SIZE bytes.
    std::memset(field, 0, NAME_SIZE);
    std::memcpy(field, bytes.data(), std::min<std::size_t>(bytes.size(), NAME_SIZE));
}

struct Box {
    std::string text;
    int kind;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of boxes.
    bool operator==(const Box&) const = default;
};

// The dialog, modeless and shown, over six named slots with the amplifier
// online; message boxes are answered with m_answer and recorded.
class ProgramDlgTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (!g_fontArial16.IsCreated())
            CreateSharedFonts();
        // Slot 4 has a 15-character name and slot 5 is empty; every name is converted to the
        // device code page before it is stored.
        const char* names[] = {"Rock", "Jazz", "Лето", "ABCDEFGHIJKLMNO", "", "Live"};
        {
            IoLockGuard lock(g_ioLock);
            for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
                SetName(g_presetSlots[static_cast<std::size_t>(slot - 1)].data() + NAME_OFFSET,
                        Utf8ToDevice(names[slot - 1]));
            SetName(g_curImage.data() + NAME_OFFSET, "Current");
        }
        g_online = 1;
        g_curPresetNo = 1;
        // Records the text and kind of every box and returns m_answer, which is IDYES unless a
        // test changes it.
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_boxes.push_back({request.text, static_cast<int>(request.kind)});
            return m_answer;
        });
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(0, 0, 800, 600), 0, WS_POPUP));
    }

    void TearDown() override
    {
        g_online = 0;
        g_curPresetNo = 0;
        g_languageRussian = 0;
        // Restores the code page that a test may have switched, as the GBK test does.
        SetDeviceCodePage("windows-1251");
        UiTest::TearDown();
    }

    void Open(int mode)
    {
        m_dialog.m_pView = &m_view;
        m_dialog.m_mode = mode;
        ASSERT_TRUE(m_dialog.Create(CProgramDlg::IDD, &m_parent));
        m_dialog.ShowWindow(SW_SHOW);
        Activate(m_dialog);
        // Focus goes to the grid so that key presses reach it.
        m_dialog.m_grid.SetFocus();
    }

    // The mode's action on a row through the action button.
    void ActOnRow(int row)
    {
        // Row 0 is the header and column 1 holds the names, so rows 1 to 6 are the slots.
        m_dialog.m_grid.SetFocusCell(row, 1);
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CProgramDlg::IDC_ACTION, BN_CLICKED), 0);
        // Pumping lets any work posted by the action finish before the test checks the results.
        Pump();
    }

    // The name dialog answers with text, or is cancelled.
    void AnswerName(const std::string& text, bool ok = true)
    {
        // Captures what the name dialog showed before replacing its text, then presses OK or
        // Cancel.
        CDialog::SetModalResponder([this, text, ok](CDialog& box) {
            auto& save = dynamic_cast<CSaveDlg&>(box);
            m_nameShown = save.m_editName.GetWindowText();
            m_slotShown = save.m_lblSlot.GetWindowText();
            save.m_editName.SetWindowText(text);
            save.SendMessage(WM_COMMAND, MAKEWPARAM(ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
    }

    CWnd m_parent;
    CFakeView m_view;
    CProgramDlg m_dialog;
    std::vector<Box> m_boxes;
    int m_answer = IDYES;
    std::string m_nameShown;
    std::string m_slotShown;
};

TEST_F(ProgramDlgTest, TheListShowsTheSlotsAndTheModesTexts)
{
    const struct {
        int mode;
        int russian;
        const char* caption;
        const char* button;
        const char* header;
        const char* quit;
    } kCases[] = {
        {CProgramDlg::MODE_LOAD, 0, "Load Machine Preset", "Load", "Preset", "Quit"},
        {CProgramDlg::MODE_SAVE, 0, "Save As Machine Preset", "Save", "Preset", "Quit"},
        {CProgramDlg::MODE_DELETE, 0, "Delete Machine Preset", "Delete", "Preset", "Quit"},
        {CProgramDlg::MODE_LOAD, 1, "Загрузить настройк. ", "Загрузка", "Настройк. ", "Выйти"},
        {CProgramDlg::MODE_SAVE, 1, "Сохранить ка. ", "Сохранит. ", "Настройк. ", "Выйти"},
        {CProgramDlg::MODE_DELETE, 1, "Удалить настройк. ", "Удалит. ", "Настройк. ", "Выйти"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", russian " << c.russian);
        g_languageRussian = c.russian;
        CProgramDlg dialog;
        dialog.m_mode = c.mode;
        ASSERT_TRUE(dialog.Create(CProgramDlg::IDD, &m_parent));
        // Creating the dialog registers it in g_pPresetDlg, and destroying it clears that pointer.
        EXPECT_EQ(g_pPresetDlg, &dialog);
        EXPECT_EQ(dialog.GetWindowText(), c.caption);
        EXPECT_EQ(dialog.m_btnAction.GetWindowText(), c.button);
        EXPECT_EQ(dialog.m_btnCancel.GetWindowText(), c.quit);
        const CComboGridCtrl& grid = dialog.m_grid;
        EXPECT_EQ(grid.GetItemText(0, 0), "No.");
        EXPECT_EQ(grid.GetItemText(0, 1), c.header);
        // The grid has a header row plus six slot rows, and a number column plus a name column.
        ASSERT_EQ(grid.GetRowCount(), 7);
        ASSERT_EQ(grid.GetColumnCount(), 2);
        // One fixed row (the header) and one fixed column (the numbers).
        EXPECT_EQ(grid.GetFixedRowCount() + grid.GetFixedColumnCount(), 2);
        EXPECT_EQ(grid.GetColumnWidth(1), 262);
        const char* names[] = {"Rock", "Jazz", "Лето", "ABCDEFGHIJKLMNO", "", "Live"};
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(grid.GetItemText(row, 0), std::to_string(row));
            EXPECT_EQ(grid.GetItemText(row, 1), names[row - 1]);
            EXPECT_EQ(grid.GetItemFormat(row, 1), CProgramDlg::kGridFormat);
        }
        // Focus starts on the first slot's name cell.
        EXPECT_EQ(grid.GetFocusCell(), CGridCellRef(1, 1));
        EXPECT_EQ(grid.GetGridLineColor(), RGB(51, 153, 255));
        EXPECT_FALSE(grid.IsEditable());
        EXPECT_EQ(grid.GetItemFont(3, 1)->lfFaceName, "Arial");
        dialog.DestroyWindow();
        EXPECT_EQ(g_pPresetDlg, nullptr);
    }
}

// The grid takes its row height and number column from the system font it
// has when the dialog binds it: the header, six rows and both columns fit.
TEST_F(ProgramDlgTest, TheGridShowsItsHeaderAndSixRowsWithoutAScrollBar)
{
    for (int russian : {0, 1}) {
        g_languageRussian = russian;
        CProgramDlg dialog;
        ASSERT_TRUE(dialog.Create(CProgramDlg::IDD, &m_parent));
        dialog.ShowWindow(SW_SHOW);
        Pump();
        CRect client, row6;
        dialog.m_grid.GetClientRect(&client);
        ASSERT_TRUE(dialog.m_grid.GetCellRect(6, 1, &row6));
        // Both corners of row 6's name cell lying in the client area shows that every row fits.
        EXPECT_TRUE(client.PtInRect(row6.TopLeft()) && client.PtInRect(row6.BottomRight())) << "russian " << russian;
        for (int bar : {SB_VERT, SB_HORZ}) {
            // A bar that was never created counts as not shown, which is why the null pointer is
            // checked first.
            const CScrollBar* shown = CScrollBar::Of(&dialog.m_grid, bar, false);
            EXPECT_FALSE(shown && shown->IsShown()) << "bar " << bar << ", russian " << russian;
        }
        dialog.DestroyWindow();
    }
}

TEST_F(ProgramDlgTest, SaveAsChecksTheName)
{
    const std::string empty = "The machine preset name can not be empty!";
    const std::string blank = "The machine preset name can not be all spaces!";
    const std::string taken = "Have been the same machine preset name!";
    // Names are compared by their first 13 bytes. "ABCDEFGHIJKLM" therefore matches slot 4's
    // 15-character name and is refused as taken, while a slot's own name is accepted.
    const struct {
        const char* name;
        int row;
        std::string entered;
        bool ok;
        std::vector<Box> boxes;
        std::string stored; // the slot's name afterwards
    } kCases[] = {
        {"a new name", 5, "Club", true, {}, "Club"},
        {"cancelled", 5, "Club", false, {}, ""},
        {"empty", 5, "", true, {{empty, -3}}, ""},
        {"all spaces", 5, "   ", true, {{blank, -3}}, ""},
        {"another slot's name", 5, "Rock", true, {{taken, -3}}, ""},
        {"another slot's first 13 bytes", 5, "ABCDEFGHIJKLM", true, {{taken, -3}}, ""},
        {"the slot's own name", 1, "Rock", true, {}, "Rock"},
        {"13 characters", 2, "abcdefghijklm", true, {}, "abcdefghijklm"},
    };
    Open(CProgramDlg::MODE_SAVE);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_view.m_calls.clear();
        // Row 5 is emptied before each case so a name accepted earlier does not sit there for
        // later cases to collide with.
        if (c.row == 5)
            SetName(g_presetSlots[4].data() + NAME_OFFSET, "");
        AnswerName(c.entered, c.ok);
        ActOnRow(c.row);
        EXPECT_EQ(m_slotShown, "No." + std::to_string(c.row));
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_EQ(SlotName(c.row), c.stored);
        // A save happens only when confirmed with no message shown. It writes the slot image with
        // names and refreshes the shown name without sending a request.
        const bool saved = c.ok && c.boxes.empty();
        const Calls expected{"WritePresetImage " + std::to_string(c.row) + " 1", "ShowPresetNameFromImage 0"};
        EXPECT_EQ(m_view.m_calls, saved ? expected : Calls{});
        if (saved) {
            EXPECT_EQ(m_dialog.m_grid.GetItemText(c.row, 1), c.stored);
        }
    }

    // In Russian mode the messages are Russian with their own caption kind.
    g_languageRussian = 1;
    m_boxes.clear();
    AnswerName("");
    ActOnRow(5);
    // The Russian message uses kind -2.
    EXPECT_EQ(m_boxes, (std::vector<Box>{{"Имя предустановки машины не может быть пустым", -2}}));
}

TEST_F(ProgramDlgTest, TheNameEditHoldsTheSlotsNameAndNoMoreThan13Bytes)
{
    Open(CProgramDlg::MODE_SAVE);
    CDialog::SetModalResponder([this](CDialog& box) {
        auto& save = dynamic_cast<CSaveDlg&>(box);
        m_nameShown = save.m_editName.GetWindowText();
        save.m_editName.SetWindowText("");
        // Fourteen characters are typed but the edit keeps only the first 13, as the stored name
        // confirms.
        user::Type(save.m_editName, "NOPQRSTUVWXYZ!");
        save.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ActOnRow(2);
    EXPECT_EQ(m_nameShown, "Jazz");
    EXPECT_EQ(SlotName(2), "NOPQRSTUVWXYZ");
}

TEST_F(ProgramDlgTest, ASavedNameEndsOnAWholeCharacter)
{
    SetDeviceCodePage("GBK");
    Open(CProgramDlg::MODE_SAVE);
    AnswerName("abcdefghijklmn中"); // the program's text, 16 bytes: its lead byte would be the 15th
    ActOnRow(5);
    // The cut drops the whole two-byte character instead of keeping half of it, so 14 bytes
    // remain.
    EXPECT_EQ(SlotName(5), "abcdefghijklmn");
}

TEST_F(ProgramDlgTest, DoubleClicksActOnTheirRowInTheDialogsMode)
{
    const struct {
        const char* name;
        int mode;
        CPoint cell; // (column, row)
        Calls calls;
    } kCases[] = {
        {"load a name cell", CProgramDlg::MODE_LOAD, {1, 3}, {"ReadPresetImage 3"}},
        {"load by the number column", CProgramDlg::MODE_LOAD, {0, 4}, {"ReadPresetImage 4"}},
        {"the header row", CProgramDlg::MODE_LOAD, {1, 0}, {}},
        {"delete", CProgramDlg::MODE_DELETE, {1, 2}, {"SendSystemValue 0 2"}},
        {"save by the number column", CProgramDlg::MODE_SAVE, {0, 6},
         {"WritePresetImage 6 1", "ShowPresetNameFromImage 0"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CProgramDlg dialog;
        dialog.m_pView = &m_view;
        dialog.m_mode = c.mode;
        ASSERT_TRUE(dialog.Create(CProgramDlg::IDD, &m_parent));
        dialog.ShowWindow(SW_SHOW);
        Activate(dialog);
        m_view.m_calls.clear();
        AnswerName("Saved");
        CRect rect;
        ASSERT_TRUE(dialog.m_grid.GetCellRect(c.cell.y, c.cell.x, &rect));
        // The double click lands in the middle of the target cell.
        user::DoubleClick(dialog.m_grid, CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        // The action can arrive after the click's own events, so the test waits; for the header
        // row nothing is expected, and nothing is waited for.
        EXPECT_TRUE(WaitUntil([&] { return m_view.m_calls.size() >= c.calls.size(); }));
        Pump();
        EXPECT_EQ(m_view.m_calls, c.calls);
        if (c.mode == CProgramDlg::MODE_SAVE) {
            EXPECT_EQ(dialog.m_grid.GetItemText(c.cell.y, 1), "Saved"); // shown in the name column
        }
        if (c.mode == CProgramDlg::MODE_DELETE) {
            EXPECT_EQ(dialog.m_grid.GetItemText(c.cell.y, 1), "");
        }
        // The pointer moves away and the test waits past the double-click interval, so the next
        // case's first click is not joined to this one.
        user::Move(dialog.m_grid, CPoint(1, 1));
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }
}

TEST_F(ProgramDlgTest, DeleteKeyAsksInEveryModeAndKeepsTheNameAfterNo)
{
    Open(CProgramDlg::MODE_LOAD);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        m_answer = answer;
        m_boxes.clear();
        m_view.m_calls.clear();
        m_dialog.m_grid.SetFocusCell(2, 1);
        user::Key(m_dialog.m_grid, Qt::Key_Delete);
        // The Delete key asks for confirmation even in load mode; answering IDNO leaves the grid,
        // the slot and the view untouched.
        EXPECT_EQ(m_boxes, (std::vector<Box>{{"Are you delete No.2 preset?", -3}}));
        const bool deleted = answer == IDYES;
        EXPECT_EQ(m_dialog.m_grid.GetItemText(2, 1), deleted ? "" : "Jazz");
        EXPECT_EQ(SlotName(2), deleted ? "" : "Jazz");
        // Deleting a slot that is not in use sends system value 0 for that slot.
        EXPECT_EQ(m_view.m_calls, deleted ? Calls{"SendSystemValue 0 2"} : Calls{});
    }
    g_languageRussian = 1;
    m_answer = IDNO;
    m_boxes.clear();
    m_dialog.m_grid.SetFocusCell(4, 1);
    user::Key(m_dialog.m_grid, Qt::Key_Delete);
    EXPECT_EQ(m_boxes, (std::vector<Box>{{"Удалить настройку . 4", -2}}));
}

TEST_F(ProgramDlgTest, DeletingTheSlotInUseMakesTheCurrentSettingCustom)
{
    // Records the messages that reach the view window so the test can count the WM_PRESET_MODIFIED
    // it receives.
    CScopedViewRecorder viewWindow;
    g_curPresetNo = 3;
    Open(CProgramDlg::MODE_DELETE);
    ActOnRow(3);
    // Deleting the slot in use sends its deletion and shows the name with a request. It also
    // renames the current image to "Custom" and posts one WM_PRESET_MODIFIED.
    EXPECT_EQ(m_view.m_calls, (Calls{"SendPresetDeleted 3", "ShowPresetNameFromImage 1"}));
    EXPECT_EQ(CurrentName(), "Custom");
    EXPECT_EQ(SlotName(3), "");
    EXPECT_EQ(viewWindow.Count(WM_PRESET_MODIFIED), 1);
}

TEST_F(ProgramDlgTest, NothingIsSentWhileNotOnline)
{
    g_online = 0;
    Open(CProgramDlg::MODE_LOAD);
    ActOnRow(2);
    EXPECT_TRUE(m_view.m_calls.empty());
    // While offline, a load neither calls the view nor changes the current name.
    EXPECT_EQ(CurrentName(), "Current");

    // Delete asks, then does nothing: the Delete key leaves the name shown.
    m_dialog.m_grid.SetFocusCell(2, 1);
    user::Key(m_dialog.m_grid, Qt::Key_Delete);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_view.m_calls.empty());
    EXPECT_EQ(SlotName(2), "Jazz");
    EXPECT_EQ(m_dialog.m_grid.GetItemText(2, 1), "Jazz");
}

TEST_F(ProgramDlgTest, ThePopupMenuWorksInEveryModeOnTheRightClickedRow)
{
    Open(CProgramDlg::MODE_DELETE);
    // The menu answers "load" even though the dialog is in delete mode. The row it acts on is the
    // one that was right-clicked, here row 5's number cell.
    CMenu::SetTrackResponder([](const CMenu&, CPoint) { return ID_GRID_LOAD_PRESET; });
    CRect rect;
    ASSERT_TRUE(m_dialog.m_grid.GetCellRect(5, 0, &rect));
    user::Click(m_dialog.m_grid, CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), Qt::RightButton);
    Pump();
    EXPECT_EQ(m_view.m_calls, (Calls{"ReadPresetImage 5"}));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ProgramDlgTest, EnterAndEscapeLeaveTheDialogOpenAndActOnNothing)
{
    Open(CProgramDlg::MODE_LOAD);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        m_dialog.m_grid.SetFocus();
        user::Key(m_dialog.m_grid, key);
        EXPECT_TRUE(m_dialog.IsWindowVisible());
        // Focus goes back to the dialog itself, which stays open.
        EXPECT_EQ(CWnd::GetFocus(), &m_dialog);
        EXPECT_TRUE(m_view.m_calls.empty());
    }
}

} // namespace
