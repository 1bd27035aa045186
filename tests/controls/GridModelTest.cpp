/*
 * Checks CGridCtrl's model without showing a window: row and column counts, fixed counts, how the
 * focus and selection are kept when counts change, formats and fonts of new cells, refusals
 * outside the grid, constructor defaults and the preset menu's language. Most cases are rows of
 * kModelCases. Each case runs on a fresh ModelGrid built by BuildPresetGrid, and act changes the
 * grid before check reads it. ModelGrid records every CreateCell call in created, so tests can see
 * when cells are built and in which order.
 */
#include "controls/GridCtrl.h"
#include "app/AppState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kCentred = 0x8025; // DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS

// A grid whose members the tests read, recording where cells are created.
class ModelGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;
    using CGridCtrl::m_cellFocus;
    using CGridCtrl::m_lfDefault;
    using CGridCtrl::m_nDefColWidth;
    using CGridCtrl::m_nDefRowHeight;
    using CGridCtrl::m_presetMenu;
    using CGridCtrl::m_selectedCells;

    // One entry per CreateCell call, in call order.
    std::vector<CGridCellRef> created;

protected:
    // The override records the position and then delegates, so the grid still holds the base
    // class's cells.
    std::unique_ptr<CGridCell> CreateCell(int nRow, int nCol) override
    {
        created.emplace_back(nRow, nCol);
        return CGridCtrl::CreateCell(nRow, nCol);
    }
};

// The machine-preset list's build order: rows, fixed rows, columns, fixed columns.
void BuildPresetGrid(ModelGrid& grid)
{
    // Rows come before columns here. As RowsFirstCreatesEveryCellInSetColumnCount shows, no cell
    // exists until SetColumnCount.
    ASSERT_TRUE(grid.SetRowCount(7));
    ASSERT_TRUE(grid.SetFixedRowCount(1));
    ASSERT_TRUE(grid.SetColumnCount(2));
    ASSERT_TRUE(grid.SetFixedColumnCount(1));
}

// act changes the grid and check reads the result; both receive the same grid.
struct ModelCase {
    const char* name;
    std::function<void(ModelGrid&)> act;
    std::function<void(ModelGrid&)> check;
};

