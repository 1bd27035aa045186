/*
 * Presses, double clicks, right clicks and wheel turns on the machine-preset grid, checking the
 * focus, selection, mouse capture, owner notifications, WM_COMMANDs and the popup menu. SetUp
 * builds the same grid for every test, and FocusOn pumps events and clears all records so that
 * each case starts on (2, 1). MouseGrid records every vertical scroll code it receives. AnswerMenu
 * installs a responder that returns a chosen id whenever a menu is tracked, and Commands pumps
 * events before reading the owner's WM_COMMAND ids. TearDown resets g_languageRussian.
 */
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/GridCtrl.h"
#include "controls/GridTestSupport.h"
#include "app/AppState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kGridId = 2724;

class MouseGrid : public CGridCtrl {
public:
    using CGridCtrl::m_nDefRowHeight;
    using CGridCtrl::m_nWheelScrollLines;
    using CGridCtrl::m_selectedCells;

    // The code is recorded before the base handler runs, so scrolling still takes place.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override
    {
        m_scrollCodes.push_back(nSBCode);
        CGridCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    }
    std::vector<UINT> m_scrollCodes;
};

// Holds the ids and texts of one shown menu, item by item in menu order.
struct MenuShown {
    std::vector<UINT> ids;
    std::vector<std::string> texts;
};

// A press of the left or right button with modifiers, as the window system sends it.
void PressWith(CWnd& wnd, CPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Maps a point in the grid to the window and position that QTest needs, so modifiers can be
    // passed with the press.
    const user::detail::WindowPoint p = user::detail::At(wnd, at);
    QTest::mousePress(p.window, button, mods, p.pos);
}

// The machine-preset list: a 20-pixel header row and six preset rows, a
// 40-pixel number column and a 200-pixel name column, the focus on (2, 1);
// the owner records the notifications and the commands it gets.
class GridMouseTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(40, 40, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_grid.Create(&m_owner, CRect(10, 10, 310, 210), kGridId, WS_CHILD | WS_VISIBLE));
        // The row height is set before SetRowCount so the header row and all six preset rows are
        // 20 pixels high.
        m_grid.m_nDefRowHeight = 20;
        m_grid.SetRowCount(7);
        m_grid.SetColumnCount(2);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        // The name column covers x 40..240, so CPoint(260, 50) lies right of every cell. Rows
        // cover y 0..140, so At(8, 1) at y 170 lies below them.
        m_grid.SetColumnWidth(0, 40);
        m_grid.SetColumnWidth(1, 200);
        m_grid.SetSingleSelection(TRUE);
        m_grid.SetEditable(FALSE);
        RecordGridNotices(m_owner, kGridId, {GRIDN_FOCUSCHANGING, GRIDN_FOCUSCHANGED, NM_DBLCLK}, m_notices);
        Activate(m_owner);
        FocusOn({2, 1});
    }

    void TearDown() override
    {
        // Reset here so a test that switches to Russian does not leave later tests in Russian.
        g_languageRussian = 0;
        UiTest::TearDown();
    }

    void FocusOn(const CGridCellRef& cell)
    {
        m_grid.SelectRange(-1, -1, -1, -1, FALSE);
        m_grid.SetFocusCellById(cell);
        // Pumping before clearing also drops notices and commands that the focus change posted.
        Pump();
        m_notices.clear();
        m_owner.m_messages.clear();
    }

    // The middle of a cell; rows past the last lie below the grid's cells.
    static CPoint At(int row, int col) { return CPoint(col == 0 ? 20 : 140, row * 20 + 10); }

    // The grid's WM_COMMANDs that reached the owner (their ids).
    std::vector<UINT> Commands()
    {
        Pump();
        std::vector<UINT> ids;
        for (const UiMessage& m : m_owner.Of(WM_COMMAND))
            ids.push_back(LOWORD(m.wParam));
        return ids;
    }

    // Answers the next popup menu with chosen and records what it showed.
    void AnswerMenu(UINT chosen)
    {
        // The responder records every item of each menu shown and returns chosen as the tracked
        // result; 0 means the menu was dismissed.
        CMenu::SetTrackResponder([this, chosen](const CMenu& menu, CPoint) {
            MenuShown shown;
            for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
                shown.ids.push_back(menu.GetMenuItemID(i));
                shown.texts.push_back(menu.GetMenuString(menu.GetMenuItemID(i), MF_BYCOMMAND));
            }
            m_menus.push_back(shown);
            return chosen;
        });
    }

    CRecordingWnd m_owner;
    MouseGrid m_grid;
    std::vector<GridNotice> m_notices;
    std::vector<MenuShown> m_menus;
};

