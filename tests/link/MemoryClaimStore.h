/*
 * Implements CUsbClaimStore in memory for tests: a key flag and a name-to-data map, with every
 * call under one mutex so links on different threads see one consistent store. ClaimValue writes
 * only when the name is absent or the caller's isFree accepts the current holder's data, and
 * ReleaseValue removes a claim only for the data that made it, so one link cannot free another's
 * claim.
 */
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
    void ClearKey() override
    {
        std::lock_guard lock(m_mutex);
        // Clearing keeps the key existing; only the claims are removed.
        m_bKeyExists = true;
        m_values.clear();
    }
    std::optional<std::string> ReadValue(const std::string& name) override
    {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(name);
        return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    EClaim ClaimValue(const std::string& name, const std::string& data, const ClaimIsFree& isFree) override
    {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(name);
        if (it != m_values.end() && !isFree(it->second))
            return EClaim::Taken;
        m_bKeyExists = true;
        m_values[name] = data;
        return EClaim::Claimed;
    }
    void ReleaseValue(const std::string& name, const std::string& data) override
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_values.find(name); it != m_values.end() && it->second == data)
            m_values.erase(it);
    }

private:
    std::mutex m_mutex;
    bool m_bKeyExists = false;
    std::map<std::string, std::string> m_values;
};
