/*
 * Drives a keyboard-focused CGridCtrl with simulated key presses, then checks where the focus cell
 * ends, which notices reach the owner, the cell text and the clipboard. Each test calls Build
 * once. Before every key, FocusOn puts the focus on one cell with a cleared selection and an empty
 * notice list, so each case starts from the same state. KeyGrid re-exports protected members so
 * the tests can set the row height and the mouse mode and read the selection.
 */
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/GridCtrl.h"
#include "controls/GridTestSupport.h"
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// RecordGridNotices filters the owner's notifications by this id, so it must match the id given to
// Create.
constexpr UINT kGridId = 2724;

// Adds no behaviour; it only makes CGridCtrl's protected members reachable from the tests.
class KeyGrid : public CGridCtrl {
public:
    using CGridCtrl::m_nDefRowHeight;
    using CGridCtrl::m_nMouseMode;
    using CGridCtrl::m_selectedCells;
    using CGridCtrl::MOUSE_SELECT_ROW;
};

// A grid with a header row and a number column in a window of its own, the
// keyboard focus in the grid; the owner records every notification and
// answers GRIDN_CELLCLEARED with m_clearAnswer.
class GridKeysTest : public UiTest {
protected:
    // The owner window is created first because it is the grid's parent.
    void Build(int rows, int cols)
    {
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(40, 40, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_grid.Create(&m_owner, CRect(10, 10, 310, 210), kGridId, WS_CHILD | WS_VISIBLE));
        // Set before SetRowCount so the new rows are created 10 pixels high; the scrolling test's
        // "rows 1..19 fit" follows from this and the 200-pixel grid.
        m_grid.m_nDefRowHeight = 10;
        m_grid.SetRowCount(rows);
        m_grid.SetColumnCount(cols);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_grid.SetSingleSelection(TRUE);
        m_grid.SetEditable(FALSE);
        // The responder answers m_clearAnswer only for GRIDN_CELLCLEARED and 0 for both focus
        // notices.
        RecordGridNotices(m_owner, kGridId, {GRIDN_FOCUSCHANGING, GRIDN_FOCUSCHANGED, GRIDN_CELLCLEARED}, m_notices,
                          [this](UINT code) { return code == GRIDN_CELLCLEARED ? m_clearAnswer : LRESULT(0); });
        // The owner is activated before SetFocus so that key events are delivered to the grid.
        Activate(m_owner);
        m_grid.SetFocus();
    }

    // The focus on cell alone, as a click leaves it, and no notices yet.
    void FocusOn(const CGridCellRef& cell)
    {
        // Clearing the whole selection first means the only selected cell afterwards is the one
        // SetFocusCellById selects.
        m_grid.SelectRange(-1, -1, -1, -1, FALSE);
        m_grid.SetFocusCellById(cell);
        // Cleared after the focus change so the notices caused by the setup itself are not
        // counted.
        m_notices.clear();
    }

    CWnd m_owner;
    KeyGrid m_grid;
    std::vector<GridNotice> m_notices;
    // The Delete test shows the meaning of the answer: 0 lets the cell be emptied and 1 keeps its
    // text.
    LRESULT m_clearAnswer = 0;
};

