#pragma once
// One row of a grid: a cell per column, owned by the row.
#include "controls/GridCell.h"

#include <memory>
#include <vector>

struct CGridRow {
    std::vector<std::unique_ptr<CGridCell>> cells;
};
