/*
 * Runs the presets menu's file commands. Each command picks a file in a dialog opened in its
 * kind's remembered folder, serializes the document to or from that file, and reports failures in
 * the current language. The FileKind table ties each PresetFileKind to its extension, filter,
 * folder setting and failure messages, so Store and Load serve both kinds. On a load, the host's
 * refresh steps reach the document as its whileLocked callback and run inside the serialization.
 * Dialogs and message boxes are shown only before Serialize is called or after it returns.
 */
#include "shell/PresetFileCommands.h"

#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/Resources.h"
#include "shell/FileExtension.h"
#include "shell/QRV410Doc.h"
#include "shell/ViewSettings.h"

namespace {

// The open dialog uses the same flags plus OFN_HIDEREADONLY, which hides the read-only check box.
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD kOpenFlags = kSaveFlags | OFN_HIDEREADONLY;
// Folder selectors for ChooseFile and the view settings: 1 picks m_dirPresetFile, and any other
// value picks m_dirAllPresetsFile.
constexpr int kPresetFolder = 1;
constexpr int kAllPresetsFolder = 2;
// CMessageBox caption kinds that give a fixed caption without the timed close: -3 the English one,
// -2 the Russian one.
constexpr int kCaptionEnglish = -3;
constexpr int kCaptionRussian = -2;

struct FailureMessage {
    CPresetFileCommands::Failure failure;
    const char* english;
    UINT russian; // string id
};

// FailureText scans this table in order; a Failure with no entry yields an empty string. The
// Russian text is loaded from the string resource by id.
constexpr FailureMessage kFailureMessages[] = {
    {CPresetFileCommands::Failure::SavePreset, "Save presets file error!", 61457},
    {CPresetFileCommands::Failure::ReadPreset, "Read presets file  error!", 61458},
    {CPresetFileCommands::Failure::SaveAllPresets, "Save all presets file error!", 61459},
    {CPresetFileCommands::Failure::ReadAllPresets, "Read all presets file error!", 61460},
};

// The dialogs, the remembered folder and the messages of each file kind.
struct FileKind {
    PresetFileKind kind;
    const char* extension;
    const char* filter;
    int folder;
    CPresetFileCommands::Failure saveFailure;
    CPresetFileCommands::Failure readFailure;
};

// FileKindOf reads entry 0 for a single preset and entry 1 for the all-presets file.
constexpr FileKind kFileKinds[] = {
    {PresetFileKind::Preset, g_extPreset, g_filterPreset, kPresetFolder, CPresetFileCommands::Failure::SavePreset,
     CPresetFileCommands::Failure::ReadPreset},
    {PresetFileKind::AllPresets, g_extAllPresets, g_filterAllPresets, kAllPresetsFolder,
     CPresetFileCommands::Failure::SaveAllPresets, CPresetFileCommands::Failure::ReadAllPresets},
};

// Any kind other than Preset maps to the all-presets entry.
const FileKind& FileKindOf(PresetFileKind kind)
{
    return kind == PresetFileKind::Preset ? kFileKinds[0] : kFileKinds[1];
}

// Sends the call to the document's serializer for the kind. whileLocked defaults to empty, which
// is what Store relies on, since a store runs no refresh steps.
CQRV410Doc::Result Serialize(CQRV410Doc& document, PresetFileKind kind, CQRV410Doc::Archive archive,
                             const std::string& path, const std::function<void()>& whileLocked = {})
{
    return kind == PresetFileKind::Preset ? document.SerializePreset(archive, path, whileLocked)
                                          : document.SerializeAllPresets(archive, path, whileLocked);
}

// The shared character-length message appears when the document reports that the names could not
// be stored.
void ShowCharLenErrorIf(bool namesStored)
{
    if (!namesStored)
        AfxMessageBox(g_charLenErrorText);
}

} // namespace

CPresetFileCommands::CPresetFileCommands(CQRV410Doc& document, CViewSettings& settings, CPresetFileHost& host,
                                         CWnd* pOwner)
    : m_document(document), m_settings(settings), m_host(host), m_pOwner(pOwner)
{
}

std::string CPresetFileCommands::FailureText(Failure failure)
{
    // The language is checked at call time, so a language switch takes effect with the next
    // message.
    for (const FailureMessage& m : kFailureMessages)
        if (m.failure == failure)
            return g_languageRussian.load() == 1 ? LoadString(m.russian) : m.english;
    return {};
}

void CPresetFileCommands::ShowFailure(Failure failure)
{
    // The caption's language matches the text's: Russian mode gives kind -2, otherwise -3.
    const int kind = g_languageRussian.load() == 1 ? kCaptionRussian : kCaptionEnglish;
    AfxMessageBox(FailureText(failure), MB_OK, static_cast<UINT>(kind));
}

