#pragma once
// An array that creates, owns and deletes its channel records.
#include <memory>
#include <vector>

template <class Record>
class CRecordArray {
public:
    explicit CRecordArray(int count)
    {
        for (int i = 0; i < count; ++i)
            m_records.push_back(std::make_unique<Record>());
    }

    int GetSize() const { return static_cast<int>(m_records.size()); }
    // Null outside 0 .. GetSize() - 1.
    Record* GetAt(int i) const
    {
        return i >= 0 && i < GetSize() ? m_records[static_cast<size_t>(i)].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<Record>> m_records;
};
