/*
 * Holds a rectangle of grid cells as inclusive minimum and maximum rows and columns, and tests
 * whether a cell lies inside it.
 */
#pragma once
// A rectangle of grid cells, bounds included.
class CGridCellRange {
public:
    CGridCellRange() = default;
    CGridCellRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol) { Set(nMinRow, nMinCol, nMaxRow, nMaxCol); }

    void Set(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
    {
        m_nMinRow = nMinRow;
        m_nMinCol = nMinCol;
        m_nMaxRow = nMaxRow;
        m_nMaxCol = nMaxCol;
    }
    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }
    bool InRange(int nRow, int nCol) const
    {
        return nRow >= m_nMinRow && nRow <= m_nMaxRow && nCol >= m_nMinCol && nCol <= m_nMaxCol;
    }
    bool operator==(const CGridCellRange&) const = default;

private:
    // All four bounds start at -1, which CGridCtrl::IsValid rejects as a range, although
    // InRange(-1, -1) is still true for such a range.
    int m_nMinRow = -1;
    int m_nMinCol = -1;
    int m_nMaxRow = -1;
    int m_nMaxCol = -1;
};
