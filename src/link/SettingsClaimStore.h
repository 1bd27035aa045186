#pragma once
// Claims of HID device paths kept in the user's settings, under the program's
// USB key, so that every running copy of the program sees them.
#include "link/UsbClaimStore.h"
#include "platform/core/SettingsStore.h"

class CSettingsClaimStore : public CUsbClaimStore {
public:
    explicit CSettingsClaimStore(CSettingsStore store = {}) : m_store(std::move(store)) {}

    bool OpenKey() override;
    void CreateKey() override;
    void ClearKey() override;
    std::optional<std::string> ReadValue(const std::string& name) override;
    EClaim ClaimValue(const std::string& name, const std::string& data, const ClaimIsFree& isFree) override;
    void ReleaseValue(const std::string& name, const std::string& data) override;

private:
    CSettingsStore m_store;
};
