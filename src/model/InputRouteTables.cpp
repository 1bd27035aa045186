/*
 * Holds one constant matrix per input sub-mode, with rows for sources and columns 0..6 for
 * selections. SelectRow copies a row into m_curRow and then checks the stored selection against
 * it. If the row forbids that selection, it falls back to column 6, which every row of all three
 * matrices allows.
 */
#include "model/InputRouteTables.h"

namespace {
using Row = std::array<int, CInputRouteTables::COLUMNS>;

constexpr std::array<Row, 6> kMatrixA = {{
    {0, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 1, 0, 0, 1},
    {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1},
    {1, 0, 1, 1, 0, 1, 1},
    {1, 0, 1, 1, 1, 0, 1},
}};
constexpr std::array<Row, 5> kMatrixB = {{
    {0, 1, 1, 1, 1, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1},
    {1, 0, 1, 1, 0, 0, 1},
}};
constexpr std::array<Row, 4> kMatrixC = {{
    {0, 1, 1, 1, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 1},
}};
// These counts match the matrix sizes, and RowCount uses them as the bounds for FindRow.
constexpr std::array<int, CInputRouteTables::SUB_MODES> kRowCounts = {6, 5, 4};

// Row `row` of the sub-mode's matrix (A, B, C for sub-modes 0, 1, 2).
const Row* FindRow(int row, int subMode)
{
    // RowCount gives 0 for a bad sub-mode, so every row fails here, and the default case is
    // reached only for sub-mode 2.
    if (row < 0 || row >= CInputRouteTables::RowCount(subMode))
        return nullptr;
    switch (subMode) {
    case 0: return &kMatrixA[row];
    case 1: return &kMatrixB[row];
    default: return &kMatrixC[row];
    }
}
} // namespace

CInputRouteTables::CInputRouteTables()
{
    Reset();
}

void CInputRouteTables::Reset()
{
    m_nSelection = DEFAULT_SELECTION;
    // Row 0 of matrix A forbids column 0, but allows the default column 6.
    m_curRow = kMatrixA[0];
}

int CInputRouteTables::RowCount(int subMode)
{
    return subMode >= 0 && subMode < SUB_MODES ? kRowCounts[subMode] : 0;
}

int CInputRouteTables::SelectRow(int row, int subMode)
{
    const Row* source = FindRow(row, subMode);
    if (!source)
        return 0;
    m_curRow = *source;
    // Example with sub-mode 0 and selection 0: row 1 has a 1 there, so this returns 1. Row 0 has 0
    // there, so the selection becomes 6 and this returns 0.
    if (m_curRow[m_nSelection] == 1)
        return 1;
    m_nSelection = DEFAULT_SELECTION;
    return 0;
}

bool CInputRouteTables::SetSelection(int column)
{
    if (column < 0 || column >= COLUMNS)
        return false;
    // The current row is not consulted here, so the selection may be one the row forbids until the
    // next SelectRow.
    m_nSelection = column;
    return true;
}

int CInputRouteTables::IsAllowed(int column) const
{
    return column >= 0 && column < COLUMNS ? m_curRow[column] : 0;
}
