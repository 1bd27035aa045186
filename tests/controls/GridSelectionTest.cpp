/*
 * Exercises the selection side of a 7 x 2 grid with one fixed row and column in a popup owner:
 * focus moves and the owner's focus notices, range selection, selection bounds, mouse-mode
 * extension and copying as text. SelectionGrid lifts protected selection state into public view,
 * so tests can seed anchors, mouse modes and the kept-cells map and then compare m_selectedCells
 * with each cell's GRID_STATE_SELECTED flag. Only GRIDN_FOCUSCHANGING and GRIDN_FOCUSCHANGED are
 * recorded, so m_notices is cleared before each step whose notices are checked.
 */
#include "support/UiTestHelpers.h"

#include "controls/GridCtrl.h"
#include "controls/GridTestSupport.h"
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kGridId = 2724;

class SelectionGrid : public CGridCtrl {
public:
    // Seven rows by two columns with the first row and column fixed, so the normal cells are
    // (1..6, 1).
    SelectionGrid() : CGridCtrl(7, 2, 1, 1) {}
    using CGridCtrl::m_cellSelectionStart;
    using CGridCtrl::m_nMouseMode;
    using CGridCtrl::m_prevSelectedCells;
    using CGridCtrl::m_selectedCells;
    using CGridCtrl::MOUSE_SELECT_CELLS;
    using CGridCtrl::MOUSE_SELECT_ROW;
};

// The machine-preset list (7 x 2, one fixed row and column) in a window,
// its owner recording the focus notifications.
class GridSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(40, 40, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_grid.Create(&m_owner, CRect(10, 10, 310, 210), kGridId, WS_CHILD | WS_VISIBLE));
        // Handlers are registered after Create, so nothing sent during creation lands in
        // m_notices.
        RecordGridNotices(m_owner, kGridId, {GRIDN_FOCUSCHANGING, GRIDN_FOCUSCHANGED}, m_notices);
    }

    CWnd m_owner;
    SelectionGrid m_grid;
    std::vector<GridNotice> m_notices;
};

TEST_F(GridSelectionTest, FocusMovesNotifyTheOwnerAndSelectTheNewCell)
{
    // With no focus cell yet there is no old cell to report, so only the changed notice is sent.
    m_grid.SetFocusCell(3, 1);
    EXPECT_EQ(m_notices, (std::vector<GridNotice>{{GRIDN_FOCUSCHANGED, 3, 1}}));

    m_notices.clear();
    // SetFocusCell returns the previous focus cell; the changing notice carries the old cell (3,
    // 1) and the changed notice the new (5, 1).
    EXPECT_EQ(m_grid.SetFocusCell(5, 1), CGridCellRef(3, 1));
    EXPECT_EQ(m_notices, (std::vector<GridNotice>{{GRIDN_FOCUSCHANGING, 3, 1}, {GRIDN_FOCUSCHANGED, 5, 1}}));
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(5, 1));
    // the old cell stays selected until the selection changes
    EXPECT_EQ(SelectedCells(m_grid), (std::vector<CGridCellRef>{{3, 1}, {5, 1}}));

    m_notices.clear();
    // Focusing the same cell again sends nothing but restores the selected flag cleared here.
    m_grid.SetItemState(5, 1, 0);
    EXPECT_EQ(m_grid.SetFocusCell(5, 1), CGridCellRef(5, 1));
    EXPECT_TRUE(m_notices.empty());
    EXPECT_EQ(m_grid.GetItemState(5, 1), GRID_STATE_SELECTED); // re-marked

    // Dropping focus to (-1, -1) reports only the cell being left.
    m_grid.SetFocusCell(-1, -1);
    EXPECT_EQ(m_notices, (std::vector<GridNotice>{{GRIDN_FOCUSCHANGING, 5, 1}}));
}

