/*
 * Runs an open or save dialog and keeps the chosen path. DoModal asks the responder installed with
 * SetResponder when one is set, else it configures a non-native Qt file dialog from the flags,
 * filter, default extension, initial folder and name. An empty or missing answer is Cancel and
 * leaves the earlier path. The name, extension, title and folder accessors split the stored path
 * with std::filesystem.
 */
#include "platform/ui/FileDialog.h"

#include "platform/ui/Wnd.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace {

// One responder for the whole process; an empty function means the real dialog runs.
CFileDialog::Responder g_fileResponder;

// "desc|*.a;*.b|...||" -> {"desc (*.a *.b)", ...}
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts are read in description and pattern pairs; an empty pair ends the list and an unpaired
    // last part is dropped. Example: "Text|*.txt;*.log||" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        filters << QString("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    }
    return filters;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : ""),
      m_initialName(lpszFileName ? lpszFileName : ""), m_dwFlags(dwFlags), m_filter(lpszFilter ? lpszFilter : ""),
      m_pParentWnd(pParentWnd)
{
}

void CFileDialog::SetResponder(Responder responder)
{
    g_fileResponder = std::move(responder);
}

INT_PTR CFileDialog::DoModal()
{
    std::optional<std::string> chosen;
    if (g_fileResponder) {
        // The responder gets the dialog itself, so it can read the flags, filter and initial names
        // through the getters.
        chosen = g_fileResponder(*this);
    } else {
        QFileDialog dialog(m_pParentWnd ? m_pParentWnd->GetWidget() : nullptr);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Only an open dialog with OFN_FILEMUSTEXIST insists on an existing file.
        dialog.setFileMode(m_bOpen && (m_dwFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
        if (!(m_dwFlags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(NameFilters(m_filter));
        dialog.setDefaultSuffix(QString::fromStdString(m_defExt));
        if (!m_initialDir.empty())
            dialog.setDirectory(QString::fromStdString(m_initialDir));
        if (!m_initialName.empty())
            dialog.selectFile(QString::fromStdString(m_initialName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    }
    if (!chosen || chosen->empty())
        return IDCANCEL;
    m_path = *chosen;
    return IDOK;
}

std::string CFileDialog::GetFileName() const
{
    return std::filesystem::path(m_path).filename().string();
}

std::string CFileDialog::GetFileExt() const
{
    const std::string ext = std::filesystem::path(m_path).extension().string();
    // extension() includes the dot, which is dropped. Example: "/data/report.txt" gives "txt",
    // with name "report.txt", title "report" and folder "/data"; no extension gives "".
    return ext.empty() ? ext : ext.substr(1);
}

std::string CFileDialog::GetFileTitle() const
{
    return std::filesystem::path(m_path).stem().string();
}

std::string CFileDialog::GetFolderPath() const
{
    return std::filesystem::path(m_path).parent_path().string();
}
