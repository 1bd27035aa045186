#pragma once
// One cell of a grid by row and column; (-1, -1) names no cell.
struct CGridCellRef {
    int row = -1;
    int col = -1;

    CGridCellRef() = default;
    CGridCellRef(int nRow, int nCol) : row(nRow), col(nCol) {}
    bool operator==(const CGridCellRef&) const = default;
};
