#pragma once
// Which input selection (column 0..6) each input source (row) allows, per
// input sub-mode, and the row of the source that plays now.
#include <array>

class CInputRouteTables {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int DEFAULT_SELECTION = 6;
    static constexpr int SUB_MODES = 3;

    CInputRouteTables();

    // Back to row 0 of sub-mode 0 and selection 6.
    void Reset();

    // Copies row `row` of sub-mode `subMode` into the current row. Returns 1
    // when the selection is allowed there; otherwise the selection falls back
    // to 6 and it returns 0. A row or sub-mode out of range changes nothing
    // and returns 0.
    int SelectRow(int row, int subMode);

    int GetSelection() const { return m_nSelection; }
    // Refuses (returns false) a column outside 0..6.
    bool SetSelection(int column);
    // 1 when the current row allows the column; 0 for a column out of range.
    int IsAllowed(int column) const;
    // Rows of the sub-mode's matrix; 0 for a sub-mode out of range.
    static int RowCount(int subMode);

private:
    using Row = std::array<int, COLUMNS>;

    int m_nSelection = DEFAULT_SELECTION;
    Row m_curRow{};
};
