/*
 * Checks CComboGridCtrl's start state, its SetItemFromList record writer and its in-place editor.
 * ComboGrid re-exports the protected selection set so the tests can see it. Shot captures one cell
 * as a comparable value, and Record builds the item record that each write test passes in. The
 * write tests check that a rejected record leaves the target cell untouched and that the selection
 * set stays in step with the state's selected bit.
 */
#include "controls/ComboGridCtrl.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kCentred = 0x8025;

// The using-declaration makes CGridCtrl's protected m_selectedCells public here and adds nothing
// else.
class ComboGrid : public CComboGridCtrl {
public:
    using CGridCtrl::m_selectedCells;
};

struct CellShot {
    std::string text;
    UINT state;
    UINT format;
    std::string face;
    // The defaulted comparison lets one EXPECT_EQ compare all four parts; the face is held as
    // std::string, so it compares by contents.
    bool operator==(const CellShot&) const = default;
};

CellShot Shot(const ComboGrid& grid, int row, int col)
{
    return {grid.GetItemText(row, col), grid.GetItemState(row, col), grid.GetItemFormat(row, col),
            grid.GetItemFont(row, col)->lfFaceName};
}

// Only the position and mask vary; the state always carries the selected bit, so a state write
// must also select the cell.
CGridItemInfo Record(int row, int col, UINT mask)
{
    CGridItemInfo item;
    item.row = row;
    item.col = col;
    item.mask = mask;
    item.nState = GRID_STATE_SELECTED | 0x01;
    item.nFormat = kCentred;
    item.strText = "Preset 3";
    return item;
}

TEST(ComboGridCtrlTest, StartsEmpty)
{
    ComboGrid grid;
    EXPECT_EQ(grid.GetRowCount() + grid.GetColumnCount() + grid.GetFixedRowCount() + grid.GetFixedColumnCount(), 0);
}

TEST(ComboGridCtrlTest, SetItemFromListWritesThePartsTheMaskNames)
{
    // Row 7 and column 2 equal the counts set below, so they are one past the last index. Mask
    // 0x49 is 0x41 | 0x08, so the rejected cases would change every part if applied. 0xB6 & 0x49
    // is 0, so that mask writes nothing yet still returns TRUE, as mask 0 does.
    const struct {
        const char* name;
        bool nullRecord;
        int row;
        int col;
        UINT mask;
        BOOL result;
        CellShot expected; // cell (3, 1) afterwards
    } kCases[] = {
        {"null record", true, 3, 1, 0x49, FALSE, {"old", 0, 0x25, "Arial"}},
        {"row -1", false, -1, 1, 0x49, FALSE, {"old", 0, 0x25, "Arial"}},
        {"row at the count", false, 7, 1, 0x49, FALSE, {"old", 0, 0x25, "Arial"}},
        {"column -1", false, 3, -1, 0x49, FALSE, {"old", 0, 0x25, "Arial"}},
        {"column at the count", false, 3, 2, 0x49, FALSE, {"old", 0, 0x25, "Arial"}},
        {"mask 0", false, 3, 1, 0, TRUE, {"old", 0, 0x25, "Arial"}},
        {"mask 0x41: text and format", false, 3, 1, 0x41, TRUE, {"Preset 3", 0, kCentred, "Arial"}},
        {"mask 0x08: state", false, 3, 1, 0x08, TRUE, {"old", GRID_STATE_SELECTED | 0x01, 0x25, "Arial"}},
        {"other bits are ignored", false, 3, 1, 0xB6, TRUE, {"old", 0, 0x25, "Arial"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ComboGrid grid;
        grid.SetRowCount(7);
        grid.SetColumnCount(2);
        grid.SetItemText(3, 1, "old");
        grid.GetCell(3, 1)->m_nFormat = 0x25;
        LOGFONT arial;
        arial.lfFaceName = "Arial";
        grid.SetItemFont(3, 1, arial);
        const CGridItemInfo item = Record(c.row, c.col, c.mask);
        EXPECT_EQ(grid.SetItemFromList(c.nullRecord ? nullptr : &item), c.result);
        EXPECT_EQ(Shot(grid, 3, 1), c.expected);
        // The selection must follow the expected state: key (3, 1) is present exactly when the
        // selected bit is set, and no other cell is in the set.
        EXPECT_EQ(grid.m_selectedCells.Contains(CGridCellMap::MakeKey(3, 1)),
                  (c.expected.state & GRID_STATE_SELECTED) != 0);
        EXPECT_EQ(grid.m_selectedCells.GetCount(), (c.expected.state & GRID_STATE_SELECTED) ? 1 : 0);
    }
}

TEST(ComboGridCtrlTest, ClearingTheStateLeavesTheSelection)
{
    ComboGrid grid;
    grid.SetRowCount(7);
    grid.SetColumnCount(2);
    CGridItemInfo select = Record(2, 1, GRID_ITEM_STATE);
    ASSERT_TRUE(grid.SetItemFromList(&select));
    ASSERT_EQ(grid.m_selectedCells.GetCount(), 1);
    // Writing state 0 through the same state mask must drop the cell from the set, not just clear
    // its state bits.
    CGridItemInfo clear = select;
    clear.nState = 0;
    EXPECT_TRUE(grid.SetItemFromList(&clear));
    EXPECT_TRUE(grid.m_selectedCells.IsEmpty());
    EXPECT_EQ(grid.GetItemState(2, 1), 0u);
}

TEST(ComboGridCtrlTest, TheInPlaceEditorIsAPlainEditOverTheCell)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_POPUP));
    ComboGrid grid;
    ASSERT_TRUE(grid.Create(&owner, CRect(0, 0, 280, 180), 2724, WS_CHILD | WS_VISIBLE));
    const CRect cell(40, 20, 140, 44);
    CEdit* edit = grid.CreateInPlaceEditor(cell, WS_VISIBLE, 1, 1, 1, "Rock", 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetParent(), &grid);
    EXPECT_EQ(edit->GetWindowText(), "Rock");
    CRect rect;
    edit->GetWindowRect(&rect);
    // The window rect comes back in screen coordinates; converting it to the grid's client space
    // lets it compare with the cell rect passed in.
    grid.ScreenToClient(&rect);
    EXPECT_EQ(rect, cell);
}

} // namespace