// The table shows vertical moves wrapping between rows 1 and 6, left and right stopping at the
// column ends, Tab wrapping onto the next row and from the last cell to (1, 1), and Shift+Tab
// stopping at (1, 1).
TEST_F(GridKeysTest, KeysMoveTheFocusByTheTable)
{
    // Row 0 and column 0 are fixed, so movement stays within rows 1..6 and columns 1..3.
    Build(7, 4); // rows 1..6 and columns 1..3 move; everything fits
    const struct {
        const char* name;
        CGridCellRef from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        CGridCellRef to;
    } kCases[] = {
        {"down", {3, 1}, Qt::Key_Down, Qt::NoModifier, {4, 1}},
        {"down from the last row to row 1", {6, 2}, Qt::Key_Down, Qt::NoModifier, {1, 2}},
        {"up", {3, 1}, Qt::Key_Up, Qt::NoModifier, {2, 1}},
        {"up from row 1 to the last row", {1, 3}, Qt::Key_Up, Qt::NoModifier, {6, 3}},
        {"right", {3, 2}, Qt::Key_Right, Qt::NoModifier, {3, 3}},
        {"right at the last column stays", {3, 3}, Qt::Key_Right, Qt::NoModifier, {3, 3}},
        {"left", {3, 2}, Qt::Key_Left, Qt::NoModifier, {3, 1}},
        {"left at the first column stays", {3, 1}, Qt::Key_Left, Qt::NoModifier, {3, 1}},
        {"tab", {3, 1}, Qt::Key_Tab, Qt::NoModifier, {3, 2}},
        {"tab at the last column: next row", {3, 3}, Qt::Key_Tab, Qt::NoModifier, {4, 1}},
        {"tab at the last cell: row 1", {6, 3}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
        {"shift+tab", {3, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {3, 1}},
        {"shift+tab at the first column: row above", {3, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 3}},
        {"shift+tab at the first cell stays", {1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 1}},
        {"page down with nothing to scroll: last row", {3, 2}, Qt::Key_PageDown, Qt::NoModifier, {6, 2}},
        {"page up with nothing to scroll: first row", {3, 2}, Qt::Key_PageUp, Qt::NoModifier, {1, 2}},
        {"home", {4, 3}, Qt::Key_Home, Qt::NoModifier, {1, 3}},
        {"end", {2, 3}, Qt::Key_End, Qt::NoModifier, {6, 3}},
        {"a letter", {3, 2}, Qt::Key_Q, Qt::NoModifier, {3, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FocusOn(c.from);
        // Shift+Tab is sent as Key_Backtab together with the Shift modifier.
        user::Key(m_grid, c.key, {}, c.mods);
        // Each case runs from a fresh FocusOn, so the cases do not depend on one another's end
        // state.
        EXPECT_EQ(m_grid.GetFocusCell(), c.to);
        // A key move tells the owner the focus left and nothing about where it went.
        const std::vector<GridNotice> expected =
            c.to == c.from ? std::vector<GridNotice>{} : std::vector<GridNotice>{{GRIDN_FOCUSCHANGING, c.from.row, c.from.col}};
        // For example, Down from (3, 1) expects exactly one GRIDN_FOCUSCHANGING at (3, 1) and no
        // GRIDN_FOCUSCHANGED, while a key that leaves the focus in place expects no notice.
        EXPECT_EQ(m_notices, expected);
        // The selection follows the focus, so the new cell ends up as the only selected cell.
        EXPECT_EQ(SelectedCells(m_grid), std::vector<CGridCellRef>{c.to});
    }
}

// Build is called without FocusOn, so the focus stays at (-1, -1) and even Ctrl+C finds no cell to
// act on.
TEST_F(GridKeysTest, WithoutAFocusCellKeysDoNothing)
{
    Build(7, 2);
    m_grid.SetItemText(2, 1, "Rock");
    // A known clipboard text makes any copy visible.
    SetClipboardText("untouched");
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Delete, Qt::Key_End})
        user::Key(m_grid, key);
    user::Key(m_grid, Qt::Key_C, {}, Qt::ControlModifier);
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(-1, -1));
    EXPECT_TRUE(m_notices.empty());
    EXPECT_EQ(m_grid.GetItemText(2, 1), "Rock");
    EXPECT_EQ(GetClipboardText(), "untouched");
}

TEST_F(GridKeysTest, DeleteAsksTheOwnerAndEmptiesTheCellOnlyWhenItAgrees)
{
    Build(7, 2);
    // The loop resets the text to "Rock" before each pass, so the second answer starts from the
    // same cell.
    for (LRESULT answer : {LRESULT(1), LRESULT(0)}) {
        SCOPED_TRACE(answer);
        m_grid.SetItemText(3, 1, "Rock");
        FocusOn({3, 1});
        m_clearAnswer = answer;
        user::Key(m_grid, Qt::Key_Delete);
        // The notice names the focused cell and is sent before the owner's answer decides
        // anything, so it is expected for both answers.
        EXPECT_EQ(m_notices, (std::vector<GridNotice>{{GRIDN_CELLCLEARED, 3, 1}}));
        // An answer of 0 empties the cell and an answer of 1 keeps "Rock"; in both cases the focus
        // stays where it was.
        EXPECT_EQ(m_grid.GetItemText(3, 1), answer == 0 ? "" : "Rock");
        EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(3, 1));
    }
}