TEST_F(GridMouseTest, LeftClicksFocusAndSelectTheNameCell)
{
    const struct {
        const char* name;
        CPoint at;
        Qt::KeyboardModifiers mods;
        CGridCellRef focus;
        std::vector<CGridCellRef> selected;
        std::vector<GridNotice> notices;
        std::vector<UINT> commands;
    } kCases[] = {
        {"header row: nothing changes, the release still posts", At(0, 1), Qt::NoModifier, {2, 1}, {{2, 1}}, {},
         {kGridId}},
        {"number column: the row's name cell", At(4, 0), Qt::NoModifier, {4, 1}, {{4, 1}},
         {{GRIDN_FOCUSCHANGING, 2, 1}, {GRIDN_FOCUSCHANGED, 4, 1}}, {kGridId}},
        {"name cell", At(5, 1), Qt::NoModifier, {5, 1}, {{5, 1}},
         {{GRIDN_FOCUSCHANGING, 2, 1}, {GRIDN_FOCUSCHANGED, 5, 1}}, {kGridId}},
        {"the focus cell again: both notices", At(2, 1), Qt::NoModifier, {2, 1}, {{2, 1}},
         {{GRIDN_FOCUSCHANGING, 2, 1}, {GRIDN_FOCUSCHANGED, 2, 1}}, {kGridId}},
        {"below the last row: nothing, nothing posted", At(8, 1), Qt::NoModifier, {2, 1}, {{2, 1}}, {}, {}},
        {"right of the last column: nothing", CPoint(260, 50), Qt::NoModifier, {2, 1}, {{2, 1}}, {}, {}},
        {"shift: the rows from the old focus", At(5, 1), Qt::ShiftModifier, {5, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}},
         {{GRIDN_FOCUSCHANGING, 2, 1}, {GRIDN_FOCUSCHANGED, 5, 1}}, {kGridId}},
        {"ctrl: replaces the selection", At(5, 1), Qt::ControlModifier, {5, 1}, {{5, 1}},
         {{GRIDN_FOCUSCHANGING, 2, 1}, {GRIDN_FOCUSCHANGED, 5, 1}}, {kGridId}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FocusOn({2, 1});
        PressWith(m_grid, c.at, Qt::LeftButton, c.mods);
        // Only the cases that press a cell expect notices, and only those presses take the mouse
        // capture.
        const bool pressedACell = !c.notices.empty();
        EXPECT_EQ(CWnd::GetCapture() == &m_grid, pressedACell);
        user::Release(m_grid, c.at);
        // The release frees the capture in every case.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(m_grid.GetFocusCell(), c.focus);
        EXPECT_EQ(SelectedCells(m_grid), c.selected);
        EXPECT_EQ(m_notices, c.notices);
        EXPECT_EQ(Commands(), c.commands);
        // Moving away and waiting longer than the double-click interval keeps the next case's
        // press from counting as a double click.
        user::Move(m_grid, CPoint(299, 199)); // the next press is no double click
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }
}

