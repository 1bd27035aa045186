/*
 * Implements the claim store on CSettingsStore. Reads and existence checks go straight to the
 * store. ClaimValue and ReleaseValue each check and change the value inside one Change callback,
 * so the check and the write act on the same file state. The callback's bool is handed back by
 * Change, and these callbacks return false when nothing is to change.
 */
#include "link/SettingsClaimStore.h"

#include "platform/core/SettingsFile.h"
#include "app/SharedTexts.h"

namespace {
// Claim data names a process ("id start time"); any buffer of this size reads it.
constexpr std::size_t kClaimValueBuffer = 64;
} // namespace

bool CSettingsClaimStore::OpenKey()
{
    return m_store.KeyExists(g_usbClaimKey);
}

void CSettingsClaimStore::CreateKey()
{
    m_store.CreateKey(g_usbClaimKey);
}

void CSettingsClaimStore::ClearKey()
{
    m_store.Change([](CSettingsFile& file) {
        file.ClearKey(g_usbClaimKey);
        return true;
    });
}

std::optional<std::string> CSettingsClaimStore::ReadValue(const std::string& name)
{
    return m_store.ReadString(g_usbClaimKey, name, kClaimValueBuffer);
}

CUsbClaimStore::EClaim CSettingsClaimStore::ClaimValue(const std::string& name, const std::string& data,
                                                       const ClaimIsFree& isFree)
{
    bool taken = false;
    // The lambda sets taken. Taken beats the write result, and a write that fails while the path
    // is not taken gives Failed.
    const bool written = m_store.Change([&](CSettingsFile& file) {
        const std::string* present = file.FindValue(g_usbClaimKey, name);
        taken = present && !isFree(*present);
        if (taken)
            return false;
        // Creates the key when it is missing, so a first claim works on a fresh settings file.
        file.AddKey(g_usbClaimKey);
        return file.SetValue(g_usbClaimKey, name, data);
    });
    return taken ? EClaim::Taken : written ? EClaim::Claimed : EClaim::Failed;
}

void CSettingsClaimStore::ReleaseValue(const std::string& name, const std::string& data)
{
    m_store.Change([&](CSettingsFile& file) {
        const std::string* present = file.FindValue(g_usbClaimKey, name);
        // The value is removed only when its data names this caller, so a claim held by another
        // process stays.
        return present && *present == data && file.RemoveValue(g_usbClaimKey, name);
    });
}
