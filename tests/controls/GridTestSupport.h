#pragma once
// What the grid tests share: the notifications an owner records and the
// selected cells of a grid whose test class makes m_selectedCells public.
#include "controls/GridCtrl.h"

#include <functional>
#include <initializer_list>
#include <vector>

struct GridNotice {
    UINT code;
    int row;
    int col;
    bool operator==(const GridNotice&) const = default;
};

template <class Grid>
std::vector<CGridCellRef> SelectedCells(const Grid& grid)
{
    std::vector<CGridCellRef> cells;
    for (const auto& [key, cell] : grid.m_selectedCells)
        cells.push_back(cell);
    return cells;
}

// The owner records these notifications of grid nID into notices and
// answers each with answer(code), 0 without one.
inline void RecordGridNotices(CWnd& owner, UINT nID, std::initializer_list<UINT> codes,
                              std::vector<GridNotice>& notices, std::function<LRESULT(UINT)> answer = {})
{
    for (UINT code : codes)
        owner.OnNotify(nID, code, [&notices, answer](NMHDR* header) {
            const auto* notify = reinterpret_cast<const GRIDCELLNOTIFY*>(header);
            notices.push_back({header->code, notify->iRow, notify->iColumn});
            return answer ? answer(header->code) : LRESULT(0);
        });
}