// Every case starts from 7 rows and 2 columns, with one fixed row and one fixed column.
const std::vector<ModelCase> kModelCases = {
    {"the same row count changes nothing",
     [](ModelGrid& g) {
         g.SetItemText(3, 1, "kept");
         // created is cleared after SetItemText, so check sees only the cells built by repeating
         // the same counts, and expects none.
         g.created.clear();
         EXPECT_TRUE(g.SetRowCount(7));
         EXPECT_TRUE(g.SetColumnCount(2));
     },
     [](ModelGrid& g) {
         EXPECT_TRUE(g.created.empty());
         EXPECT_EQ(g.GetItemText(3, 1), "kept");
     }},
    {"shrinking below the fixed count lowers it",
     [](ModelGrid& g) {
         // Three fixed rows followed by a count of 2 leaves two fixed rows. A column count of 0
         // drops the fixed column as well, so no cell (0, 0) remains.
         g.SetFixedRowCount(3);
         EXPECT_TRUE(g.SetRowCount(2));
         EXPECT_TRUE(g.SetColumnCount(0));
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetRowCount(), 2);
         EXPECT_EQ(g.GetFixedRowCount(), 2);
         EXPECT_EQ(g.GetFixedColumnCount(), 0);
         EXPECT_EQ(g.GetCell(0, 0), nullptr);
     }},
    {"removing the focus row clears the focus",
     [](ModelGrid& g) {
         // Rows 0..4 remain after SetRowCount(5), so focus row 5 is gone; GetRowHeight answers -1
         // for that missing row.
         g.SetFocusCell(5, 1);
         g.SetRowCount(5);
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetFocusCell(), CGridCellRef(-1, -1));
         EXPECT_EQ(g.GetRowHeight(5), -1);
     }},
    {"removing the focus column clears the focus",
     [](ModelGrid& g) {
         // Dropping to one column removes column 1, where the focus was.
         g.SetFocusCell(2, 1);
         g.SetColumnCount(1);
     },
     [](ModelGrid& g) { EXPECT_EQ(g.GetFocusCell(), CGridCellRef(-1, -1)); }},
    {"a focus above the removed rows stays",
     [](ModelGrid& g) {
         // Focus row 2 is below the new count of 4, so the focus is kept.
         g.SetFocusCell(2, 1);
         g.SetRowCount(4);
     },
     [](ModelGrid& g) { EXPECT_EQ(g.GetFocusCell(), CGridCellRef(2, 1)); }},
    {"removed selected rows leave the selection",
     [](ModelGrid& g) {
         // Rows 2..6 by columns 0..1 make 10 selected cells. Cutting to 4 rows keeps rows 2..3,
         // which is 4 cells, and growing back to 7 rows does not select the new rows.
         g.SelectRange(2, 0, 6, 1, FALSE);
         g.SetRowCount(4);
         g.SetRowCount(7); // the rows come back unselected and empty
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.m_selectedCells.GetCount(), 4);
         EXPECT_EQ(g.GetSelectionBounds(), CGridCellRange(2, 0, 3, 1));
         EXPECT_EQ(g.GetItemState(5, 1), 0u);
     }},
    {"removed selected columns leave the selection",
     [](ModelGrid& g) {
         // Rows 1..2 by columns 0..1 are selected; removing column 1 leaves only (1, 0) to (2, 0).
         g.SelectRange(1, 0, 2, 1, FALSE);
         g.SetColumnCount(1);
     },
     [](ModelGrid& g) { EXPECT_EQ(g.GetSelectionBounds(), CGridCellRange(1, 0, 2, 0)); }},
    {"a new row repeats the formats of the row above",
     [](ModelGrid& g) {
         // The new rows 7 and 8 copy the formats of the row above them, so row 8 gets row 6's
         // formats through row 7; row 5 keeps its format of 0.
         g.GetCell(6, 0)->m_nFormat = 0x25;
         g.GetCell(6, 1)->m_nFormat = kCentred;
         g.SetRowCount(9);
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetItemFormat(8, 0), 0x25u);
         EXPECT_EQ(g.GetItemFormat(8, 1), kCentred);
         EXPECT_EQ(g.GetItemFormat(5, 1), 0u);
     }},
    {"new rows and columns take the default sizes before a font",
     [](ModelGrid& g) { g.SetColumnCount(3); },
     [](ModelGrid& g) {
         // The defaults are 10-pixel rows and 30-pixel columns. Seven rows make a total height of
         // 70, and three columns make a total width of 90.
         EXPECT_EQ(g.GetRowHeight(6), 10);
         EXPECT_EQ(g.GetColumnWidth(2), 30);
         EXPECT_EQ(g.GetTotalHeight(), 70);
         EXPECT_EQ(g.GetTotalWidth(), 90);
         EXPECT_EQ(g.GetHeaderRowsHeight(), 10);
         EXPECT_EQ(g.GetHeaderColumnsWidth(), 30);
     }},
    {"a cell's font is the default font",
     [](ModelGrid& g) {
         // The default face is changed before the grid grows. The new row 7 takes Arial, while row
         // 6, created earlier, keeps the System bold font it was made with.
         g.m_lfDefault.lfFaceName = "Arial";
         g.SetRowCount(8);
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetItemFont(7, 1)->lfFaceName, "Arial");
         EXPECT_EQ(g.GetItemFont(6, 1)->lfFaceName, "System");
         EXPECT_EQ(g.GetItemFont(6, 1)->lfWeight, FW_BOLD);
     }},
    {"a selected cell is found under (column << 16) | row",
     [](ModelGrid& g) {
         // The key for (5, 1) is (1 << 16) | 5, which is 0x10005.
         EXPECT_TRUE(g.SetItemState(5, 1, GRID_STATE_SELECTED));
         EXPECT_TRUE(g.SetItemState(4, 1, GRID_STATE_SELECTED));
         // A state without the selected bit removes (4, 1) from the selected set but is still
         // stored as the cell's state.
         EXPECT_TRUE(g.SetItemState(4, 1, 0x01)); // without the selected bit
     },
     [](ModelGrid& g) {
         EXPECT_TRUE(g.m_selectedCells.Contains((1u << 16) | 5u));
         EXPECT_FALSE(g.m_selectedCells.Contains((1u << 16) | 4u));
         EXPECT_EQ(g.m_selectedCells.GetCount(), 1);
         EXPECT_EQ(g.GetItemState(4, 1), 0x01u);
     }},
    {"reads and writes outside the grid change nothing",
     [](ModelGrid& g) {
         // Each of these four positions lies just outside the 7x2 grid, one past each edge.
         for (const CGridCellRef& c : {CGridCellRef(-1, 0), CGridCellRef(7, 0), CGridCellRef(0, -1), CGridCellRef(0, 2)}) {
             SCOPED_TRACE(testing::Message() << c.row << ", " << c.col);
             EXPECT_EQ(g.GetCell(c.row, c.col), nullptr);
             EXPECT_EQ(g.GetItemState(c.row, c.col), 0u);
             EXPECT_EQ(g.GetItemFormat(c.row, c.col), 0u);
             EXPECT_FALSE(g.SetItemState(c.row, c.col, GRID_STATE_SELECTED));
             EXPECT_FALSE(g.SetItemFont(c.row, c.col, LOGFONT()));
             EXPECT_FALSE(g.SetItemText(c.row, c.col, "x"));
             EXPECT_EQ(g.GetItemText(c.row, c.col), "");
             // Outside the grid, GetItemFont returns the default font's address instead of null.
             EXPECT_EQ(g.GetItemFont(c.row, c.col), &g.m_lfDefault);
             CGridItemInfo item;
             item.row = c.row;
             item.col = c.col;
             item.mask = GRID_ITEM_TEXT | GRID_ITEM_STATE | GRID_ITEM_FORMAT;
             item.strText = "before";
             item.nState = 7;
             // A refused GetItem leaves the caller's fields exactly as they were.
             EXPECT_FALSE(g.GetItem(item));
             EXPECT_EQ(item.strText, "before");
             EXPECT_EQ(item.nState, 7u);
         }
         EXPECT_EQ(g.GetRowHeight(7), -1);
         EXPECT_EQ(g.GetColumnWidth(-1), -1);
         // Column 2 does not exist and -1 is not a valid width; neither call changes column 1's 30
         // pixels.
         EXPECT_FALSE(g.SetColumnWidth(2, 50));
         EXPECT_FALSE(g.SetColumnWidth(1, -1));
     },
     [](ModelGrid& g) {
         EXPECT_TRUE(g.m_selectedCells.IsEmpty());
         EXPECT_EQ(g.GetColumnWidth(1), 30);
     }},
    {"negative and too large counts are refused",
     [](ModelGrid& g) {
         EXPECT_FALSE(g.SetRowCount(-1));
         EXPECT_FALSE(g.SetColumnCount(-1));
         EXPECT_FALSE(g.SetFixedRowCount(-1));
         EXPECT_FALSE(g.SetFixedColumnCount(-1));
         // Counts of 65536 are refused, as are -1 counts, and the check confirms nothing changed.
         EXPECT_FALSE(g.SetRowCount(65536));
         EXPECT_FALSE(g.SetColumnCount(65536));
         EXPECT_FALSE(g.SetFixedRowCount(65536));
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetRowCount(), 7);
         EXPECT_EQ(g.GetColumnCount(), 2);
         EXPECT_EQ(g.GetFixedRowCount(), 1);
         EXPECT_EQ(g.GetFixedColumnCount(), 1);
     }},
    {"DeleteAllItems empties the grid",
     [](ModelGrid& g) {
         g.SetFocusCell(3, 1);
         g.SelectRange(1, 1, 4, 1, FALSE);
         // DeleteAllItems resets all four counts, the focus, the selection and the total height.
         EXPECT_TRUE(g.DeleteAllItems());
     },
     [](ModelGrid& g) {
         EXPECT_EQ(g.GetRowCount() + g.GetColumnCount() + g.GetFixedRowCount() + g.GetFixedColumnCount(), 0);
         EXPECT_EQ(g.GetFocusCell(), CGridCellRef(-1, -1));
         EXPECT_TRUE(g.m_selectedCells.IsEmpty());
         EXPECT_EQ(g.GetTotalHeight(), 0);
         // With no columns, one row creates no cells, so GetCell(0, 0) is still null.
         EXPECT_TRUE(g.SetRowCount(1));
         EXPECT_EQ(g.GetCell(0, 0), nullptr);
     }},
};

