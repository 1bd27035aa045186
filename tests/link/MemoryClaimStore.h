#pragma once
// Claims of HID device paths kept in memory; two links that share one store
// behave like two running copies of the program.
#include "link/UsbClaimStore.h"

#include <map>
#include <mutex>

class CMemoryClaimStore : public CUsbClaimStore {
public:
    bool OpenKey() override
    {
        std::lock_guard lock(m_mutex);
        return m_bKeyExists;
    }
    void CreateKey() override
    {
        std::lock_guard lock(m_mutex);
        m_bKeyExists = true;
    }
    void DeleteKey() override
    {
        std::lock_guard lock(m_mutex);
        m_bKeyExists = false;
        m_values.clear();
    }
    bool HasValue(const std::string& name) override
    {
        std::lock_guard lock(m_mutex);
        return m_values.count(name) != 0;
    }
    void SetValue(const std::string& name, const std::string& data) override
    {
        std::lock_guard lock(m_mutex);
        m_values[name] = data;
    }
    void DeleteValue(const std::string& name) override
    {
        std::lock_guard lock(m_mutex);
        m_values.erase(name);
    }

private:
    std::mutex m_mutex;
    bool m_bKeyExists = false;
    std::map<std::string, std::string> m_values;
};