TEST_F(GridKeysTest, CtrlLettersSelectAllAndCopyCutAndPasteChangeNothing)
{
    Build(7, 2);
    // The names include a text longer than its cell, an empty text and non-Latin letters, so the
    // copy is checked on each of these kinds.
    const char* names[] = {"Rock", "A name far too long for its cell", "", "Джаз", "Club", "Live"};
    for (int row = 1; row <= 6; ++row)
        m_grid.SetItemText(row, 1, names[row - 1]);
    FocusOn({2, 1});

    SetClipboardText("kept");
    // Clearing the state leaves a focus cell without a selection, and Ctrl+C then copies nothing.
    m_grid.SetItemState(2, 1, 0); // a focus cell, nothing selected
    user::Key(m_grid, Qt::Key_C, {}, Qt::ControlModifier);
    EXPECT_EQ(GetClipboardText(), "kept");

    user::Key(m_grid, Qt::Key_A, {}, Qt::ControlModifier);
    user::Key(m_grid, Qt::Key_C, {}, Qt::ControlModifier);
    // After Ctrl+A, Ctrl+C gives one line per row 1..6 holding only the name column's text, joined
    // by "\n". Row 3's empty name appears as a single space.
    EXPECT_EQ(GetClipboardText(), "Rock\nA name far too long for its cell\n \nДжаз\nClub\nLive");

    SetClipboardText("Pasted");
    // Neither Ctrl+X nor Ctrl+V changes any cell or the clipboard, and the focus stays on (2, 1).
    user::Key(m_grid, Qt::Key_X, {}, Qt::ControlModifier);
    user::Key(m_grid, Qt::Key_V, {}, Qt::ControlModifier);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(m_grid.GetItemText(row, 1), names[row - 1]);
    EXPECT_EQ(GetClipboardText(), "Pasted");
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(2, 1));
}

TEST_F(GridKeysTest, AMoveOffTheViewScrollsTheCellInAndOneStepMore)
{
    // The grid is 200 pixels high. The 10-pixel header leaves 190 pixels, which is 19 rows.
    Build(40, 2); // 10-pixel rows: rows 1..19 fit under the header
    FocusOn({19, 1});
    user::Key(m_grid, Qt::Key_Down);
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(20, 1));
    // To show row 20, the first scrolled row must be 2 (rows 2..20); the extra step then makes it
    // 3.
    EXPECT_EQ(m_grid.GetFirstScrolledCell(), CGridCellRef(3, 1)); // one row in, then one more

    // During a mouse gesture a key moves neither the focus nor the selection.
    FocusOn({1, 1}); // scrolled out above
    // Setting a row-select gesture makes the grid behave as if a mouse drag were in progress, so
    // Down must be ignored.
    m_grid.m_nMouseMode = KeyGrid::MOUSE_SELECT_ROW;
    user::Key(m_grid, Qt::Key_Down);
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(1, 1));
    EXPECT_EQ(SelectedCells(m_grid), std::vector<CGridCellRef>{CGridCellRef(1, 1)});
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(GridKeysTest, TheGridWantsArrowsCharactersAndTabWithoutCtrl)
{
    Build(7, 2);
    // The whole value is compared at once, so adding or dropping any dialog-code flag the grid
    // requests fails this check.
    EXPECT_EQ(m_grid.OnGetDlgCode(), 0x83u);
}

} // namespace