TEST(GridModelTest, PresetGridCases)
{
    for (const ModelCase& c : kModelCases) {
        SCOPED_TRACE(c.name);
        // A fresh grid per case keeps the focus, selection and counts from carrying over between
        // cases.
        ModelGrid grid;
        BuildPresetGrid(grid);
        c.act(grid);
        c.check(grid);
    }
}

TEST(GridModelTest, RowsFirstCreatesEveryCellInSetColumnCount)
{
    ModelGrid grid;
    ASSERT_TRUE(grid.SetRowCount(7));
    ASSERT_TRUE(grid.SetFixedRowCount(1));
    // Rows and fixed rows alone create no cells; the 7 × 2 = 14 cells all appear in
    // SetColumnCount.
    EXPECT_TRUE(grid.created.empty());
    ASSERT_TRUE(grid.SetColumnCount(2));
    ASSERT_EQ(grid.created.size(), 14u);
    // row by row from the top, so each cell can copy the one above it
    EXPECT_EQ(grid.created[0], CGridCellRef(0, 0));
    EXPECT_EQ(grid.created[1], CGridCellRef(0, 1));
    EXPECT_EQ(grid.created[13], CGridCellRef(6, 1));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_NE(grid.GetCell(row, col), nullptr);
}

TEST(GridModelTest, FixedCountsGrowTheGridAndClearAFocusTheyCover)
{
    // One row and two columns: the fixed-count setters below have to grow the grid.
    ModelGrid grid(1, 2);
    ASSERT_EQ(grid.GetRowCount(), 1);
    grid.SetFocusCell(0, 1);
    // Three fixed rows grow the grid to 3 rows. The focus at (0, 1) is now inside a fixed row and
    // is cleared.
    EXPECT_TRUE(grid.SetFixedRowCount(3));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetFixedRowCount(), 3);
    EXPECT_EQ(grid.GetFocusCell(), CGridCellRef(-1, -1));

    grid.SetFocusCell(2, 1);
    // Four fixed columns grow the grid to 4 columns and cover column 1, so the focus at (2, 1) is
    // cleared too.
    EXPECT_TRUE(grid.SetFixedColumnCount(4));
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetFocusCell(), CGridCellRef(-1, -1));
}

