#include "link/SettingsClaimStore.h"

#include "platform/core/SharedTexts.h"

namespace {
// Claim values hold "0"; any short buffer reads them.
constexpr std::size_t kClaimValueBuffer = 16;
} // namespace

bool CSettingsClaimStore::OpenKey()
{
    return m_store.KeyExists(g_usbClaimKey);
}

void CSettingsClaimStore::CreateKey()
{
    m_store.CreateKey(g_usbClaimKey);
}

void CSettingsClaimStore::DeleteKey()
{
    m_store.DeleteKey(g_usbClaimKey);
}

bool CSettingsClaimStore::HasValue(const std::string& name)
{
    return m_store.ReadString(g_usbClaimKey, name, kClaimValueBuffer).has_value();
}

void CSettingsClaimStore::SetValue(const std::string& name, const std::string& data)
{
    m_store.WriteString(g_usbClaimKey, name, data);
}

void CSettingsClaimStore::DeleteValue(const std::string& name)
{
    m_store.DeleteValue(g_usbClaimKey, name);
}
