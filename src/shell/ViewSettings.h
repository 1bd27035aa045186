#pragma once
// The main view's settings: the remembered folders ("PC_File"), the firmware
// file, its folder and the interface language ("DspMcu"), and the line setting
// ("Line_Set"). A key that is missing is created with the defaults; a value
// that is missing, unreadable or too long for its buffer reads as its default,
// and a folder value naming no existing folder as the documents folder.
// Nothing here is reported to the user.
#include "platform/core/SettingsStore.h"

#include <string>

class CViewSettings {
public:
    // The firmware folder starts as the documents folder.
    CViewSettings();
    // Settings kept in the given store instead of the process's own.
    explicit CViewSettings(CSettingsStore store);

    // which: 1 "File_Path", 2 "AllFile_Path", 3 "Map_Path", 4 "Hex"; any other
    // value reads nothing. A missing "PC_File" key is created with all four
    // folders set to the documents folder. A folder that cannot be read or is
    // missing becomes the documents folder and is written back.
    int LoadFolderSetting(int which);
    // which: 1 "File_Path", 2 "AllFile_Path"; 0 writes no value but creates a
    // missing "PC_File" key as LoadFolderSetting does. A failed write stores the
    // documents folder instead.
    int SaveFolderSetting(int which);
    // "Name" (300) -> g_firmwarePath, "Path" (260) -> m_dirFirmware, "Language"
    // (10) -> g_languageSetting; a missing key is created from those values.
    int LoadDspMcuSettings();
    // 1 when the key exists and the three values were written, else 0.
    int SaveDspMcuSettings();
    // "Line_Set" (10) -> g_lineSet as a decimal number; text that is no number
    // gives 0. A missing key is created from g_lineSet.
    int LoadLineSet();

    // 1 when path names no existing folder.
    static int IsFolderMissing(const char* path);

    std::string m_dirPresetFile;
    std::string m_dirAllPresetsFile;
    std::string m_dirMapFile;
    std::string m_dirFirmware;

private:
    struct FolderValue;
    static const FolderValue* FindFolderValue(int which);

    void CreatePcFileKey();

    CSettingsStore m_store;
};
