#pragma once
// The open and save file dialogs: Qt's own (not the desktop's) dialog, so it
// behaves alike everywhere. The filter takes the original platform's form,
// "description|pattern|...||". Tests answer it through SetResponder.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <optional>
#include <string>

class CWnd;

class CFileDialog {
public:
    // The chosen path, or nothing for Cancel.
    using Responder = std::function<std::optional<std::string>(const CFileDialog& dialog)>;

    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    void SetInitialDir(const std::string& dir) { m_initialDir = dir; }
    // IDOK when a file was chosen, else IDCANCEL.
    INT_PTR DoModal();

    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    // The file name without its extension.
    std::string GetFileTitle() const;
    std::string GetFolderPath() const;

    BOOL IsOpenDialog() const { return m_bOpen; }
    const std::string& GetDefaultExt() const { return m_defExt; }
    const std::string& GetFilter() const { return m_filter; }
    const std::string& GetInitialDir() const { return m_initialDir; }
    const std::string& GetInitialFileName() const { return m_initialName; }
    DWORD GetFlags() const { return m_dwFlags; }

    static void SetResponder(Responder responder);

private:
    BOOL m_bOpen;
    std::string m_defExt;
    std::string m_initialName;
    DWORD m_dwFlags;
    std::string m_filter;
    CWnd* m_pParentWnd;
    std::string m_initialDir;
    std::string m_path;
};