TEST_F(GridSelectionTest, SetEditableReMarksTheFocusCell)
{
    m_grid.SetFocusCell(2, 1);
    m_grid.SetItemState(2, 1, 0);
    m_notices.clear();
    // Changing editability brings back the focus cell's selected flag without notifying the owner.
    m_grid.SetEditable(FALSE);
    EXPECT_FALSE(m_grid.IsEditable());
    EXPECT_EQ(m_grid.GetItemState(2, 1), GRID_STATE_SELECTED);
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(GridSelectionTest, SelectRangeReplacesOrKeepsThePreviousSelection)
{
    const struct {
        const char* name;
        BOOL single;
        CGridCellRange range;
        std::vector<CGridCellRef> expected;
    } kCases[] = {
        {"single: the range alone", TRUE, {4, 1, 5, 1}, {{4, 1}, {5, 1}}},
        {"multiple: the kept cells too", FALSE, {4, 1, 5, 1}, {{1, 1}, {4, 1}, {5, 1}}},
        {"an invalid range selects nothing", TRUE, {-1, -1, -1, -1}, {}},
        {"a range past the last row selects nothing", TRUE, {5, 1, 7, 1}, {}},
        {"fixed cells can be selected", TRUE, {1, 0, 1, 1}, {{1, 0}, {1, 1}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_grid.SetSingleSelection(c.single);
        m_grid.SelectRange(1, 0, 6, 1, FALSE); // twelve cells to walk and clear
        m_grid.m_prevSelectedCells.RemoveAll();
        // The kept cell (1, 1) joins the new range in multiple selection and is dropped in single
        // selection.
        m_grid.m_prevSelectedCells.SetAt(CGridCellRef(1, 1));
        m_grid.SelectRange(c.range.GetMinRow(), c.range.GetMinCol(), c.range.GetMaxRow(), c.range.GetMaxCol(), TRUE);
        EXPECT_EQ(SelectedCells(m_grid), c.expected);
        // The map and the per-cell flags must agree for every cell, including those cleared by a
        // range that selects nothing.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 2; ++col) {
                const bool inMap = m_grid.m_selectedCells.Contains(CGridCellMap::MakeKey(row, col));
                EXPECT_EQ((m_grid.GetItemState(row, col) & GRID_STATE_SELECTED) != 0, inMap) << row << ", " << col;
            }
    }
}

TEST_F(GridSelectionTest, ClearSelectionAndBounds)
{
    EXPECT_FALSE(m_grid.IsValid(m_grid.GetSelectionBounds()));
    // Flags set directly count for the bounds: (2, 1) and (5, 0) span rows 2-5 and columns 0-1.
    m_grid.SetItemState(2, 1, GRID_STATE_SELECTED);
    m_grid.SetItemState(5, 0, GRID_STATE_SELECTED);
    EXPECT_EQ(m_grid.GetSelectionBounds(), CGridCellRange(2, 0, 5, 1));
    m_grid.SetFocusCell(2, 1);

    m_notices.clear();
    // ClearSelection also drops the focus, which yields a single changing notice for (2, 1).
    m_grid.ClearSelection();
    EXPECT_TRUE(m_grid.m_selectedCells.IsEmpty());
    EXPECT_EQ(m_grid.GetFocusCell(), CGridCellRef(-1, -1));
    EXPECT_EQ(m_notices, (std::vector<GridNotice>{{GRIDN_FOCUSCHANGING, 2, 1}}));
}

TEST_F(GridSelectionTest, ExtendSelectionByMouseMode)
{
    // Four columns make columns 1-3 the normal ones, so a row gesture from row 5 to row 3 covers
    // rows 3-5 by columns 1-3.
    m_grid.SetColumnCount(4);
    const struct {
        const char* name;
        int mode;
        CGridCellRef anchor;
        CGridCellRef cell;
        CGridCellRange expected; // invalid: nothing selected
    } kCases[] = {
        {"rows, upwards", SelectionGrid::MOUSE_SELECT_ROW, {5, 2}, {3, 3}, {3, 1, 5, 3}},
        {"rows: a fixed row selects nothing new", SelectionGrid::MOUSE_SELECT_ROW, {5, 2}, {0, 2}, {2, 2, 2, 2}},
        {"rows without an anchor", SelectionGrid::MOUSE_SELECT_ROW, {-1, -1}, {4, 1}, {}},
        {"cells, a rectangle", SelectionGrid::MOUSE_SELECT_CELLS, {5, 3}, {2, 1}, {2, 1, 5, 3}},
        {"cells: a fixed column selects nothing new", SelectionGrid::MOUSE_SELECT_CELLS, {5, 3}, {4, 0},
         {2, 2, 2, 2}},
        {"cells without an anchor", SelectionGrid::MOUSE_SELECT_CELLS, {-1, -1}, {4, 1}, {}},
        {"no gesture", 0, {5, 3}, {4, 1}, {2, 2, 2, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_grid.SetSingleSelection(TRUE);
        // Each case starts from the single cell (2, 2): an expected (2, 2, 2, 2) means the gesture
        // left it alone, an invalid one that the selection was emptied.
        m_grid.SelectRange(2, 2, 2, 2, FALSE);
        m_grid.m_nMouseMode = c.mode;
        m_grid.m_cellSelectionStart = c.anchor;
        m_grid.ExtendSelection(c.cell);
        const CGridCellRange bounds = m_grid.GetSelectionBounds();
        if (!m_grid.IsValid(c.expected)) {
            EXPECT_TRUE(m_grid.m_selectedCells.IsEmpty());
            continue;
        }
        EXPECT_EQ(bounds, c.expected);
        // Bounds alone would pass a sparse selection, so the count must equal the area, e.g. rows
        // 3-5 by columns 1-3 give 3 x 3 = 9.
        const int area = (c.expected.GetMaxRow() - c.expected.GetMinRow() + 1)
                         * (c.expected.GetMaxCol() - c.expected.GetMinCol() + 1);
        EXPECT_EQ(m_grid.m_selectedCells.GetCount(), area);
    }
}

TEST_F(GridSelectionTest, CopyGivesTheSelectedCellsAsText)
{
    const char* names[] = {"Rock", "A name far too long for its cell", "", "Джаз", "Club", "Live"};
    for (int row = 1; row <= 6; ++row)
        m_grid.SetItemText(row, 1, names[row - 1]);
    m_grid.SetItemText(0, 1, "Name");

    SetClipboardText("untouched");
    m_grid.OnEditCopy(); // nothing selected
    EXPECT_EQ(GetClipboardText(), "untouched");

    m_grid.OnEditSelectAll();
    // Select-all copies only the normal cells: header row 0 stays out and row 3's empty name comes
    // out as a single space.
    m_grid.OnEditCopy();
    EXPECT_EQ(GetClipboardText(), "Rock\nA name far too long for its cell\n \nДжаз\nClub\nLive");

    m_grid.SetColumnCount(3);
    m_grid.SetItemText(2, 2, "x");
    m_grid.SetItemText(4, 2, "y");
    m_grid.SetSingleSelection(TRUE);
    m_grid.SelectRange(2, 1, 2, 2, FALSE);
    m_grid.SetItemState(4, 2, GRID_STATE_SELECTED);
    // The block spans the bounds, rows 2-4 by columns 1-2; unselected cells inside it come out
    // empty, so row 3 is a lone tab and row 4 keeps only "y".
    EXPECT_EQ(m_grid.BuildCopyData(), std::optional<std::string>("A name far too long for its cell\tx\n\t\n\ty"));
}

TEST(GridLifetimeTest, AGridGoingAwayTellsItsOwnerNothing)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(40, 40, 400, 300), 0, WS_POPUP | WS_VISIBLE));
    int notices = 0;
    owner.OnNotify(kGridId, GRIDN_FOCUSCHANGING, [&notices](NMHDR*) { return LRESULT(++notices); });
    {
        SelectionGrid grid;
        ASSERT_TRUE(grid.Create(&owner, CRect(10, 10, 310, 210), kGridId, WS_CHILD | WS_VISIBLE));
        grid.SetFocusCell(3, 1);
    }
    // The grid still had focus cell (3, 1) when destroyed, yet no changing notice reached the
    // owner.
    EXPECT_EQ(notices, 0);
}

} // namespace