bool CPresetFileCommands::ChooseFile(CFileDialog& dialog, int which)
{
    // A reference into the settings: LoadFolderSetting fills it, the dialog starts there, and
    // after OK the chosen folder overwrites it before it is saved.
    std::string& folder = which == kPresetFolder ? m_settings.m_dirPresetFile : m_settings.m_dirAllPresetsFile;
    // The load must come before SetInitialDir reads the reference, so that the dialog opens in the
    // stored folder.
    m_settings.LoadFolderSetting(which);
    dialog.SetInitialDir(folder);
    // After Cancel nothing is remembered and the caller gets false.
    if (dialog.DoModal() != IDOK)
        return false;
    folder = dialog.GetFolderPath();
    m_settings.SaveFolderSetting(which);
    return true;
}

std::optional<std::string> CPresetFileCommands::ChooseSaveName(PresetFileKind kind)
{
    const FileKind& file = FileKindOf(kind);
    // FALSE makes this a save dialog; the default extension and filter come from the kind's table
    // entry.
    CFileDialog dialog(FALSE, file.extension, nullptr, kSaveFlags, file.filter, m_pOwner);
    if (!ChooseFile(dialog, file.folder))
        return std::nullopt;
    // The kind's extension is added unless the path already has exactly that extension.
    return WithFileExtension(dialog.GetPathName(), file.extension);
}

bool CPresetFileCommands::Store(PresetFileKind kind, const std::string& path)
{
    const auto result = Serialize(m_document, kind, CQRV410Doc::Archive::Store, path);
    // The name-length message comes first and appears even when the store succeeded, because
    // namesStored is reported apart from status.
    ShowCharLenErrorIf(result.namesStored);
    if (result.status == CQRV410Doc::Status::Done)
        return true;
    ShowFailure(FileKindOf(kind).saveFailure);
    return false;
}

int CPresetFileCommands::Load(PresetFileKind kind, const std::function<void(const std::string& title)>& steps)
{
    const FileKind& file = FileKindOf(kind);
    CFileDialog dialog(TRUE, file.extension, nullptr, kOpenFlags, file.filter, m_pOwner);
    if (!ChooseFile(dialog, file.folder))
        return 0;
    // The title is taken before the load so the steps can show it as the preset name.
    const std::string title = dialog.GetFileTitle();
    // The lambda captures title by reference; this holds because title outlives the Serialize call
    // that runs the steps.
    const auto result = Serialize(m_document, kind, CQRV410Doc::Archive::Load, dialog.GetPathName(),
                                  [&] { steps(title); });
    if (result.status == CQRV410Doc::Status::Done)
        return 1;
    // Any status but Done shows the kind's read failure and yields 0.
    ShowFailure(file.readFailure);
    return 0;
}

CPresetFileCommands::SaveResult CPresetFileCommands::SavePresetFile()
{
    // No path means the dialog was cancelled. Failed is returned only after Store has shown its
    // message.
    const auto path = ChooseSaveName(PresetFileKind::Preset);
    if (!path)
        return SaveResult::Cancelled;
    return Store(PresetFileKind::Preset, *path) ? SaveResult::Saved : SaveResult::Failed;
}

int CPresetFileCommands::LoadPresetFile()
{
    return Load(PresetFileKind::Preset, [this](const std::string& title) {
        m_host.RefreshOutputStrips();
        m_host.ShowLoadedPresetName(title);
        // The loaded image is queued for slot 0 without names before the mix is reloaded.
        m_host.WritePresetImage(0, 0);
        m_host.ReloadOutputMix();
        m_host.CheckSpeakerTypeSelection();
        m_host.ResetChannelSet();
    });
}

int CPresetFileCommands::LoadAllPresetsFile()
{
    return Load(PresetFileKind::AllPresets, [this](const std::string& title) {
        // The current input and mode come from bytes 0 and 1 of the loaded g_inputSettings, and
        // they pick the routing row before the strips are refreshed.
        g_curInput = g_inputSettings[0];
        g_curInputMode = g_inputSettings[1];
        g_inputRouteTables.SelectRow(g_inputSettings[0], g_inputSettings[1]);
        m_host.RefreshOutputStrips();
        m_host.ShowLoadedPresetName(title);
        m_host.RestoreSpeakerTypes(0);
        // Unlike the single-preset load, this writes the image together with the six slots, and
        // the name is then read back from the image with a request.
        m_host.WriteAllPresets();
        m_host.ReloadOutputMix();
        m_host.CheckSpeakerTypeSelection();
        m_host.ResetChannelSet();
        m_host.ShowPresetNameFromImage(1);
        m_host.ShowPresetNameButton();
    });
}

int CPresetFileCommands::ChooseAllPresetsFile()
{
    const auto path = ChooseSaveName(PresetFileKind::AllPresets);
    if (!path)
        return 0;
    // Only the path is stored here. SaveAllPresetsFile writes to it later, after the slots were
    // read, so this call must come first.
    g_allPresetsPath = *path;
    return 1;
}

int CPresetFileCommands::SaveAllPresetsFile()
{
    // No dialog is shown: the path is the one ChooseAllPresetsFile stored, and Store shows the
    // failure and name messages.
    return Store(PresetFileKind::AllPresets, g_allPresetsPath) ? 1 : 0;
}
