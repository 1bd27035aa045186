// The grid: painting the visible page of the machine-preset list at its
// dialog size and of a 100 x 10 grid filling 800 x 600; on the 100 x 10 grid
// one scroll step (SB_LINEDOWN or SB_LINEUP to the repainted strip) and one
// Down key move (focus, selection and repaint).
#include "controls/ComboGridCtrl.h"
#include "platform/ui/DialogUnits.h"
#include "shell/ProgramDlg.h"
#include "shell/SharedResources.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Re-exposes the protected key handler so BM_GridDownKey can call it directly, with no Qt key
// event around it.
class BenchGrid : public CGridCtrl {
public:
    using CGridCtrl::OnKeyDown;
};

struct PresetListFixture {
    PresetListFixture()
    {
        // Each benchmark run builds the fixture again, so the shared fonts are created only while
        // they do not exist yet.
        if (!g_fontArial16.IsCreated())
            CreateSharedFonts();
        // The grid's size comes from the dialog-unit rectangle 201 x 92 converted with the Arial 9
        // base units; the parent adds a 10 pixel margin on each side.
        const CRect list = MapDialogRect(CRect(0, 0, 201, 92), GetDialogBaseUnits("Arial", 9));
        parent.Create(nullptr, CRect(0, 0, list.Width() + 20, list.Height() + 20), 0, WS_POPUP | WS_VISIBLE);
        grid.Create(&parent, CRect(10, 10, 10 + list.Width(), 10 + list.Height()), CProgramDlg::IDC_GRID,
                    WS_CHILD | WS_VISIBLE);
        // The dialog's own setup runs first and the slot names are shown next; only then do rows 1
        // to 6 of column 1 get their preset names.
        CProgramDlg::InitGrid(grid);
        CProgramDlg::ShowSlotNames(grid);
        for (int row = 1; row <= 6; ++row)
            grid.SetItemText(row, 1, "Preset name " + std::to_string(row));
        grid.SetFocusCell(3, 1);
        QApplication::processEvents();
    }
    CWnd parent;
    CComboGridCtrl grid;
};

// A 100 x 10 grid with one fixed row and one fixed column, read-only and single-selection, filled
// with "row:col" texts.
struct LargeGridFixture {
    LargeGridFixture()
    {
        parent.Create(nullptr, CRect(0, 0, 820, 620), 0, WS_POPUP | WS_VISIBLE);
        grid.Create(&parent, CRect(10, 10, 810, 610), 2724, WS_CHILD | WS_VISIBLE);
        grid.SetRowCount(100);
        grid.SetColumnCount(10);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetSingleSelection(TRUE);
        grid.SetEditable(FALSE);
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 10; ++col)
                grid.SetItemText(row, col, std::to_string(row) + ":" + std::to_string(col));
        // The scroll ranges are updated once, after every row and text is set.
        grid.UpdateScrollRanges();
        grid.SetFocusCell(1, 1);
        QApplication::processEvents();
    }
    CWnd parent;
    BenchGrid grid;
};

template <class Fixture>
void BM_GridPaintPage(benchmark::State& state)
{
    Fixture fixture;
    QWidget* widget = fixture.grid.GetWidget();
    for (auto _ : state) {
        // The whole client area is marked before each repaint, so every visible cell is painted in
        // each iteration.
        fixture.grid.Invalidate();
        widget->repaint();
    }
}
BENCHMARK_TEMPLATE(BM_GridPaintPage, PresetListFixture)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_GridPaintPage, LargeGridFixture)->Unit(benchmark::kMicrosecond);

void BM_GridScrollStep(benchmark::State& state)
{
    LargeGridFixture fixture;
    UINT code = SB_LINEDOWN;
    for (auto _ : state) {
        const int top = fixture.grid.GetFirstScrolledCell().row;
        // The direction turns at the ends: down until the top row reaches 60, then up until it is
        // 1 or less, then down again. Between the ends the last code is kept, so a top of 30 keeps
        // scrolling the same way.
        code = top >= 60 ? SB_LINEUP : top <= 1 ? SB_LINEDOWN : code;
        fixture.grid.SendMessage(WM_VSCROLL, code);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridScrollStep)->Unit(benchmark::kMicrosecond);

// Arg 0: moves inside the view; arg 1: from the last rows of the view on, so
// every move scrolls (EnsureVisible, one more line, the whole window repainted).
void BM_GridDownKey(benchmark::State& state)
{
    LargeGridFixture fixture;
    const bool scrolling = state.range(0) != 0;
    // With arg 1 the moves start one row above the last shown row and run to row 98. With arg 0
    // they run from row 1 to row 11, which is ten moves.
    const int firstRow = scrolling ? fixture.grid.GetShownCellRange().GetMaxRow() - 1 : 1;
    const int lastRow = scrolling ? 98 : firstRow + 10;
    // Scrolls to the top, clears the focus, then selects and focuses the single start cell. Events
    // are processed here so the resulting repaint is not timed.
    const auto restart = [&] {
        fixture.grid.SendMessage(WM_VSCROLL, SB_TOP);
        fixture.grid.SetFocusCell(-1, -1);
        fixture.grid.SelectRange(firstRow, 1, firstRow, 1, FALSE);
        fixture.grid.SetFocusCell(firstRow, 1);
        QApplication::processEvents();
    };
    restart();
    for (auto _ : state) {
        // Once the focus reaches the last row, the grid is reset outside the timed part.
        if (fixture.grid.GetFocusCell().row >= lastRow) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        fixture.grid.OnKeyDown(VK_DOWN, 1, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridDownKey)->Arg(0)->Arg(1)->ArgNames({"scrolls"})->Unit(benchmark::kMicrosecond);

} // namespace
