/*
 * Reads and writes the main view's settings through a CSettingsStore. The four folders share one
 * table that maps a number from 1 to a value name and a member pointer, so loading, saving and key
 * creation reach a folder by its number. The DspMcu and Line_Set values are read into and written
 * from globals. Every method but SaveDspMcuSettings and IsFolderMissing returns 1 whatever
 * happens.
 */
#include "shell/ViewSettings.h"

#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "platform/ui/DesktopServices.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>

struct CViewSettings::FolderValue {
    // member points to the CViewSettings string that holds this value.
    const char* name;
    std::string CViewSettings::*member;
};

namespace {

// Used when Line_Set exists but its value cannot be read, which gives g_lineSet the value 1.
constexpr char kDefaultLineSet[] = "1";

} // namespace

CViewSettings::CViewSettings() : CViewSettings(CSettingsStore()) {}

CViewSettings::CViewSettings(CSettingsStore store) : m_dirFirmware(GetDocumentsFolder()), m_store(std::move(store)) {}

const CViewSettings::FolderValue* CViewSettings::FindFolderValue(int which)
{
    static const FolderValue kFolders[] = {
        {g_regValueFilePath, &CViewSettings::m_dirPresetFile},
        {g_regValueAllFilePath, &CViewSettings::m_dirAllPresetsFile},
        {g_regValueMapPath, &CViewSettings::m_dirMapFile},
        {g_regValueHex, &CViewSettings::m_dirFirmware},
    };
    // which 4 gives the firmware folder entry; 0 or 5 give null.
    return which >= 1 && which <= static_cast<int>(std::size(kFolders)) ? &kFolders[which - 1] : nullptr;
}

void CViewSettings::CreatePcFileKey()
{
    m_store.CreateKey(g_regKeyPcFile);
    // Stops at the first number the table rejects, so all four folders are set to the documents
    // folder and written.
    for (int which = 1; const FolderValue* folder = FindFolderValue(which); ++which) {
        this->*folder->member = GetDocumentsFolder();
        m_store.WriteString(g_regKeyPcFile, folder->name, this->*folder->member);
    }
}

int CViewSettings::LoadFolderSetting(int which)
{
    // A missing key is created and nothing is read, whatever the value of which.
    if (!m_store.KeyExists(g_regKeyPcFile)) {
        CreatePcFileKey();
        return 1;
    }
    const FolderValue* folder = FindFolderValue(which);
    if (!folder)
        return 1;
    const auto value = m_store.ReadString(g_regKeyPcFile, folder->name, g_regFolderBufferSize);
    if (value && !IsFolderMissing(value->c_str())) {
        this->*folder->member = *value;
        return 1;
    }
    this->*folder->member = GetDocumentsFolder();
    m_store.WriteString(g_regKeyPcFile, folder->name, this->*folder->member);
    return 1;
}

int CViewSettings::SaveFolderSetting(int which)
{
    if (!m_store.KeyExists(g_regKeyPcFile)) {
        CreatePcFileKey();
        return 1;
    }
    // Once the key exists, only 1 and 2 are written; 3, 4 and any other value do nothing.
    const FolderValue* folder = which == 1 || which == 2 ? FindFolderValue(which) : nullptr;
    if (folder && !m_store.WriteString(g_regKeyPcFile, folder->name, this->*folder->member)) {
        this->*folder->member = GetDocumentsFolder();
        m_store.WriteString(g_regKeyPcFile, folder->name, this->*folder->member);
    }
    return 1;
}

int CViewSettings::LoadDspMcuSettings()
{
    if (!m_store.KeyExists(g_regKeyDspMcu)) {
        m_store.CreateKey(g_regKeyDspMcu);
        // Writes the current globals and m_dirFirmware as the new key's values; the key has to be
        // created first, because that method returns 0 without it.
        SaveDspMcuSettings();
        return 1;
    }
    g_firmwarePath = m_store.ReadString(g_regKeyDspMcu, g_regValueName, g_regFirmwareBufferSize).value_or("");
    const auto folder = m_store.ReadString(g_regKeyDspMcu, g_regValuePath, g_regFolderBufferSize);
    m_dirFirmware = folder && !IsFolderMissing(folder->c_str()) ? *folder : GetDocumentsFolder();
    g_languageSetting = m_store.ReadString(g_regKeyDspMcu, g_regValueLanguage, g_regShortBufferSize).value_or("");
    return 1;
}

int CViewSettings::SaveDspMcuSettings()
{
    if (!m_store.KeyExists(g_regKeyDspMcu))
        return 0;
    bool written = m_store.WriteString(g_regKeyDspMcu, g_regValueName, g_firmwarePath);
    // The write is evaluated before &&, so each value is tried even after an earlier failure;
    // written stays true only if all three writes succeed.
    written = m_store.WriteString(g_regKeyDspMcu, g_regValuePath, m_dirFirmware) && written;
    written = m_store.WriteString(g_regKeyDspMcu, g_regValueLanguage, g_languageSetting) && written;
    return written ? 1 : 0;
}

int CViewSettings::LoadLineSet()
{
    if (!m_store.KeyExists(g_regKeyLineSet)) {
        m_store.CreateKey(g_regKeyLineSet);
        m_store.WriteString(g_regKeyLineSet, g_regValueLineSet, std::to_string(g_lineSet));
        return 1;
    }
    const auto text = m_store.ReadString(g_regKeyLineSet, g_regValueLineSet, g_regShortBufferSize);
    // strtol stops at the first non-digit: "12ab" gives 12.
    g_lineSet = static_cast<int>(std::strtol(text.value_or(kDefaultLineSet).c_str(), nullptr, 10));
    return 1;
}

int CViewSettings::IsFolderMissing(const char* path)
{
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked counts as missing.
    return std::filesystem::is_directory(path, error) ? 0 : 1;
}
