#pragma once
// The presets menu's file commands: the file dialogs with the remembered
// folders, the document's load or store, the failure messages, and after a
// load the main view's refresh steps (PresetFileHost.h) under g_ioLock.
//
// No dialog or message box is shown while g_ioLock is held. A chosen save
// name gets ".vnqs" (".vnqa") unless its extension is exactly that; the
// remembered folder is the chosen file's. The messages name the file kind,
// in English with caption kind -3 or Russian with -2.
#include "model/PresetFile.h"
#include "shell/PresetFileHost.h"

#include <functional>
#include <optional>
#include <string>

class CFileDialog;
class CQRV410Doc;
class CViewSettings;
class CWnd;

class CPresetFileCommands {
public:
    enum class SaveResult { Saved, Cancelled, Failed };

    // The failure messages, by file kind and case.
    enum class Failure { SavePreset, ReadPreset, SaveAllPresets, ReadAllPresets };

    // pOwner owns the file dialogs (may be null).
    CPresetFileCommands(CQRV410Doc& document, CViewSettings& settings, CPresetFileHost& host, CWnd* pOwner);

    SaveResult SavePresetFile();
    // 1 when a file was loaded.
    int LoadPresetFile();
    int LoadAllPresetsFile();
    // Asks for the all-presets file before the amplifier is read: 1 and
    // g_allPresetsPath set when one was chosen.
    int ChooseAllPresetsFile();
    // Writes g_allPresetsPath once the six slots were read: 1 when written.
    int SaveAllPresetsFile();

    // The text of a failure in the current language.
    static std::string FailureText(Failure failure);
    static void ShowFailure(Failure failure);

private:
    // Runs the dialog in the remembered folder (which: 1 single preset, 2 all
    // presets) and remembers the chosen file's folder; false after Cancel.
    bool ChooseFile(CFileDialog& dialog, int which);
    // The save dialog's path with the kind's extension; nothing after Cancel.
    std::optional<std::string> ChooseSaveName(PresetFileKind kind);
    // Writes the file; the messages of a failure or of a name too long.
    bool Store(PresetFileKind kind, const std::string& path);
    // The open dialog, then the load with steps(file title) under g_ioLock.
    int Load(PresetFileKind kind, const std::function<void(const std::string& title)>& steps);

    CQRV410Doc& m_document;
    CViewSettings& m_settings;
    CPresetFileHost& m_host;
    CWnd* m_pOwner;
};
