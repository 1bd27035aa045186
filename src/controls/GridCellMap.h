#pragma once
// A set of grid cells by key: the column in the high 16 bits, the row in the
// low 16 bits. Keys are unique while rows and columns stay below 65536.
#include "controls/GridCellRef.h"
#include "platform/ui/WinDefs.h"

#include <map>

class CGridCellMap {
public:
    using Map = std::map<DWORD, CGridCellRef>;

    static DWORD MakeKey(int nRow, int nCol)
    {
        return (static_cast<DWORD>(nCol) << 16) | (static_cast<DWORD>(nRow) & 0xFFFF);
    }

    void SetAt(const CGridCellRef& cell) { m_map[MakeKey(cell.row, cell.col)] = cell; }
    void RemoveKey(DWORD key) { m_map.erase(key); }
    bool Contains(DWORD key) const { return m_map.count(key) != 0; }
    void RemoveAll() { m_map.clear(); }
    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }
    Map::const_iterator begin() const { return m_map.begin(); }
    Map::const_iterator end() const { return m_map.end(); }

private:
    Map m_map;
};