TEST_F(GridMouseTest, DoubleClickOnARowTellsTheOwner)
{
    const struct {
        const char* name;
        CPoint at;
        std::vector<GridNotice> dblclk;
    } kCases[] = {
        {"name cell", At(3, 1), {{NM_DBLCLK, 3, 1}}},
        {"number column", At(4, 0), {{NM_DBLCLK, 4, 0}}},
        {"header row", At(0, 1), {}},
        {"below the last row", At(8, 1), {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FocusOn({2, 1});
        user::DoubleClick(m_grid, c.at);
        std::vector<GridNotice> dblclk;
        // The clicks also move the focus, so only the NM_DBLCLK notices are compared.
        for (const GridNotice& n : m_notices)
            if (n.code == NM_DBLCLK)
                dblclk.push_back(n);
        EXPECT_EQ(dblclk, c.dblclk);
        user::Move(m_grid, CPoint(299, 199));
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }
}

// The cases run in order and the right-clicked cell carries over between them. The first header
// case expects (-1, -1) because no menu has opened yet, and the last expects the (5, 0) left by
// the case before it.
TEST_F(GridMouseTest, RightPressOpensThePresetMenuOnARow)
{
    const struct {
        const char* name;
        CPoint at;
        bool menu;
        CGridCellRef focus;
        std::vector<CGridCellRef> selected;
        CGridCellRef rightClicked;
    } kCases[] = {
        {"header row: no menu", At(0, 1), false, {2, 1}, {{2, 1}}, {-1, -1}},
        {"below the last row: no menu", At(8, 1), false, {2, 1}, {{2, 1}}, {-1, -1}},
        {"another row: no focus, that row selected", At(4, 1), true, {-1, -1}, {{4, 1}}, {4, 1}},
        {"the focus cell: selection kept", At(2, 1), true, {2, 1}, {{2, 1}}, {2, 1}},
        {"number column: the row selected", At(5, 0), true, {-1, -1}, {{5, 1}}, {5, 0}},
        {"header row after a menu: the cell kept", At(0, 1), false, {2, 1}, {{2, 1}}, {5, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FocusOn({2, 1});
        m_menus.clear();
        // Answering with the save id lets the command reach the owner as a WM_COMMAND whenever the
        // menu opens.
        AnswerMenu(ID_GRID_SAVE_PRESET);
        user::Press(m_grid, c.at, Qt::RightButton);
        user::Release(m_grid, c.at, Qt::RightButton);
        EXPECT_EQ(m_menus.size(), c.menu ? 1u : 0u);
        EXPECT_EQ(m_grid.GetFocusCell(), c.focus);
        EXPECT_EQ(SelectedCells(m_grid), c.selected);
        EXPECT_EQ(m_grid.GetRightClickedCell(), c.rightClicked);
        EXPECT_EQ(Commands(), c.menu ? std::vector<UINT>{ID_GRID_SAVE_PRESET} : std::vector<UINT>{});
        user::Click(m_grid, At(9, 1)); // ends the gesture, as the next left release does
    }
}

TEST_F(GridMouseTest, TheDeleteItemFollowsTheLanguageAtEachPress)
{
    // Both menus are dismissed, so no command is expected.
    AnswerMenu(0);
    user::Click(m_grid, At(3, 1), Qt::RightButton);
    // Changed between the two presses: the load and save texts stay English, as built at
    // construction, while the delete text follows the flag at each press.
    g_languageRussian = 1;
    user::Click(m_grid, At(3, 1), Qt::RightButton);
    ASSERT_EQ(m_menus.size(), 2u);
    const std::vector<UINT> ids{ID_GRID_LOAD_PRESET, ID_GRID_SAVE_PRESET, ID_GRID_DELETE_PRESET};
    EXPECT_EQ(m_menus[0].ids, ids);
    EXPECT_EQ(m_menus[0].texts, (std::vector<std::string>{"Load Machine Preset(&E)", "Save As Machine Preset(&I)",
                                                          "Delete Machine Preset(&D)"}));
    EXPECT_EQ(m_menus[1].texts, (std::vector<std::string>{"Load Machine Preset(&E)", "Save As Machine Preset(&I)",
                                                          "Удалить настройку(&D)"}));
    EXPECT_TRUE(Commands().empty()); // dismissed
}

// Each 120 units of delta give lines steps, so -240 with 3 lines gives 6 SB_LINEDOWN. A setting of
// -1 gives one page step per 120 units. A delta of 30 is less than one step and scrolls nothing,
// and 100 lines are capped at the 7 rows.
TEST_F(GridMouseTest, WheelPostsScrollStepsByTheSetting)
{
    const struct {
        int lines;
        int delta;
        std::vector<UINT> codes;
    } kCases[] = {
        {3, 120, {SB_LINEUP, SB_LINEUP, SB_LINEUP}},
        {3, -240, std::vector<UINT>(6, SB_LINEDOWN)},
        {3, 30, {}},
        {-1, 120, {SB_PAGEUP}},
        {-1, -240, {SB_PAGEDOWN, SB_PAGEDOWN}},
        {100, -120, std::vector<UINT>(7, SB_LINEDOWN)}, // no more steps than rows
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, delta " << c.delta);
        m_grid.m_nWheelScrollLines = c.lines;
        m_grid.m_scrollCodes.clear();
        user::Wheel(m_grid, c.delta, At(3, 1));
        Pump();
        EXPECT_EQ(m_grid.m_scrollCodes, c.codes);
    }
}

TEST_F(GridMouseTest, TheCursorIsTheArrow)
{
    // Handling WM_SETCURSOR returns TRUE; the check then reads the arrow shape from the widget.
    EXPECT_TRUE(m_grid.SendMessage(WM_SETCURSOR, m_grid.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(m_grid.GetWidget()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