TEST(GridModelTest, ConstructorDefaults)
{
    // The checks show the arguments are rows, columns, fixed rows and fixed columns, in that
    // order.
    ModelGrid grid(3, 4, 1, 1);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetGridLineColor(), RGB(192, 192, 192));
    EXPECT_TRUE(grid.IsEditable());
    EXPECT_FALSE(grid.GetSingleSelection());
    EXPECT_EQ(grid.GetFocusCell(), CGridCellRef(-1, -1));
    EXPECT_NE(grid.GetCellBkColor(), grid.GetTextColor());
    EXPECT_EQ(grid.GetHeaderTextColor(), grid.GetTextColor());
}

TEST(GridModelTest, PresetMenuTakesTheLanguageOfConstruction)
{
    const struct {
        int russian;
        const char* load;
        const char* save;
    } kLanguages[] = {
        {0, "Load Machine Preset(&E)", "Save As Machine Preset(&I)"},
        {1, "Загрузить настройку(&E)", "Сохранить как(&I)"},
    };
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.russian);
        // The menu is built during construction. The flag is reset right afterwards, so a menu
        // that read it later would show English text.
        g_languageRussian = language.russian;
        ModelGrid grid;
        g_languageRussian = 0;
        const CMenu& menu = grid.m_presetMenu;
        ASSERT_EQ(menu.GetMenuItemCount(), 3);
        EXPECT_EQ(menu.GetMenuItemID(0), ID_GRID_LOAD_PRESET);
        EXPECT_EQ(menu.GetMenuItemID(1), ID_GRID_SAVE_PRESET);
        EXPECT_EQ(menu.GetMenuItemID(2), ID_GRID_DELETE_PRESET);
        EXPECT_EQ(menu.GetMenuString(ID_GRID_LOAD_PRESET, MF_BYCOMMAND), language.load);
        EXPECT_EQ(menu.GetMenuString(ID_GRID_SAVE_PRESET, MF_BYCOMMAND), language.save);
        // At construction the delete item has no text; the mouse test shows it is filled in at
        // each right press.
        EXPECT_EQ(menu.GetMenuString(ID_GRID_DELETE_PRESET, MF_BYCOMMAND), "");
    }
}

} // namespace
